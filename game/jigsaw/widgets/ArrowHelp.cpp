/*
 * Takes a help bubble through waiting, popping up, staying and closing. enter() hides it and
 * resets its display time; update() counts down first the delay and then that time, and calls
 * appear() and disappear(), which queue the animations on the bubble and the arrow. The bubble's
 * chains end in callbacks: startPulse() brings the text and the bobbing, takeOffScreen() removes
 * the help from its scene. shown_ is set from enter() until disappear(), and gates both the clock
 * and the closing animation.
 */
#include "game/jigsaw/widgets/ArrowHelp.h"

#include "framework/core/actions/CallbackAction.h"
#include "framework/core/actions/FadeAction.h"
#include "framework/core/actions/MoveAction.h"
#include "framework/core/actions/PairTweenAction.h"
#include "framework/core/actions/ResizeAction.h"
#include "framework/core/actions/WaitAction.h"
#include "framework/core/config/ConfigValue.h"
#include "framework/scenes/Scene.h"
#include "framework/scenes/SceneManager.h"
#include "framework/widgets/sprites/Sprite.h"
#include "framework/widgets/text/Label.h"
#include "game/jigsaw/widgets/PulseAction.h"

JIGSAW_DEFINE_CLASS_INFO(ArrowHelp, Dialog)

namespace {

constexpr float kQuarterTurn = 1.5707964f;
constexpr int kSlideDistance = 150;
constexpr int kBobDistance = 10;
constexpr int kArrowInMs = 200;
constexpr int kWidenMs = 300;
constexpr int kOvershoot = 40;
constexpr int kShrinkBackMs = 100;
constexpr int kSettleMs = 70;
constexpr int kCloseWidenMs = 70;
constexpr int kCloseMs = 300;
constexpr int kArrowOutMs = 370;

// Which way the corner of each tray id lies from the help: x and y signs.
struct Corner {
    int dx;
    int dy;
};
// Added to the arrow's resting place, these signs give the side its slide starts from. As y grows
// downwards, tray 0 starts to the left and below.
constexpr Corner kCorners[4] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};

// The double modulo keeps the index within 0 to 3 for negative ids too: -1 gives 3, and 5 gives 1.
Corner cornerOf(int trayId) {
    return kCorners[((trayId % 4) + 4) % 4];
}

// A blocking action holds back those queued after it, while one left unblocked runs together with
// the next. The action is returned so that a new one can be wrapped in place.
Action* blocking(Action* action) {
    action->setBlocking(true);
    return action;
}

// The scene whose tree holds `node`: a help closes itself on the screen that shows it, which
// need not be the current one (a screen being left still runs its helps' closing).
Scene* sceneShowing(const GameNode* node) {
    // Scenes are told apart by their root node, so the search first climbs to the top of the tree.
    // A help that hangs in no scene's tree gets null.
    const GameNode* root = node;
    while (root && root->getParent()) {
        root = root->getParent();
    }
    SceneManager* manager = SceneManager::get();
    if (!manager || !root) {
        return nullptr;
    }
    for (const auto& [name, scene] : manager->scenes()) {
        if (scene->getRootNode() == root) {
            return scene.get();
        }
    }
    return nullptr;
}

} // namespace

ArrowHelp::ArrowHelp(ConfigNode& definition)
    : Dialog(definition)
    , trayId_(definition.getLeaf("trayid")->toInt()) {
    setVisible(false);
}

ArrowHelp::~ArrowHelp() = default;

void ArrowHelp::initFromNode(ConfigNode& definition) {
    Dialog::initFromNode(definition);
    GameNode* text = findComponent(kText);
    textLabel_ = isKindOf<Label>(text) ? static_cast<Label*>(text) : nullptr;
    GameNode* arrow = findComponent(kArrow);
    arrow_ = isKindOf<Sprite>(arrow) ? static_cast<Sprite*>(arrow) : nullptr;
    if (arrow_) {
        arrow_->setRotation(static_cast<float>(trayId_) * kQuarterTurn);
        arrow_->setSmoothRotateScale(true);
        arrow_->setAnchor(Sprite::kCenter);
        // Anchored at its middle, it stays where the definition puts its corner.
        arrow_->setX(arrow_->getX() + arrow_->getWidth() / 2);
        arrow_->setY(arrow_->getY() + arrow_->getHeight() / 2);
    }
    // The resting place that the pop-up and closing moves are measured from; moving the help later
    // does not change it.
    homeX_ = getX();
    homeY_ = getY();
}

void ArrowHelp::setText(const std::u16string& text) {
    if (!textLabel_) {
        return;
    }
    textLabel_->setText(text);
    textLabel_->fitToImage();
    textLabel_->setY(getHeight() / 2);
}

bool ArrowHelp::enter() {
    Dialog::enter();
    if (arrow_ && getParent()) {
        // Read before the arrow changes parent, then turned back into local coordinates: at
        // absolute x 340 under a parent at 100 it gets x 240, and so stays put on the display.
        const int x = arrow_->getAbsoluteX();
        const int y = arrow_->getAbsoluteY();
        insertAfter(arrow_.get());
        const GameNode* parent = arrow_->getParent();
        arrow_->setX(x - parent->getAbsoluteX());
        arrow_->setY(y - parent->getAbsoluteY());
        arrow_->setVisible(false);
    }
    setVisible(false);
    if (textLabel_) {
        textLabel_->setVisible(false);
    }
    // The display time starts over on each entry, but the appear delay is kept as it stands.
    displayMs_ = kDisplayMs;
    shown_ = true;
    return true;
}

void ArrowHelp::leave() {
    if (arrow_) {
        arrow_->setVisible(false);
        // It went into the scene beside the help; it leaves with it.
        if (arrow_->getParent() != getContainer()) {
            // An arrow still in the help's own container was not moved out by enter(), and stays
            // there.
            arrow_->remove();
        }
    }
    Dialog::leave();
}

void ArrowHelp::update(int elapsedMs) {
    Dialog::update(elapsedMs);
    if (!shown_) {
        return;
    }
    // The delay runs on below zero, which keeps the branch below open. With a delay of 500 and 16
    // ms frames the help appears on the 32nd update, at -12, and that frame already counts towards
    // its display time.
    appearDelayMs_ -= elapsedMs;
    if (appearDelayMs_ <= 0) {
        if (!isVisible()) {
            appear();
        }
        displayMs_ -= elapsedMs;
    }
    if (displayMs_ <= 0) {
        disappear();
    }
}

bool ArrowHelp::leftDown(int x, int y, int /*keys*/, bool /*doubleClick*/) {
    // A closing bubble is still visible, so a click on it is taken but starts no second closing.
    if (!isVisible() || !hitTest(x, y)) {
        return false;
    }
    disappear();
    return true;
}

void ArrowHelp::appear() {
    setVisible(true);
    if (arrow_) {
        arrow_->setVisible(true);
    }
    // A help that already runs actions is only made visible, so the chain is not queued twice.
    if (hasActions()) {
        return;
    }
    // Transparent until its turn comes: the bubble waits for the arrow, and a 1 ms fade then
    // switches it on.
    setAlpha(0);
    if (arrow_) {
        Sprite& arrow = *arrow_;
        arrow.clearActions();
        arrow.setAlpha(0);
        const Corner corner = cornerOf(trayId_);
        const int x = arrow.getX();
        const int y = arrow.getY();
        arrow.runAction(blocking(new FadeAction(0, 255, 1)));
        // For tray 0 and a resting place of (300, 200) the slide starts at (150, 350).
        arrow.runAction(new MoveAction(x + corner.dx * kSlideDistance,
                                       y + corner.dy * kSlideDistance, x, y, kArrowInMs, false));
        const float turn = arrow.getRotation();
        // The angle is the same at both ends, so only the scale changes, from 0 to 1.
        arrow.runAction(new PairTweenAction(turn, turn, 0.0f, 1.0f, kArrowInMs));
    }

    const int width = getWidth();
    const int height = getHeight();
    setX(homeX_ + width / 2);
    if (arrow_) {
        runAction(new WaitAction(arrow_.get()));
    }
    runAction(blocking(new FadeAction(0, 255, 1)));
    // Each unblocked move runs beside the resize after it, so both edges travel together. At home
    // x 100 and width 200 the bubble grows to 280 wide at x 60, shrinks to 160 at x 120, then
    // settles at 200 and x 100, its middle staying at 200 at each of these stops.
    runAction(new MoveAction(homeX_, homeY_, homeX_ - kOvershoot, homeY_, kWidenMs, false));
    runAction(blocking(new ResizeAction(0, height, width + 2 * kOvershoot, height, kWidenMs)));
    runAction(new MoveAction(homeX_ - kOvershoot, homeY_, homeX_ + kOvershoot / 2, homeY_,
                             kShrinkBackMs, false));
    runAction(blocking(new ResizeAction(width + 2 * kOvershoot, height, width - kOvershoot, height,
                                        kShrinkBackMs)));
    runAction(new MoveAction(homeX_ + kOvershoot / 2, homeY_, homeX_, homeY_, kSettleMs, false));
    runAction(blocking(new ResizeAction(width - kOvershoot, height, width, height, kSettleMs)));
    runAction(new CallbackAction(this, &ArrowHelp::startPulse));
}

void ArrowHelp::startPulse(void* help, GameNode* /*target*/) {
    auto& self = *static_cast<ArrowHelp*>(help);
    // The text stays hidden until the bubble has its final width.
    if (self.textLabel_) {
        self.textLabel_->setVisible(true);
    }
    if (!self.arrow_) {
        return;
    }
    Sprite& arrow = *self.arrow_;
    arrow.clearActions();
    const Corner corner = cornerOf(self.trayId_);
    const int x = arrow.getX();
    const int y = arrow.getY();
    // The two ends lie 10 to either side of the resting place on both axes: for tray 0 at (300,
    // 200) they are (290, 210) and (310, 190).
    arrow.runAction(new PulseAction(1.3f, x + corner.dx * kBobDistance,
                                    y + corner.dy * kBobDistance, 0.8f,
                                    x - corner.dx * kBobDistance, y - corner.dy * kBobDistance, 250,
                                    350, PulseAction::kForever));
}

void ArrowHelp::disappear() {
    if (textLabel_) {
        textLabel_->setVisible(false);
    }
    if (arrow_) {
        arrow_->setVisible(false);
    }
    // Calling this again while the bubble closes leaves the running animation alone.
    if (shown_) {
        if (arrow_) {
            arrow_->clearActions();
        }
        clearActions();
        const int width = getWidth();
        const int height = getHeight();
        runAction(new MoveAction(homeX_, homeY_, homeX_ - kOvershoot, homeY_, kCloseMs, false));
        runAction(blocking(
            new ResizeAction(width, height, width + 2 * kOvershoot, height, kCloseWidenMs)));
        // The corner moves to the bubble's middle while the width goes to 0, so it folds up on its
        // centre: with home x 100 and width 200 it ends at x 200.
        runAction(new MoveAction(homeX_ - kOvershoot, homeY_, homeX_ + width / 2, homeY_, kCloseMs,
                                 false));
        runAction(blocking(new ResizeAction(width + 2 * kOvershoot, height, 0, height, kCloseMs)));
        runAction(new CallbackAction(this, &ArrowHelp::takeOffScreen));
        if (arrow_) {
            arrow_->runAction(
                new ResizeAction(arrow_->getWidth(), arrow_->getHeight(), 0, 0, kArrowOutMs));
        }
    }
    // Stops the clock in update(), which would otherwise call this again on every frame with the
    // display time used up.
    shown_ = false;
}

void ArrowHelp::takeOffScreen(void* help, GameNode* /*target*/) {
    auto* self = static_cast<ArrowHelp*>(help);
    Scene* scene = sceneShowing(self);
    // Nothing happens when the help is in no scene's tree or is no longer a component of that
    // scene.
    if (scene && scene->containsComponent(self)) {
        scene->removeComponent(self);
    }
}

ArrowHelp* asArrowHelp(GameNode* node) {
    return isKindOf<ArrowHelp>(node) ? static_cast<ArrowHelp*>(node) : nullptr;
}
