#pragma once

#include "framework/core/frames/SceneHandler.h"
#include "framework/core/nodes/GameNode.h"
#include "framework/core/objects/Holder.h"

#include <vector>

class Painter;

// The three walks a scene runs over its node tree every frame, in this order: step, draw,
// clean up. Each handler holds the tree's root.

// Steps every node that is not suspended, then its children; a suspended node is skipped
// with everything below it. A child added by its parent's step is stepped at once.
class SceneUpdateHandler : public SceneHandler {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    explicit SceneUpdateHandler(GameNode* root);
    void update(int elapsedMs) override;

private:
    Holder<GameNode> root_;
};

// Draws the tree into the scene manager's screen painter.
class SceneDrawHandler : public SceneHandler {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    explicit SceneDrawHandler(GameNode* root);
    void update(int elapsedMs) override;

private:
    Holder<GameNode> root_;
};

// Unlinks and releases the nodes flagged as removed, the deepest first, and then lets go of
// whatever was kept alive until the end of the frame.
class SceneCleanupHandler : public SceneHandler {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    explicit SceneCleanupHandler(GameNode* root);
    void update(int elapsedMs) override;

    // Keeps `node` alive until the end of this handler's next update. A component dropped by
    // its scene in the middle of a frame (perhaps from inside one of its own actions) is so
    // destroyed only once the frame is over.
    void keepUntilCleanup(GameNode* node);

private:
    Holder<GameNode> root_;
    std::vector<Holder<GameNode>> kept_;
};

// The step walk from `root` (the root alone, not its siblings).
void stepNodeTree(GameNode* root, int elapsedMs);
// The draw walk from `root`: nodes that are invisible or removed are skipped with everything
// below them; sprites draw themselves, and children are drawn with the painter's origin
// moved to their parent's position, later children on top.
void drawNodeTree(Painter& painter, GameNode* root);
// The cleanup walk from `root`: every removed node below it is unlinked, children before
// their parents.
void cleanUpNodeTree(GameNode* root);
