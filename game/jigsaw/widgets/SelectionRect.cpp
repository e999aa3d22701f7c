/*
 * Turns a drag into a box of non-negative size and paints it filled. startAt fixes the corner that
 * every later spanTo measures from.
 */
#include "game/jigsaw/widgets/SelectionRect.h"

#include "framework/graphics/painters/Painter.h"

#include <algorithm>
#include <cstdlib>

JIGSAW_DEFINE_CLASS_INFO(SelectionRect, Sprite)

SelectionRect::SelectionRect() = default;

void SelectionRect::startAt(int x, int y) {
    anchorX_ = x;
    anchorY_ = y;
}

void SelectionRect::spanTo(int x, int y) {
    // From anchor (100, 80) to pointer (60, 120) the box lies at (60, 80), 40 by 40.
    setX(std::min(x, anchorX_));
    setY(std::min(y, anchorY_));
    setWidth(std::abs(x - anchorX_));
    setHeight(std::abs(y - anchorY_));
}

void SelectionRect::collapse() {
    setX(0);
    setY(0);
    setWidth(0);
    setHeight(0);
}

void SelectionRect::draw(Painter& painter) {
    // The painter is shared, so its colour and alpha are put back afterwards.
    const Color savedColour = painter.getColor();
    const int savedAlpha = painter.getAlpha();
    painter.setColor(Color(kColour));
    painter.setAlpha(kAlpha);
    painter.fillRectAt(getX(), getY(), getWidth(), getHeight());
    painter.setAlpha(savedAlpha);
    painter.setColor(savedColour);
}
