#pragma once

#include "framework/core/objects/Holder.h"
#include "framework/scenes/TransitionScene.h"

class GameNode;
class Sprite;

// The game's own change of screen: the screen being left is covered by a jigsaw piece that grows
// from the middle of the display, and the new screen then shows through the piece-shaped hole
// of a second shape growing the same way.
//
// Entering the transition enters the target screen at once, so the target sets itself up (and
// may open its dialogs) before anything of it is shown; both screens are then frozen into
// snapshots. The change is timed by the transition's own clock: once the duration has passed,
// it asks the scene manager for the target, which becomes current without a second entry.
// Used for one change, then dropped by the scene manager.
class TransitionScreen : public TransitionScene {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    static constexpr const char* kSection = "defaultSection";
    static constexpr const char* kUpImage = "TRANSITION_UP";
    static constexpr const char* kDownImage = "TRANSITION_DOWN";

    // The shapes' images are taken from their section as it is loaded now; missing ones leave
    // the shapes empty, and the reveal still follows their growing size.
    TransitionScreen();
    ~TransitionScreen() override;

    bool enter() override;
    // Advances the transition's clock, and asks for the target once the duration has passed.
    void update(int elapsedMs) override;

    // Paints the screen being left and the screen being entered into the two snapshots.
    void takeSnapshots();
    // The end of the first half: the new screen's snapshot goes on top, showing nothing yet.
    static void onFirstHalfDone(void* transition, GameNode* node);

    // Milliseconds of the whole change; 0 until set. The game uses 900.
    void setDuration(int durationMs) { duration_ = durationMs; }
    int getDuration() const { return duration_; }
    int getElapsed() const { return elapsed_; }

    Sprite* getOutgoingSnapshot() const { return outgoing_.get(); }
    Sprite* getIncomingSnapshot() const { return incoming_.get(); }
    Sprite* getUpSprite() const { return up_.get(); }
    Sprite* getDownSprite() const { return down_.get(); }

private:
    void clipIncomingToDownSprite();

    Holder<Sprite> outgoing_;
    Holder<Sprite> incoming_;
    Holder<Sprite> up_;
    Holder<Sprite> down_;
    int duration_ = 0;
    int elapsed_ = 0;
};
