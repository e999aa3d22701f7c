#pragma once

#include "framework/core/nodes/GameNode.h"

// A node whose look the sprite actions animate: alpha, display size, rotation and scale, and a
// strip of frames. The sprite is the implementation; the actions here see only this face of it,
// so they can live beside the node while drawing stays in the graphics layer.
//
// The actions tell such a node by its descriptor, so a class deriving from this one names
// AnimatedNode as its descriptor's base. An action whose target is not of this kind keeps its
// timing but changes nothing.
class AnimatedNode : public GameNode {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    // How a frame sequence goes on past either end.
    enum WrapStyle : int { kWrapOnce = 0, kWrapSwitch = 1, kWrapLoop = 2 };

    using GameNode::GameNode;

    virtual void setAlpha(int alpha) = 0;

    // The node's own size, one frame as drawn.
    virtual int getWidth() const = 0;
    virtual int getHeight() const = 0;
    // The stretched size it is drawn at; its own size while it has no display rectangle.
    virtual int getDisplayWidth() const = 0;
    virtual int getDisplayHeight() const = 0;
    // Stretches the node about its anchor point, creating the display rectangle on first use.
    virtual int setDisplayWidth(int width) = 0;
    virtual int setDisplayHeight(int height) = 0;
    // Drops the display rectangle, if there is one, so the node draws at its own size again.
    virtual void clearDisplayRect() = 0;

    // Radians, counter-clockwise on the screen; and a scale factor. These only store the value;
    // the caller flags the change.
    virtual void setRotation(float rotation) = 0;
    virtual void setScale(float scale) = 0;
    // Flags the node as changed, so a buffered owner repaints it.
    virtual void markChanged() = 0;

    // Steps to the next frame of the sequence and returns it.
    virtual int nextFrame() = 0;
    virtual int getCurrentFrame() const = 0;
    virtual int getFrameCount() const = 0;
    // True while the sequence runs backwards.
    virtual bool isReverse() const = 0;
    virtual WrapStyle getWrapStyle() const = 0;
};

// `node` as an animated node, or null when it is of another kind (or null).
AnimatedNode* asAnimatedNode(GameNode* node);
