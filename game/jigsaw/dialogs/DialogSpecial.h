#pragma once

#include "framework/core/objects/Holder.h"
#include "framework/widgets/panels/Dialog.h"

class ConfigNode;
class GameNode;
class Sprite;

// The game's message dialog: it drops in from above the screen (or stands where it is defined at
// once, with "instant" set), held by a hand; closed, the hand tugs it down a little and it is
// pulled up out of the screen, after which the current screen's dimming overlay fades out and
// the dialog leaves its scene and is forgotten there.
//
// Its "OK_BUTTON" closes it without further wiring. Openers that want the screen dimmed show the
// overlay (MainPuzzleScreen::showDimOverlay) before they add the dialog.
class DialogSpecial : public Dialog {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    static constexpr const char* kOkButton = "OK_BUTTON";
    static constexpr const char* kHandImage = "EXPRESS_LEFT_HAND";
    static constexpr const char* kHandSection = "defaultSection";
    static constexpr int kDropMs = 300;
    // The hand's place on the dialog, below its top edge.
    static constexpr int kHandY = 130;
    static constexpr int kTugDistance = 30;

    explicit DialogSpecial(ConfigNode& definition);
    ~DialogSpecial() override;

    // Starts the drop from above the screen, unless the dialog is instant.
    bool enter() override;

    // Pulls `dialog` up and out, then fades the current screen's overlay (when the current scene
    // is one of the game's screens) and discards the dialog from the current scene. Anything that
    // is not a message dialog, or one the current scene does not show, is discarded at once. A
    // second close starts the pull again from where the dialog is; it is discarded once.
    static void close(GameNode* dialog);
    // The same as a button callback: the user data is the dialog.
    static void close(void* dialog, Sprite* button);

    bool isInstant() const { return instant_; }
    Sprite* getHand() const { return hand_.get(); }

private:
    void pullUp();
    static void finishClose(void* dialog, GameNode* target);

    Holder<Sprite> hand_;
    bool instant_ = false;
};

// `node` as a message dialog, or null when it is of another kind.
DialogSpecial* asDialogSpecial(GameNode* node);
