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

} // namespace
