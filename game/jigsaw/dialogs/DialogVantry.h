#pragma once

#include "framework/core/objects/Holder.h"
#include "framework/widgets/panels/Dialog.h"

class Action;
class ConfigNode;
class GameNode;
class Sprite;

// The game's sliding dialog: it slides in from the right edge of the screen, a hand seeming to
// push it, which then pokes it once and leaves to the right; closed, the hand comes back and the
// dialog slides out to the right, after which it leaves its scene and is forgotten there.
//
// Opening: scene->getOrCreateComponent(id, true), wire its buttons (Dialog::connect, with the
// dialog's own group), scene->addComponent(dialog), which runs the slide-in. Closing:
// DialogVantry::close(dialog), or the same as a button callback with the dialog as user data.
// A close while one runs does nothing, so a double click slides the dialog out once.
class DialogVantry : public Dialog {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    static constexpr const char* kHandImage = "EXPRESS_LEFT_HAND";
    static constexpr const char* kHandSection = "preloading";
    static constexpr int kSlideMs = 300;
    static constexpr int kPokeMs = 70;
    static constexpr int kHandLeaveMs = 500;

    // The hand's image is taken from its section as it is loaded now, without loading it.
    explicit DialogVantry(ConfigNode& definition);
    ~DialogVantry() override;

    // Starts the slide-in from the right edge to where the dialog stands now.
    bool enter() override;
    // The dialog keeps hearing input until its scene takes its group away.
    void leave() override;

    // Slides `dialog` out and then discards it from the current scene. Anything that is not a
    // sliding dialog is discarded at once, and so is a sliding dialog that the current scene
    // does not show (it has nowhere to slide).
    static void close(GameNode* dialog);
    // The same as a button callback: the user data is the dialog.
    static void close(void* dialog, Sprite* button);

    bool isClosing() const { return closing_; }
    Sprite* getHand() const { return hand_.get(); }

private:
    void slideOut();
    static void finishClose(void* dialog, GameNode* target);

    Holder<Sprite> hand_;
    // The hand's wait for the slide-in to end, while it may still be waiting.
    Holder<Action> entryWait_;
    // Where the slide-in ends.
    int homeX_ = 0;
    bool closing_ = false;
};

// `node` as a sliding dialog, or null when it is of another kind.
DialogVantry* asDialogVantry(GameNode* node);
