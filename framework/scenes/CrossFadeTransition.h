#pragma once

#include "framework/core/objects/Holder.h"
#include "framework/scenes/TransitionScene.h"

class MemoryBuffer32;
class Sprite;

// The framework's ready-made transition: on entry it paints both scenes into two screen-sized
// images, as they are at that moment, and fades the new one in over the old one. Neither
// scene reacts to input during the fade; when it is over the target scene becomes current.
class CrossFadeTransition : public TransitionScene {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    // Images of the scene manager's screen size (800 x 600 without a screen painter).
    CrossFadeTransition();
    CrossFadeTransition(int width, int height);
    ~CrossFadeTransition() override;

    bool enter() override;

    // Milliseconds of the fade; 0 until set.
    void setDuration(int durationMs) { duration_ = durationMs; }
    int getDuration() const { return duration_; }

    Sprite* getOldImageSprite() const { return oldSprite_.get(); }
    Sprite* getNewImageSprite() const { return newSprite_.get(); }

private:
    void createSprites(int width, int height);

    Holder<Sprite> oldSprite_;
    Holder<Sprite> newSprite_;
    int duration_ = 0;
};
