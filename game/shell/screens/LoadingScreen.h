#pragma once

#include "framework/core/objects/Holder.h"
#include "framework/scenes/Scene.h"

class Label;
class Sprite;

// The first screen of every run. While the loader thread works through the sections start-up
// asked for, it shows a background, a loading bar revealed from the left as loading goes on
// and the text "TEXT_LOADING", and it starts the menu music. Once loading is done the text
// turns into a blinking "TEXT_CLICK_TO_START", and a click anywhere leads through the game's
// transition to the title screen; a click before that does nothing.
//
// On the very first run (no player yet, windowed, a desktop larger than the screen) it asks
// whether to play in full screen, once loading is done and the question's pictures are there. Its
// pictures are loaded before any screen exists; leaving it forgets them, and it is never shown
// again.
class LoadingScreen : public Scene {
public:
    static constexpr const char* kScreenSection = "preloading_screen";
    static constexpr const char* kFontSection = "preloading";
    static constexpr const char* kBackgroundImage = "BACKGROUND";
    static constexpr const char* kBarImage = "LOADINGBAR";
    static constexpr const char* kFont = "FONTSTART";
    static constexpr const char* kLoadingText = "TEXT_LOADING";
    static constexpr const char* kStartText = "TEXT_CLICK_TO_START";
    static constexpr const char* kTooltipDefinition = "DEFAULT_TOOLTIP";
    static constexpr const char* kFullScreenQuestion = "DIALOGFULLSCREEN";
    static constexpr const char* kTitleScreen = "TITLE_SCREEN";
    static constexpr const char* kMenuMusic = "media/sounds/music_menu.ogg";
    static constexpr int kMusicStreamMode = 0x132;
    static constexpr int kMusicFadeInMs = 4000;
    static constexpr int kTransitionMs = 900;
    static constexpr int kBarX = 320;
    static constexpr int kBarY = 529;
    static constexpr int kTextX = 225;
    static constexpr int kTextY = 583;
    static constexpr int kLoadingColour = 0xFBEACA;
    static constexpr int kStartColour = 0xCCFF00;
    // The start text stands this much further right than the loading text.
    static constexpr int kStartTextShift = 100;

    LoadingScreen();
    ~LoadingScreen() override;

    // The tooltip every screen shows from now on, the background with the title bar, the bar,
    // the text, and the menu music fading in.
    void buildComponents() override;
    // On the first run the full-screen question is due: it is asked once loading is done.
    bool enter() override;
    // Follows the loading progress with the bar; the first time loading is seen done, shows
    // the start text and asks the full-screen question when it is due.
    void update(int elapsedMs) override;
    // Once loading is done, starts the change to the title screen. Every click is consumed.
    bool leftUp(int x, int y, int keys) override;
    // Forgets the screen's pictures and its whole tree.
    void leave() override;

    // The full-screen question's yes: full screen, unless it is on already; the question closes.
    static void onFullScreenYes(void* dialog, Sprite* button);

    bool isLoadingDone() const { return loadingDone_; }
    Sprite* getBackground() const { return background_.get(); }
    Sprite* getBar() const { return bar_.get(); }
    Label* getText() const { return text_.get(); }

private:
    void askFullScreenQuestion();

    Holder<Sprite> background_;
    Holder<Sprite> bar_;
    Holder<Label> text_;
    bool loadingDone_ = false;
    bool questionDue_ = false;
};

// Whether the loading screen asks about full screen: only on the very first run (no player
// yet), when the game is not set to full screen already and the desktop could show a window.
bool asksFullScreenQuestion(bool anyPlayer, bool fullScreenSetting, bool smallScreen);

// How much of a bar `barWidth` pixels wide shows at `progress` (0 to 1; anything below counts
// as 0, above as 1, and a progress that is no number as 0), cut toward zero.
int revealedBarWidth(float progress, int barWidth);
