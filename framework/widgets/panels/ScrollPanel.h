#pragma once

#include "framework/core/objects/Holder.h"
#include "framework/widgets/panels/Panel.h"

class ConfigNode;
class InputListenerGroup;
class Slider;

// A panel that shows part of a larger one: its content lives in an inner panel that grows to
// hold it, is clipped to the visible area, and is moved by a horizontal and a vertical scroll
// bar. The bars are sliders whose value is the scroll position from 0 to 1; they stand at the
// right and at the bottom, and the visible area is the panel's box less them.
//
// Without a bar in one direction the panel itself grows in that direction to show all of its
// content. With a bar, the panel's size along it is the bar's with its step buttons.
class ScrollPanel : public Panel {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    // The panel's attributes ("components" go into the scroll panel itself, unclipped), then
    // "panelcomponents" (into the inner panel), "scrollbar_horizontal" and
    // "scrollbar_vertical"; then the panel lays its bars out for its size.
    explicit ScrollPanel(ConfigNode& definition);
    ~ScrollPanel() override;

    // Each lays the bars out and clips the content again.
    void setWidth(int width) override;
    void setHeight(int height) override;
    // Adds `component` to the inner panel, which grows to hold a sprite, as does the scroll
    // panel itself in a direction without a bar.
    bool add(GameNode* component) override;
    // Clips the content to the visible area, in screen coordinates at the panel's place now:
    // moving the panel takes effect at the next add, size change or scroll.
    void applyClip() override;

    // Scroll to a share (0 to 1) of the content that does not fit; content that fits stays at
    // the start. The bar shows the share, without calling back.
    void setHorizontalPosition(float share);
    void setVerticalPosition(float share);
    // Lets the bars scroll the panel, their listeners in `group` (the owner's dialog's).
    void connectScrollbars(InputListenerGroup* group);
    void setContentHeight(int height);

    Panel* getInnerPanel() const { return inner_.get(); }
    Slider* getHorizontalBar() const { return horizontal_.get(); }
    Slider* getVerticalBar() const { return vertical_.get(); }

private:
    static void scrollHorizontally(void* panel, Sprite* bar);
    static void scrollVertically(void* panel, Sprite* bar);
    int verticalBarWidth() const;
    int horizontalBarHeight() const;

    Holder<Panel> inner_;
    Holder<Slider> horizontal_;
    Holder<Slider> vertical_;
};
