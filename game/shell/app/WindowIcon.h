#pragma once

class Renderer;

// Gives the display's window the picture of its icon id; a window without one keeps none.
void setWindowIcon(Renderer& renderer);
