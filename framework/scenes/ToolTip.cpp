/*
 * Searches the shown tree for the topmost sprite under the last known pointer position and draws
 * that sprite's text through a renderer widget. mouseMove only stores the position; update does
 * the rest once per frame. A new sprite restarts both countdowns, the end of the first one places
 * the label, and the label is then drawn until the second one is used up.
 */
#include "framework/scenes/ToolTip.h"

#include "framework/core/config/ClassRegistry.h"
#include "framework/core/config/ConfigValue.h"
#include "framework/graphics/painters/Painter.h"
#include "framework/graphics/pixels/PixelBuffer.h"
#include "framework/scenes/SceneManager.h"
#include "framework/widgets/panels/Dialog.h"
#include "framework/widgets/sprites/Sprite.h"

JIGSAW_DEFINE_CLASS_INFO(ToolTip, SceneHandler)

namespace {

// Room kept between the label and the screen's edge, and where the label goes from the
// pointer: below it, or beside it when there is no room below.
constexpr int kEdgeMargin = 3;
constexpr int kBelowPointer = 24;
constexpr int kBesidePointer = 16;
constexpr int kLeftOfPointer = 5;

// The last visible sprite in drawing order that the point hits: the one on top.
void findTopmost(GameNode& node, int x, int y, Sprite*& found) {
    if (node.isRemoved()) {
        return;
    }
    if (node.isVisible() && isKindOf<Sprite>(&node) && static_cast<Sprite&>(node).hitTest(x, y)) {
        found = static_cast<Sprite*>(&node);
    }
    // Children are visited after their parent and later siblings after earlier ones, so a later
    // hit overwrites the ones drawn beneath it. A removed node ends the search for its whole
    // subtree.
    for (GameNode* child = node.getFirstChild(); child; child = child->getNextSibling()) {
        findTopmost(*child, x, y, found);
    }
}

} // namespace

ToolTip::ToolTip(ConfigNode& definition) {
    if (ConfigValue* renderer = definition.findChild("renderer"); renderer && renderer->isNode()) {
        Object* made = ClassRegistry::get()->createFromNode(renderer);
        if (isKindOf<Sprite>(made)) {
            renderer_ = static_cast<Sprite*>(made);
        } else if (made) {
            // No Holder has taken this object, so one reference is added and given back to dispose
            // of it.
            made->addRef();
            made->release();
        }
    }
    if (const ConfigValue* value = definition.findChild("showdelay"); value && value->isLeaf()) {
        showDelay_ = definition.getLeaf("showdelay")->toInt();
    }
    if (const ConfigValue* value = definition.findChild("removedelay"); value && value->isLeaf()) {
        removeDelay_ = definition.getLeaf("removedelay")->toInt();
    }
}

ToolTip::ToolTip(int showDelayMs, int removeDelayMs, Sprite* renderer)
    : renderer_(renderer)
    , showDelay_(showDelayMs)
    , removeDelay_(removeDelayMs) {}

ToolTip::~ToolTip() {
    // Dialogs keep the tooltip's listener as a plain pointer.
    if (Dialog::tooltipListener() == this) {
        Dialog::setTooltipListener(nullptr);
    }
    Dialog::removeListenerFromEveryDialog(this);
}

void ToolTip::initFromNode(ConfigNode& /*definition*/) {}

void ToolTip::mouseMove(int x, int y, int /*keys*/) {
    pointerX_ = x;
    pointerY_ = y;
}

Sprite* ToolTip::findSpriteUnderPointer() const {
    Sprite* found = nullptr;
    findTopmost(*root_, pointerX_, pointerY_, found);
    return found;
}

void ToolTip::update(int elapsedMs) {
    // Forgetting the sprite here means the next one found counts as new and gets both delays in
    // full.
    if (!root_ || !renderer_) {
        current_.reset();
        return;
    }
    Sprite* sprite = findSpriteUnderPointer();
    if (!sprite || !sprite->getTooltip()) {
        current_.reset();
        return;
    }
    SceneManager* manager = SceneManager::get();
    Painter* screen = manager ? manager->getScreenPainter() : nullptr;
    PixelBuffer* target = screen ? screen->getTarget() : nullptr;
    // The frame that finds a new sprite only sets the countdowns. With a show delay of 1000 and
    // frames of 40 ms, the 25 frames after it bring the countdown to 0, and the last of them
    // places and draws the label.
    if (sprite != current_.get()) {
        current_ = sprite;
        showCountdown_ = showDelay_;
        removeCountdown_ = removeDelay_;
        renderer_->setTooltip(*sprite->getTooltip());
    } else if (showCountdown_ > 0) {
        showCountdown_ -= elapsedMs;
        if (showCountdown_ <= 0 && target) {
            placeLabel(target->getWidth(), target->getHeight());
        }
    }
    // current_ still holds the sprite once the label is gone, so the spent remove countdown is not
    // refilled while the pointer stays on it.
    if (showCountdown_ > 0 || removeCountdown_ <= 0) {
        return;
    }
    removeCountdown_ -= elapsedMs;
    if (screen) {
        // The painter is shared with the rest of the frame, so the shift to the label's position
        // is undone right after drawing.
        screen->translate(labelX_, labelY_);
        renderer_->draw(*screen);
        screen->translate(-labelX_, -labelY_);
    }
}

// On an 800x600 screen with a 100x20 label and the pointer at (750, 590), the place below would
// end at 637 with the margin, so the label goes beside: y is raised to 577, and x, first 766,
// becomes 645.
void ToolTip::placeLabel(int screenWidth, int screenHeight) {
    const int w = renderer_->getWidth();
    const int h = renderer_->getHeight();
    labelX_ = pointerX_;
    labelY_ = pointerY_ + kBelowPointer;
    bool beside = false;
    if (labelY_ + h + kEdgeMargin > screenHeight) {
        beside = true;
        labelX_ = pointerX_ + kBesidePointer;
        labelY_ = pointerY_;
        if (pointerY_ + h + kEdgeMargin > screenHeight) {
            labelY_ = screenHeight - h - kEdgeMargin;
        }
    }
    if (labelX_ + w + kEdgeMargin > screenWidth) {
        // Below the pointer the label can slide left to the edge; beside it, that could cover the
        // pointer, so it moves to the pointer's other side.
        labelX_ = beside ? pointerX_ - w - kLeftOfPointer : screenWidth - w - kEdgeMargin;
    }
}
