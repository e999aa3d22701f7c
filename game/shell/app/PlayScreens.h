#pragma once

class PuzzleScreen;

// The play screen of a play mode, as the application registered it: the express screen in
// express play, the classic screen in classic play. Null for no play mode, and while that
// screen is not registered (or is of another kind).
PuzzleScreen* playScreenOf(int playMode);
