/*
 * Pins the number generator to exact sequences for three seeds and checks that seeding again
 * rewinds it. The generator is a pair of free functions over shared state, so each test seeds
 * before it draws.
 */
#include "platform/Random.h"

#include "tests/support/CaseNames.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct SeedCase {
    unsigned int seed;
    std::vector<int> firstDraws;
};

class RandomSequence : public testing::TestWithParam<SeedCase> {};

// The first draws of the classic run-time generator; saved puzzles are re-cut from them.
TEST_P(RandomSequence, MatchesTheClassicRuntime) {
    platform::srand(GetParam().seed);
    std::vector<int> draws;
    for (std::size_t i = 0; i < GetParam().firstDraws.size(); ++i) {
        draws.push_back(platform::rand());
    }
    EXPECT_EQ(draws, GetParam().firstDraws);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomSequence,
                         testing::Values(SeedCase{1, {41, 18467, 6334, 26500, 19169}},
                                         SeedCase{0, {38, 7719, 21238, 2437, 8855}},
                                         SeedCase{12345, {7584, 19164, 25795, 22125, 5828}}),
                         [](const auto& info) {
                             return caseName("seed " + std::to_string(info.param.seed));
                         });

TEST(Random, ReseedingReplaysTheSequenceAndStaysInRange) {
    // The seed has its top bit set, which signed arithmetic inside the generator could turn into a
    // negative draw.
    platform::srand(0xDEADBEEFu);
    std::vector<int> first;
    for (int i = 0; i < 1000; ++i) {
        first.push_back(platform::rand());
        ASSERT_GE(first.back(), 0);
        ASSERT_LE(first.back(), platform::kRandMax);
    }
    // Drawing resumes at the first number, not the 1001st, only if this call replaces the whole
    // state.
    platform::srand(0xDEADBEEFu);
    for (int expected : first) {
        ASSERT_EQ(platform::rand(), expected);
    }
}

} // namespace
