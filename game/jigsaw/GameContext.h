#pragma once

#include "framework/core/objects/Holder.h"
#include "framework/core/objects/Object.h"

class ClassicPuzzleScreen;
class ExpressPuzzleScreen;
class TitleBar;

// What the screens, dialogs and play screens of the game share: where the player came from,
// which puzzle runs, whether the game goes on, the two play screens, the title bar and the
// display. The shell's application object derives from it; the game layer reaches the
// application only through `theGameContext`.
class GameContext : public Object {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    // The game mode the player came from: where a finished or abandoned puzzle returns to,
    // and which progress it records.
    enum ScreenContext : int {
        kNoScreenContext = 0,
        kCollectionContext = 2,
        kChallengeContext = 3
    };
    // Which kind of puzzle runs: set when a puzzle is prepared, cleared when its screen is left.
    // It says nothing of whether the puzzle can be played yet: the play screen's play state
    // does (PuzzleScreen::isInPlay).
    enum PlayMode : int { kNotPlaying = 0, kExpressPlay = 1, kClassicPlay = 2 };

    // Sets theGameContext to this object.
    explicit GameContext(bool smallScreen);
    // Clears theGameContext and running, and lets go of the title bar.
    ~GameContext() override;

    // Asks the player whether to quit the game. The application owns the question; the bare
    // context has none to ask.
    virtual void showQuitDialog();

    // The title bar is held with one reference; the game's screens link it into their trees.
    void setTitleBar(TitleBar* titleBar);
    TitleBar* getTitleBar() const { return titleBar_.get(); }

    int screenContext = kNoScreenContext;
    int playMode = kNotPlaying;
    // The main loop runs while it is set; only the quit question's yes clears it.
    bool running = true;
    // Held by the scene manager, which owns every screen.
    ExpressPuzzleScreen* expressScreen = nullptr;
    ClassicPuzzleScreen* classicScreen = nullptr;
    // The display's size, set by the main routine from the display.
    int width = 800;
    int height = 600;
    // The desktop is at most 800 x 600: full screen only, and no windowed-mode button.
    const bool smallScreen;

private:
    Holder<TitleBar> titleBar_;
};

// The one game context, or null when there is none.
extern GameContext* theGameContext;
