#pragma once

#include "framework/core/objects/Holder.h"
#include "framework/widgets/sprites/Sprite.h"

#include <vector>

class Button;
class ConfigNode;
class InputListenerGroup;

// A picture chooser: one slide of a strip shown at a time, with a button to the slide before
// and one to the slide after. Only unlocked slides can be reached with the buttons; each jumps
// over the locked ones to the nearest unlocked slide on its side, and does nothing when there
// is none. The puzzle options choose the puzzle's background with it.
//
// The slide sprite and the two buttons come from the definition ("slidesprite", "buttonleft",
// "buttonright", each made by its class name); the slides are the frames of the slide sprite's
// image, and the slider starts with as many slides as it has frames, none of them unlocked.
// The buttons hear the player once connectButtons has put them into an input group.
class ImageSlider : public Sprite {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    // The sprite's attributes, then "section", "bgimage" (the slider's own picture, whose size
    // it takes), "slidesprite", "buttonleft", "buttonright" and "enabled". Without any of the
    // three parts the slider shows what it has and its buttons do nothing.
    explicit ImageSlider(ConfigNode& definition);
    ~ImageSlider() override;

    // Shows slide `index` and enables the buttons that lead somewhere from it; an index outside
    // the slides is ignored.
    void showSlide(int index);
    // Makes `count` slides, none unlocked. The slide shown and the strip stay as they are.
    void setSlideCount(int count);
    // Lets the buttons reach slide `index`; an index outside the slides is ignored.
    void unlock(int index);
    bool isUnlocked(int index) const;

    // The buttons' callbacks: the nearest unlocked slide before or after the one shown. The
    // user data is the slider.
    static void showPrevious(void* slider, Sprite* button);
    static void showNext(void* slider, Sprite* button);

    // Passed on to both buttons when it changes.
    virtual void setSliderEnabled(bool enabled);
    bool isSliderEnabled() const { return sliderEnabled_; }

    // Puts the left and then the right button at the front of `group` (null: nothing).
    void connectButtons(InputListenerGroup* group);

    int getCurrent() const { return current_; }
    int getSlideCount() const { return count_; }
    Sprite* getSlide() const { return slide_.get(); }
    Button* getLeftButton() const { return leftButton_.get(); }
    Button* getRightButton() const { return rightButton_.get(); }

private:
    void readDefinition(ConfigNode& definition);
    void readParts(ConfigNode& definition);
    void enableButtons(bool left, bool right);

    bool sliderEnabled_ = true;
    int current_ = 0;
    int count_ = 0;
    std::vector<bool> unlocked_;
    Holder<Button> leftButton_;
    Holder<Button> rightButton_;
    Holder<Sprite> slide_;
};

// Where a slider that shows slide `current` of `count` goes back to, given which slides are
// unlocked: the nearest unlocked slide before the current one, or -1 when there is none. A
// current slide beyond the count (the count shrank) counts from the last slide.
int previousUnlockedSlide(int current, int count, const std::vector<bool>& unlocked);
// The nearest unlocked slide after `current`, or -1.
int nextUnlockedSlide(int current, int count, const std::vector<bool>& unlocked);
