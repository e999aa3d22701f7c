#pragma once

#include "framework/core/input/InputListenerGroup.h"
#include "framework/core/input/WindowMessageListener.h"
#include "framework/core/nodes/GameNode.h"
#include "framework/core/objects/Holder.h"
#include "framework/widgets/WidgetConnection.h"

#include <cstdint>

class Button;
class ListenerList;
class PixelBuffer;
class SceneInputHandler;
class Sprite;

// The game's own title bar in full screen, in the top-right corner: a close button that asks
// the quit question and, unless the desktop is too small for a window, a button back to
// windowed mode. It belongs to no screen: each screen links it into its tree on entry, and its
// buttons hear the player through an input handler of its own that the frame scheduler runs
// every frame, whatever screen is current.
//
// It also hears every window message: losing the focus plays a pause sound, fades the music
// out and lets a running puzzle pause; getting it back plays an unpause sound and fades the
// music in. It shows itself, and takes clicks, only in full screen, and stores the mode the
// display switches to in the settings.
//
// It has no class descriptor of its own and answers as a GameNode.
class TitleBar : public GameNode, public WindowMessageListener {
public:
    // What a play screen hands over to hear the focus change; called with its user data and 0.
    using FocusCallback = void (*)(void* userData, int value);

    static constexpr const char* kSoundSection = "preloading";
    static constexpr const char* kPauseSound = "SOUNDFX_PAUSE";
    static constexpr const char* kUnpauseSound = "SOUNDFX_UNPAUSE";
    static constexpr int kMusicFadeMs = 500;
    // The windowed-mode button stands this far left of the close button.
    static constexpr int kWindowedButtonX = -35;

    // Listens to the display's window messages from now on, its input handler too, which also
    // joins the frame scheduler's handlers.
    TitleBar(int x, int y, bool smallScreen);
    // Leaves the window-message list (which may outlive the display that made it) and the frame
    // scheduler.
    ~TitleBar() override;

    // The close button at the title bar's corner, firing `callback` with the title bar.
    void setCloseButton(PixelBuffer* image, WidgetCallback callback);
    // The button back to windowed mode, left of the close button; none on a small desktop.
    void setWindowedButton(PixelBuffer* image);
    // Back to windowed mode, stored in the settings.
    static void onWindowedButton(void* userData, Sprite* button);

    // A play screen sets these on entry and clears them (all null) when it is left.
    void setFocusCallbacks(void* userData, FocusCallback pause, FocusCallback resume);

    void onWindowMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;

    Button* getCloseButton() const { return closeButton_.get(); }
    Button* getWindowedButton() const { return windowedButton_.get(); }
    const InputListenerGroup& getGroup() const { return group_; }
    SceneInputHandler* getInputHandler() const { return inputHandler_.get(); }
    bool isSmallScreen() const { return smallScreen_; }

private:
    Button* addButton(int x, PixelBuffer* image, WidgetCallback callback);
    void showForFullScreen(bool on);
    void focusChanged(FocusCallback callback, const char* sound, float musicFactor);

    const bool smallScreen_;
    InputListenerGroup group_;
    Holder<SceneInputHandler> inputHandler_;
    // The list the title bar and its handler listen on, held: the display lets go of it first
    // at shut-down.
    Holder<ListenerList> listeningOn_;
    Holder<Button> closeButton_;
    Holder<Button> windowedButton_;
    void* userData_ = nullptr;
    FocusCallback pauseCallback_ = nullptr;
    FocusCallback resumeCallback_ = nullptr;
};
