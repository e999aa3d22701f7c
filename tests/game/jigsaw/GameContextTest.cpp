#include "game/jigsaw/GameContext.h"

#include "game/jigsaw/widgets/TitleBar.h"

#include <gtest/gtest.h>

namespace {

// The game layer reaches the application through the global pointer alone, so it must never
// point at a context that is gone; and the context's reference must be the title bar's last.
TEST(GameContext, ThePointerLivesAsLongAsTheContextAndTakesTheTitleBarAlong) {
    Holder<TitleBar> titleBar(new TitleBar(768, 0, false));
    {
        Holder<GameContext> context(new GameContext(true));
        EXPECT_EQ(theGameContext, context.get());
        EXPECT_TRUE(context->running);
        EXPECT_TRUE(context->smallScreen);
        context->setTitleBar(titleBar.get());
        EXPECT_EQ(titleBar->refCount(), 2);
    }
    EXPECT_EQ(theGameContext, nullptr);
    EXPECT_EQ(titleBar->refCount(), 1);
}

// A save game is worth writing only while a puzzle is in play: a puzzle still being cut, or
// already finished, keeps its play mode but has nothing to save.
TEST(GameContext, OnlyAPuzzleInPlayWritesItsSaveGame) {
    struct Case {
        const char* what;
        bool inPlay;
        int playMode;
        bool written;
    };
    const Case cases[] = {
        {"classic in play", true, GameContext::kClassicPlay, true},
        {"express in play", true, GameContext::kExpressPlay, true},
        {"still being cut, or finished", false, GameContext::kClassicPlay, false},
        {"no play mode", true, GameContext::kNotPlaying, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Holder<GameContext> context(new GameContext(false));
        int writes = 0;
        if (c.inPlay) {
            context->setPuzzleInPlay(&writes, [](void* count) { ++*static_cast<int*>(count); });
        }
        context->playMode = c.playMode;
        EXPECT_EQ(context->isPuzzleInPlay(), c.inPlay);
        EXPECT_EQ(context->writeSaveGameInPlay(), c.written);
        EXPECT_EQ(writes, c.written ? 1 : 0);

        context->clearPuzzleInPlay();
        EXPECT_FALSE(context->writeSaveGameInPlay()) << "completed or left: nothing to save";
        EXPECT_EQ(writes, c.written ? 1 : 0);
    }
}

} // namespace
