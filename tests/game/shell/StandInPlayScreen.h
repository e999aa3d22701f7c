#pragma once

#include "game/jigsaw/play/PuzzleScreen.h"

#include <functional>

// A play screen of neither mode, for the shell's tests: it keeps the options and the play state
// of the real ones and counts the save games it is asked to write, calling `onSave` first.
class StandInPlayScreen : public PuzzleScreen {
public:
    void startPuzzle() override {}
    void setBackground(PixelBuffer*, PixelBuffer*, int, int) override {}
    bool isPuzzleComplete() override { return false; }
    void writeSaveGame() override {
        if (onSave) {
            onSave();
        }
        ++saves;
    }

    int saves = 0;
    std::function<void()> onSave;
};
