/*
 * Checks a node's descriptor chain before downcasting it, so null stays null.
 */
#include "framework/core/nodes/AnimatedNode.h"

JIGSAW_DEFINE_CLASS_INFO(AnimatedNode, GameNode)

AnimatedNode* asAnimatedNode(GameNode* node) {
    return isKindOf<AnimatedNode>(node) ? static_cast<AnimatedNode*>(node) : nullptr;
}
