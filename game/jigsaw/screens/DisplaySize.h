#pragma once

// The size of the screen the game draws on: the display's while it runs, else that of the
// scene manager's screen painter, else the game's 800 x 600. Screens, transitions and dialogs
// that cover or cross the whole screen size themselves by it.
int displayWidth();
int displayHeight();
