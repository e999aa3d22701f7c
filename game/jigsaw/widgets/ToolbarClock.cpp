#include "game/jigsaw/widgets/ToolbarClock.h"

#include "framework/core/resources/ResourceManager.h"
#include "framework/graphics/pixels/PixelBuffer.h"
#include "game/jigsaw/widgets/FrameStepAction.h"

#include <algorithm>
#include <limits>

JIGSAW_DEFINE_CLASS_INFO(ToolbarClock, Sprite)

namespace {

// How each digit counts: the milliseconds one step of it stands for, and how many frames of
// the strip it runs through before it starts again (the tens run 0 to 5).
struct DigitRule {
    int intervalMs;
    int frameCount;
};
constexpr DigitRule kDigitRules[4] = {
    {600000, 12}, // minutes tens
    {60000, 20},  // minutes units
    {10000, 12},  // seconds tens
    {1000, 20},   // seconds units
};
// The time after which the clock reads 00:00 again.
constexpr int kCycleMs = 3600000;

PixelBuffer* loadImage(const char* name) {
    ResourceManager* manager = ResourceManager::get();
    Object* loaded = manager ? manager->loadResource(name, ToolbarClock::kSection) : nullptr;
    return isKindOf<PixelBuffer>(loaded) ? static_cast<PixelBuffer*>(loaded) : nullptr;
}

} // namespace

ToolbarClock::ToolbarClock(int x, int y) {
    setX(x);
    setY(y);
    PixelBuffer* numbers = loadImage(kNumbersImage);
    const int w = numbers ? numbers->getWidth() : 0;
    const int digitX[4] = {5, w + 14, 2 * w + 32, 3 * w + 41};

    addChild(new Sprite(0, 0, loadImage(kBackImage)));
    for (int digit = 0; digit < 4; ++digit) {
        auto* sprite = new Sprite(digitX[digit], 6, numbers);
        sprite->setupFrameStrip(kStripFrames);
        sprite->setFrameCount(kDigitRules[digit].frameCount);
        sprite->runAction(new FrameStepAction(kDigitRules[digit].intervalMs, kFlipMs));
        digits_[digit] = sprite;
        addChild(sprite);
    }
    addChild(new Sprite(2, 18, loadImage(kLineImage)));
}

ToolbarClock::~ToolbarClock() = default;

void ToolbarClock::update(int elapsedMs) {
    // A saved time is outside input: the longest one stops the count rather than overflow it.
    elapsedMs_ = elapsedMs > std::numeric_limits<int>::max() - elapsedMs_
                     ? std::numeric_limits<int>::max()
                     : elapsedMs_ + elapsedMs;
}

void ToolbarClock::draw(Painter& /*painter*/) {}

void ToolbarClock::setTime(int ms) {
    ms = std::max(ms, 0);
    elapsedMs_ = ms;
    // Each digit shows its share of the time below the next digit's step; the tens of minutes
    // that of the clock's hour, as the running clock does once its hour has passed, so no digit
    // runs past its strip (the tens stop at 5).
    for (int digit = 0; digit < 4; ++digit) {
        const DigitRule& rule = kDigitRules[digit];
        const int below = digit == kMinutesTens ? kCycleMs : kDigitRules[digit - 1].intervalMs;
        startDigit(digit, 2 * (ms % below / rule.intervalMs), ms % rule.intervalMs);
    }
}

void ToolbarClock::startDigit(int digit, int frame, int elapsedMs) {
    Sprite& sprite = *digits_[digit];
    sprite.clearActions();
    auto* step = new FrameStepAction(kDigitRules[digit].intervalMs, kFlipMs);
    step->setElapsed(elapsedMs);
    sprite.runAction(step);
    sprite.setFrame(frame);
}

void ToolbarClock::pause() {
    setSuspended(true);
}

void ToolbarClock::resume() {
    setSuspended(false);
}
