#pragma once

class PuzzleScreen;
class Puzzle;

// How the puzzle dialogs reach the two play screens and hand a prepared puzzle to the cut. The
// screens are the ones registered under their fixed names; each is null before it exists.
namespace playscreens {

inline constexpr int kTransitionMs = 900;

PuzzleScreen* classic();
PuzzleScreen* express();
// The screen of `playMode`: the classic one for classic play, the express one otherwise.
PuzzleScreen* ofPlayMode(int playMode);

// The game's play mode, 0 without a game context.
int playMode();
void setPlayMode(int playMode);

// The drawers' picture and the icons on their handles.
inline constexpr const char* kDrawerSection = "defaultSection";
inline constexpr const char* kDrawerImage = "TRAY";
inline constexpr const char* kPuzzleIcon = "TRAY_PUZZLE_ICON";
inline constexpr const char* kPreviewIcon = "TRAY_PREVIEW_ICON";
inline constexpr const char* kToolsIcon = "TRAY_TOOLS_ICON";

// Gives a classic puzzle its four drawers: left and right keep pieces, the preview shows the
// picture, the tools drawer takes what borders-only hides.
void giveDrawers(PuzzleScreen& classicScreen);

// Whether the current scene cuts a puzzle already: its loading dialog is shown.
bool isCutUnderWay();

// The last steps of every start: the game's transition is installed, and the loading dialog on
// the current scene cuts the puzzle of `screen` in the way of the play mode, then switches to it.
void startCut(PuzzleScreen& screen);

// Takes the puzzle off the screen, if one was prepared there.
void reset(PuzzleScreen* screen);

// Reads the header of the current player's save game of `puzzle`: the play mode becomes the
// save game's and that screen takes the piece size and shape from it. False, changing
// nothing, when there is no save game or it is not one the game can continue.
bool readSaveHeader(const Puzzle& puzzle);

// Whether the current player has a save game of `puzzle`.
bool saveGameExists(const Puzzle& puzzle);

} // namespace playscreens
