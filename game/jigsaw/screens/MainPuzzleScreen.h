#pragma once

#include "framework/core/objects/Holder.h"
#include "framework/scenes/Scene.h"

class ConfigNode;
class GameNode;
class Sprite;

// The game's own screen: a scene that can dim everything it shows behind a modal dialog. The
// title, challenge, collection and play screens derive from it, and keep its descriptor: every
// one of them answers the kind test as a MainPuzzleScreen.
//
// The overlay is a black sprite over the whole screen at alpha 120, linked last below the
// root when shown, so it covers what came before and lies under every dialog added after it.
class MainPuzzleScreen : public Scene {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    static constexpr int kDimAlpha = 120;
    static constexpr int kDimFadeMs = 250;

    MainPuzzleScreen();
    explicit MainPuzzleScreen(ConfigNode& definition);
    ~MainPuzzleScreen() override;

    void initFromNode(ConfigNode& definition) override;

    // Shows the overlay above everything shown so far; nothing when it is shown already.
    void showDimOverlay();
    // Fades the overlay out over 250 ms, after which the scene drops it, and forgets it at
    // once: a new overlay may be shown while the old one still fades. Nothing without one.
    void hideDimOverlay();

    // The overlay shown now, or null.
    Sprite* getDimOverlay() const { return dimOverlay_.get(); }

    // Set while the screen is entered afresh from the title screen (the challenge and
    // collection screens fly their corner in then); a play screen clears it on the screen it
    // returns to, which is then entered as coming back from a puzzle.
    bool isFirstEntry() const { return firstEntry_; }
    void setFirstEntry(bool firstEntry) { firstEntry_ = firstEntry; }

private:
    Holder<Sprite> dimOverlay_;
    bool firstEntry_ = true;
};

// `node` as the game's screen, or null when it is another kind of scene (or null). Code that
// finds a scene through the scene manager asks this before touching an overlay.
MainPuzzleScreen* asMainPuzzleScreen(GameNode* node);
