/*
 * Checks the order in which a queue hands back posted, merged and host messages. Each test fills
 * its own queue and drains it with peek, which takes out the message it returns and answers false
 * once nothing is left.
 */
#include "platform/input/MessageQueue.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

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

TEST(MessageQueue, MergedMessagesReplaceOnlyTheNewestOfTheirKind) {
    platform::MessageQueue queue;
    int window = 0;
    queue.postMerged({nullptr, platform::WM_MOUSEMOVE, 0, 1});
    queue.postMerged({nullptr, platform::WM_MOUSEMOVE, 0, 2});
    queue.post({nullptr, platform::WM_LBUTTONDOWN, 1, 2});
    // The button message now stands between this move and the earlier one, so the merge must not
    // reach past it: 2 stays and 3 is added.
    queue.postMerged({nullptr, platform::WM_MOUSEMOVE, 1, 3});
    // The same message for another window counts as another kind, so 4 does not replace 3.
    queue.postMerged({&window, platform::WM_MOUSEMOVE, 1, 4});

    std::vector<std::intptr_t> seen;
    platform::Message message;
    while (queue.peek(message)) {
        seen.push_back(message.lParam);
    }
    EXPECT_EQ(seen, (std::vector<std::intptr_t>{2, 2, 3, 4}));
}

TEST(MessageQueue, AHostQuitArrivesAsACloseRequest) {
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
