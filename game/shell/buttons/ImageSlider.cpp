/*
 * Builds a slide strip and its two buttons from a definition and moves between the unlocked
 * slides. A button press comes in through a static callback, which searches the unlock flags for
 * the nearest slide on its side and passes it to showSlide. That sets the frame, the current index
 * and the state of both buttons. The flags always match the slide count, so setting the count
 * comes before unlocking.
 */
#include "game/shell/buttons/ImageSlider.h"

#include "framework/core/input/InputListenerGroup.h"
#include "framework/widgets/DefinitionReading.h"
#include "framework/widgets/controls/Button.h"
#include "framework/widgets/sprites/ResourceLookup.h"

#include <algorithm>

JIGSAW_DEFINE_CLASS_INFO(ImageSlider, Sprite)

namespace {

// Checks the range itself, because the flags handed to the search functions may be fewer than the
// count handed with them.
bool unlockedAt(const std::vector<bool>& unlocked, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < unlocked.size() &&
           unlocked[static_cast<std::size_t>(index)];
}

} // namespace

int previousUnlockedSlide(int current, int count, const std::vector<bool>& unlocked) {
    // The current slide is left out: from 2 of 4 the search starts at 1. With current 5 and a
    // count shrunk to 3 it starts at 2.
    for (int i = std::min(current, count) - 1; i >= 0; --i) {
        if (unlockedAt(unlocked, i)) {
            return i;
        }
    }
    return -1;
}

int nextUnlockedSlide(int current, int count, const std::vector<bool>& unlocked) {
    // A current slide of -1 or less starts the search at 0; the last slide or one beyond it skips
    // the loop and gives -1.
    for (int i = std::max(current + 1, 0); i < count; ++i) {
        if (unlockedAt(unlocked, i)) {
            return i;
        }
    }
    return -1;
}

ImageSlider::ImageSlider(ConfigNode& definition)
    : Sprite(definition) {
    readDefinition(definition);
}

ImageSlider::~ImageSlider() = default;

void ImageSlider::readDefinition(ConfigNode& definition) {
    const std::string section = definition.getLeaf("section")->narrowValue();
    if (const ConfigLeaf* background = findAttribute(definition, "bgimage")) {
        setImage(findImageResource(background->narrowValue(), section));
    }
    // The parts come before "enabled", because switching the slider off has to reach buttons that
    // already exist.
    readParts(definition);
    if (const ConfigLeaf* enabled = findAttribute(definition, "enabled")) {
        if (enabled->toBool() != sliderEnabled_) {
            // The flag starts out true, so only a false attribute gets here. During construction
            // the virtual call runs this class's version, even for a derived slider.
            setSliderEnabled(enabled->toBool());
        }
    }
}

void ImageSlider::readParts(ConfigNode& definition) {
    slide_ = makePart<Sprite>(findDefinition(definition, "slidesprite"));
    if (slide_) {
        // Sets count_, which the strip below is cut by.
        setSlideCount(slide_->getFrameCount());
        // A definition that made the strip itself keeps it.
        if (!slide_->getSectionRect()) {
            slide_->setupFrameStrip(count_);
        }
        addChild(slide_.get());
    }
    leftButton_ = makePart<Button>(findDefinition(definition, "buttonleft"));
    if (leftButton_) {
        leftButton_->setCallback(this, &showPrevious);
        addChild(leftButton_.get());
        // The slider starts at slide 0, which has nothing before it. The right button keeps the
        // state its definition gave it.
        leftButton_->setButtonEnabled(false);
    }
    rightButton_ = makePart<Button>(findDefinition(definition, "buttonright"));
    if (rightButton_) {
        rightButton_->setCallback(this, &showNext);
        addChild(rightButton_.get());
    }
}

void ImageSlider::showSlide(int index) {
    if (index < 0 || index >= count_) {
        return;
    }
    // The position alone decides, not the locks: of four slides, 0 turns the left button off and 3
    // the right one.
    enableButtons(index != 0, index != count_ - 1);
    current_ = index;
    if (slide_) {
        slide_->setFrame(index);
    }
}

void ImageSlider::setSlideCount(int count) {
    count_ = std::max(count, 0);
    // Forgets earlier unlocks too, even when the count stays the same.
    unlocked_.assign(static_cast<std::size_t>(count_), false);
}

void ImageSlider::unlock(int index) {
    if (index >= 0 && index < count_) {
        unlocked_[static_cast<std::size_t>(index)] = true;
    }
}

bool ImageSlider::isUnlocked(int index) const {
    return unlockedAt(unlocked_, index);
}

void ImageSlider::showPrevious(void* slider, Sprite*) {
    auto& self = *static_cast<ImageSlider*>(slider);
    const int previous = previousUnlockedSlide(self.current_, self.count_, self.unlocked_);
    // An enabled button can still find only locked slides on its side; the slide shown then stays.
    if (previous >= 0) {
        self.showSlide(previous);
    }
}

void ImageSlider::showNext(void* slider, Sprite*) {
    auto& self = *static_cast<ImageSlider*>(slider);
    const int next = nextUnlockedSlide(self.current_, self.count_, self.unlocked_);
    if (next >= 0) {
        self.showSlide(next);
    }
}

void ImageSlider::setSliderEnabled(bool enabled) {
    // Repeating the present state must not touch the buttons: it would turn on one that showSlide
    // had turned off at an end of the strip.
    if (enabled == sliderEnabled_) {
        return;
    }
    sliderEnabled_ = enabled;
    enableButtons(enabled, enabled);
}

void ImageSlider::connectButtons(InputListenerGroup* group) {
    if (!group) {
        return;
    }
    if (leftButton_) {
        group->addListener(leftButton_.get(), true);
    }
    if (rightButton_) {
        group->addListener(rightButton_.get(), true);
    }
}

void ImageSlider::enableButtons(bool left, bool right) {
    if (leftButton_) {
        leftButton_->setButtonEnabled(left);
    }
    if (rightButton_) {
        rightButton_->setButtonEnabled(right);
    }
}
