/*
 * Checks that a queue hands messages back first in, first out, that a quit request travels through
 * it as a message carrying its exit code in wParam, and that an SDL quit event surfaces as a close
 * request.
 */
#include "platform/MessageQueue.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

TEST(MessageQueue, PostedMessagesComeOutInOrder) {
    platform::MessageQueue queue;
    queue.post({nullptr, 0x100, 1, 2});
    queue.postQuit(7);
    platform::Message message;
    ASSERT_TRUE(queue.peek(message));
    EXPECT_EQ(message.message, 0x100u);
    EXPECT_EQ(message.lParam, 2);
    ASSERT_TRUE(queue.peek(message));
    EXPECT_EQ(message.message, platform::WM_QUIT);
    EXPECT_EQ(message.wParam, 7u);
    EXPECT_FALSE(queue.peek(message));
}

TEST(MessageQueue, AHostQuitArrivesAsACloseRequest) {
    // SDL's event subsystem has to run before an event can be pushed.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    platform::MessageQueue queue;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    platform::Message message;
    ASSERT_TRUE(queue.peek(message));
    EXPECT_EQ(message.message, platform::WM_CLOSE);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

} // namespace
