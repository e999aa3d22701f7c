#pragma once

#include "framework/core/objects/Holder.h"
#include "framework/widgets/sprites/Sprite.h"

class Painter;

// The playing time in the game menu: four digits, minutes and seconds, over a back plate and
// under a line, each digit flipping through an in-between frame when it changes. The digits run
// on their own actions, so pausing the clock (suspending its node) stops both the time and the
// digits, and resuming goes on from there.
//
// The clock reads 00:00 to 59:59 and then starts again; the time it keeps for the save game
// goes on counting.
class ToolbarClock : public Sprite {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    static constexpr const char* kSection = "toolbar";
    static constexpr const char* kNumbersImage = "TOOLBAR_CLOCK_NUMBERS";
    static constexpr const char* kBackImage = "TOOLBAR_CLOCK_BACK";
    static constexpr const char* kLineImage = "TOOLBAR_CLOCK_LINE";
    // The digits 0 to 9, each followed by its in-between frame.
    static constexpr int kStripFrames = 20;
    // Milliseconds from a digit's in-between frame to its next digit.
    static constexpr int kFlipMs = 80;

    enum Digit : int { kMinutesTens = 0, kMinutesUnits = 1, kSecondsTens = 2, kSecondsUnits = 3 };

    // Loads the clock's images from their section at once.
    ToolbarClock(int x, int y);
    ~ToolbarClock() override;

    // Counts the playing time.
    void update(int elapsedMs) override;
    // The digits draw themselves as the clock's children.
    void draw(Painter& painter) override;

    // Shows `ms` and goes on from there; the play screen restores a saved time with it. A
    // negative time counts as 0.
    void setTime(int ms);
    void pause();
    void resume();
    bool isPaused() const { return isSuspended(); }

    int getElapsedMs() const { return elapsedMs_; }
    Sprite* getDigit(int digit) const { return digits_[digit].get(); }

private:
    void startDigit(int digit, int frame, int elapsedMs);

    int elapsedMs_ = 0;
    Holder<Sprite> digits_[4];
};
