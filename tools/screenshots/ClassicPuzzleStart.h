#pragma once

#include <string>
#include <vector>

class ClassicPuzzleScreen;
class HeadlessGame;

// What the puzzle selection does for a challenge puzzle of classic play, before and at the start
// of its cut, for the programs that show or measure the classic screen. The frames are the
// caller's to run: until the loading dialog has switched to the screen, then the start dialog's
// OK (PuzzleScreen::onStartButton) and the pieces' drop-in.
struct ClassicStart {
    // The challenge category (0 to 8) and its puzzle (0 to 4).
    int category = 0;
    int puzzle = 0;
    // Replace the category's own piece size (1 to 4) and decoys when set.
    int pieceSize = 0;
    bool decoys = false;
};

// The classic screen the application registered, or, while it makes none yet, one made and
// registered here as the application will.
ClassicPuzzleScreen& classicScreen();

// The category's options and background on the screen, its start, its grid and its four
// drawers with their shipped art; then the loading dialog on the current scene, cutting for the
// screen. False when the puzzle or the loading dialog is not there.
bool startClassicPuzzle(ClassicPuzzleScreen& screen, const ClassicStart& start);

// All of it on the game without a window, from a challenge screen (made when there is none)
// that hosts the loading dialog: the cut, the screen entered, its start dialog's OK and the
// pieces' drop-in. The screen in play, or null when the puzzle does not start.
ClassicPuzzleScreen* playClassicPuzzle(HeadlessGame& game, const ClassicStart& start);

// The sections the classic screen draws from, beside "manual", which it loads itself.
inline const std::vector<std::string> kClassicSections{"preloading", "defaultSection", "dialogs",
                                                       "toolbar"};
