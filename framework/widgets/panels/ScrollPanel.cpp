/*
 * Shows a window onto an inner panel and shifts that panel when a scroll bar moves. Adding content
 * enlarges the inner panel and, where there is no bar, the scroll panel too; each size change
 * places the bars again and renews the clip. Scrolling turns a share of the overflow into a
 * negative offset of the inner panel.
 */
#include "framework/widgets/panels/ScrollPanel.h"

#include "framework/core/config/ConfigValue.h"
#include "framework/widgets/DefinitionReading.h"
#include "framework/widgets/WidgetConnection.h"
#include "framework/widgets/controls/Button.h"
#include "framework/widgets/controls/Slider.h"

JIGSAW_DEFINE_CLASS_INFO(ScrollPanel, Panel)

namespace {

int widthOf(const Sprite* sprite) {
    return sprite ? sprite->getWidth() : 0;
}

int heightOf(const Sprite* sprite) {
    return sprite ? sprite->getHeight() : 0;
}

// How far the content is moved to show `share` of what does not fit; 0 when it all fits.
int scrollOffset(int overflow, float share) {
    // With 500 pixels of content in a 300 pixel view, the overflow is 200 and a share of 0.5 gives
    // -100. Fractions are cut towards zero.
    return overflow > 0 ? -static_cast<int>(static_cast<float>(overflow) * share) : 0;
}

} // namespace

ScrollPanel::ScrollPanel(ConfigNode& definition)
    : Panel(definition)
    , inner_(new Panel()) {
    // Both bars are still null here, so add grows the scroll panel to its content in both
    // directions. The setSize call below lays everything out again once the bars exist.
    createComponents(*definition.getVector("panelcomponents"), *this);
    // Panel::add is named explicitly because this class's own add would put the inner panel and
    // the bars inside the scrolled content.
    Panel::add(inner_.get());
    horizontal_ = makePart<Slider>(findDefinition(definition, "scrollbar_horizontal"));
    Panel::add(horizontal_.get());
    vertical_ = makePart<Slider>(findDefinition(definition, "scrollbar_vertical"));
    Panel::add(vertical_.get());
    setSize(getWidth(), getHeight());
    applyClip();
}

ScrollPanel::~ScrollPanel() = default;

int ScrollPanel::verticalBarWidth() const {
    return widthOf(vertical_.get());
}

int ScrollPanel::horizontalBarHeight() const {
    return heightOf(horizontal_.get());
}

// The argument is the visible width, without the vertical bar, and a horizontal bar overrides it.
// A bar of 200 between buttons of 16 gives 232; a vertical bar 16 wide then stands at x = 232 and
// the panel becomes 248 wide.
void ScrollPanel::setWidth(int width) {
    if (horizontal_) {
        // The bar runs between its step buttons, and the panel is as wide as all three.
        const Button* decrement = horizontal_->getDecrementButton();
        if (decrement) {
            horizontal_->setX(decrement->getWidth());
        }
        width = horizontal_->getWidth() + widthOf(decrement) +
                widthOf(horizontal_->getIncrementButton());
    }
    if (vertical_) {
        vertical_->setX(width);
        Sprite::setWidth(width + vertical_->getWidth());
    } else {
        Sprite::setWidth(width);
        if (inner_->getWidth() < width) {
            inner_->setWidth(width);
        }
    }
    applyClip();
}

void ScrollPanel::setHeight(int height) {
    if (vertical_) {
        const Button* decrement = vertical_->getDecrementButton();
        if (decrement) {
            vertical_->setY(decrement->getHeight());
        }
        height = vertical_->getHeight() + heightOf(decrement) +
                 heightOf(vertical_->getIncrementButton());
    }
    if (horizontal_) {
        horizontal_->setY(height);
        Sprite::setHeight(height + horizontal_->getHeight());
    } else {
        Sprite::setHeight(height);
        if (inner_->getHeight() < height) {
            inner_->setHeight(height);
        }
    }
    applyClip();
}

bool ScrollPanel::add(GameNode* component) {
    inner_->add(component);
    if (isKindOf<Sprite>(component)) {
        const auto& sprite = *static_cast<const Sprite*>(component);
        const int right = sprite.getX() + sprite.getWidth();
        const int bottom = sprite.getY() + sprite.getHeight();
        // Compares with the visible width. In a panel 216 wide with a vertical bar of 16, a sprite
        // at x = 150 that is 80 wide ends at 230, beyond the visible 200, so setWidth(230) makes
        // the panel 246 wide.
        if (!horizontal_ && getWidth() - verticalBarWidth() < right) {
            setWidth(right);
        }
        if (!vertical_ && getHeight() - horizontalBarHeight() < bottom) {
            setHeight(bottom);
        }
        if (inner_->getWidth() < right) {
            inner_->setWidth(right);
        }
        if (inner_->getHeight() < bottom) {
            inner_->setHeight(bottom);
        }
    }
    applyClip();
    return true;
}

void ScrollPanel::applyClip() {
    // Only the inner panel and its content get this rectangle; the bars lie outside it and must
    // stay visible.
    inner_->setClipRect(getAbsoluteX(), getAbsoluteY(), getWidth() - verticalBarWidth(),
                        getHeight() - horizontalBarHeight());
    inner_->applyClip();
}

void ScrollPanel::setHorizontalPosition(float share) {
    // The overflow is the inner width less the visible width. An inner panel of 500 in a panel of
    // 316 with a bar of 16 overflows by 200, so a share of 0.25 puts it at x = -50.
    inner_->setX(scrollOffset(inner_->getWidth() + verticalBarWidth() - getWidth(), share));
    if (horizontal_) {
        horizontal_->setValue(share);
    }
    applyClip();
}

void ScrollPanel::setVerticalPosition(float share) {
    inner_->setY(scrollOffset(inner_->getHeight() + horizontalBarHeight() - getHeight(), share));
    if (vertical_) {
        vertical_->setValue(share);
    }
    applyClip();
}

void ScrollPanel::connectScrollbars(InputListenerGroup* group) {
    if (horizontal_) {
        // The panel goes along as a plain pointer, so it must outlive the connection.
        connectWidget(horizontal_.get(), this, &scrollHorizontally, group);
    }
    if (vertical_) {
        connectWidget(vertical_.get(), this, &scrollVertically, group);
    }
}

void ScrollPanel::scrollHorizontally(void* panel, Sprite* bar) {
    // The casts rely on connectScrollbars having passed a ScrollPanel as user data and a Slider as
    // the widget.
    static_cast<ScrollPanel*>(panel)->setHorizontalPosition(static_cast<Slider*>(bar)->getValue());
}

void ScrollPanel::scrollVertically(void* panel, Sprite* bar) {
    static_cast<ScrollPanel*>(panel)->setVerticalPosition(static_cast<Slider*>(bar)->getValue());
}

void ScrollPanel::setContentHeight(int height) {
    // Does not move the content; the new overflow counts from the next setVerticalPosition. A
    // later add can raise this height but not lower it.
    inner_->setHeight(height);
}
