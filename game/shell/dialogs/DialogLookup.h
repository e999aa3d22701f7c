#pragma once

class Label;
class Panel;
class Sprite;

// The component `name` of `dialog` when it is a label, or a sprite of any kind; else null.
Label* findLabel(const Panel& dialog, const char* name);
Sprite* findSprite(const Panel& dialog, const char* name);
