#pragma once

#include "framework/core/frames/SceneHandler.h"
#include "framework/core/input/InputListener.h"
#include "framework/core/nodes/GameNode.h"
#include "framework/core/objects/Holder.h"

class ConfigNode;
class Sprite;

// Shows the tooltip text of the sprite under the pointer near the pointer, once the pointer
// has rested on that sprite for the show delay, and takes it away after the remove delay. It
// shows again only after the pointer has left the sprite and come back.
//
// There is one, held by the scene manager, which gives it the tree of the scene being shown
// and updates it every frame after the scene is drawn; the text is drawn straight onto the
// screen, over everything. It learns where the pointer is as an input listener at the front
// of every dialog's group, and never consumes anything.
class ToolTip : public SceneHandler, public InputListener {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    static constexpr int kDefaultShowDelay = 1000;
    static constexpr int kDefaultRemoveDelay = 10000;

    // "renderer" (a definition of the widget that shows the text), "showdelay" and
    // "removedelay", in milliseconds.
    explicit ToolTip(ConfigNode& definition);
    ToolTip(int showDelayMs, int removeDelayMs, Sprite* renderer);
    ~ToolTip() override;

    // The creator's hook; the tooltip reads everything in its constructor.
    void initFromNode(ConfigNode& definition);

    void mouseMove(int x, int y, int keys) override;
    void update(int elapsedMs) override;

    // The tree searched for the sprite under the pointer.
    void setRoot(GameNode* root) { root_ = root; }
    GameNode* getRoot() const { return root_.get(); }

    Sprite* getRenderer() const { return renderer_.get(); }
    // The sprite whose text is counted down or shown, or null.
    Sprite* getCurrentSprite() const { return current_.get(); }
    int getLabelX() const { return labelX_; }
    int getLabelY() const { return labelY_; }
    int getShowDelay() const { return showDelay_; }
    int getRemoveDelay() const { return removeDelay_; }

private:
    Sprite* findSpriteUnderPointer() const;
    void placeLabel(int screenWidth, int screenHeight);

    Holder<GameNode> root_;
    Holder<Sprite> renderer_;
    // Held, so a sprite that goes away cannot be mistaken for a new one at the same address.
    Holder<Sprite> current_;
    int pointerX_ = 0;
    int pointerY_ = 0;
    int labelX_ = 0;
    int labelY_ = 0;
    int showCountdown_ = 0;
    int showDelay_ = kDefaultShowDelay;
    int removeCountdown_ = 0;
    int removeDelay_ = kDefaultRemoveDelay;
};
