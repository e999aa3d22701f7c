#pragma once

#include "framework/core/objects/Holder.h"
#include "framework/widgets/panels/Dialog.h"

class ConfigNode;
class Label;
class Sprite;

// A help bubble with an arrow pointing at one of the screen's corners, where the classic
// drawers are. "trayid" turns the arrow by that many quarter turns counter-clockwise (its
// picture points up and right: 0 top-right, 1 top-left, 2 bottom-left, 3 bottom-right); it
// slides in along the way it points and bobs along it. Added to a
// play screen, it waits for its appear delay, pops up (the arrow zooms in from its corner while
// the bubble widens from nothing with a small overshoot), and then the arrow bobs towards its
// corner. After 15 seconds up, or when clicked, it closes and takes itself off the screen that
// shows it.
//
// Once entered the arrow is drawn beside the bubble in the scene, right after it, so that it
// can point beyond the bubble's edge; the help keeps a reference to it.
class ArrowHelp : public Dialog {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    static constexpr const char* kArrow = "ARROW";
    static constexpr const char* kText = "HELP_TEXT";
    static constexpr int kDisplayMs = 15000;

    explicit ArrowHelp(ConfigNode& definition);
    ~ArrowHelp() override;

    // Finds the arrow and the text, and turns the arrow towards its corner about its middle.
    void initFromNode(ConfigNode& definition) override;
    void update(int elapsedMs) override;
    // Moves the arrow beside the bubble and waits, hidden, for the appear delay.
    bool enter() override;
    void leave() override;
    // A click on the bubble while it is up closes it.
    bool leftDown(int x, int y, int keys, bool doubleClick) override;

    void setText(const std::u16string& text);
    void setAppearDelay(int delayMs) { appearDelayMs_ = delayMs; }
    int getAppearDelay() const { return appearDelayMs_; }
    int getDisplayMs() const { return displayMs_; }
    bool isShown() const { return shown_; }
    int getTrayId() const { return trayId_; }
    Sprite* getArrow() const { return arrow_.get(); }
    Label* getTextLabel() const { return textLabel_; }

    // The pop-up and the closing animation.
    void appear();
    void disappear();

private:
    static void startPulse(void* help, GameNode* target);
    static void takeOffScreen(void* help, GameNode* target);

    Holder<Sprite> arrow_;
    Label* textLabel_ = nullptr;
    int trayId_ = 0;
    bool shown_ = false;
    int homeX_ = 0;
    int homeY_ = 0;
    int appearDelayMs_ = 0;
    int displayMs_ = kDisplayMs;
};

// `node` as a help arrow, or null when it is of another kind.
ArrowHelp* asArrowHelp(GameNode* node);
