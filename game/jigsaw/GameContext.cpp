/*
 * Publishes the newest context through one global pointer, which the destructor clears only while
 * it still names this object, so destroying an older context leaves a newer one reachable.
 */
#include "game/jigsaw/GameContext.h"

#include "game/jigsaw/widgets/TitleBar.h"

JIGSAW_DEFINE_CLASS_INFO(GameContext, Object)

GameContext* theGameContext = nullptr;

GameContext::GameContext(bool smallScreen)
    : smallScreen(smallScreen) {
    theGameContext = this;
}

GameContext::~GameContext() {
    if (theGameContext == this) {
        theGameContext = nullptr;
    }
    running = false;
    titleBar_.reset();
}

void GameContext::showQuitDialog() {}

void GameContext::setTitleBar(TitleBar* titleBar) {
    titleBar_ = titleBar;
}
