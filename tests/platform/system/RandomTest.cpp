#include "platform/system/Random.h"

#include "tests/support/CaseNames.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct SeedCase {
    unsigned int seed;
    std::vector<int> firstDraws;
};

class RandomSequence : public testing::TestWithParam<SeedCase> {};

// The first draws of the classic run-time generator; saved puzzles are re-cut from them. The
// program-wide functions and an instance of its own give the same sequence.
TEST_P(RandomSequence, MatchesTheClassicRuntime) {
    platform::srand(GetParam().seed);
    platform::RandomGenerator own;
    own.srand(GetParam().seed);
    std::vector<int> shared;
    std::vector<int> separate;
    for (std::size_t i = 0; i < GetParam().firstDraws.size(); ++i) {
        shared.push_back(platform::rand());
        separate.push_back(own.rand());
    }
    EXPECT_EQ(shared, GetParam().firstDraws);
    EXPECT_EQ(separate, GetParam().firstDraws);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomSequence,
                         testing::Values(SeedCase{1, {41, 18467, 6334, 26500, 19169}},
                                         SeedCase{0, {38, 7719, 21238, 2437, 8855}},
                                         SeedCase{12345, {7584, 19164, 25795, 22125, 5828}}),
                         [](const auto& info) {
                             return caseName("seed " + std::to_string(info.param.seed));
                         });

TEST(Random, ReseedingReplaysTheSequenceAndStaysInRange) {
    platform::srand(0xDEADBEEFu);
    std::vector<int> first;
    for (int i = 0; i < 1000; ++i) {
        first.push_back(platform::rand());
        ASSERT_GE(first.back(), 0);
        ASSERT_LE(first.back(), platform::kRandMax);
    }
    platform::srand(0xDEADBEEFu);
    for (int expected : first) {
        ASSERT_EQ(platform::rand(), expected);
    }
}

TEST(Random, ANewInstanceStartsAsIfSeededWithOne) {
    platform::RandomGenerator fresh;
    EXPECT_EQ(fresh.rand(), 41);
    platform::RandomGenerator seeded(0);
    EXPECT_EQ(seeded.rand(), 38);
}

// Draws from an instance of its own leave the program-wide sequence where it was, and draws
// from the program-wide one leave the instance's: a flash timer cannot change a cut.
TEST(Random, AnInstanceAndTheProgramWideGeneratorDoNotDisturbEachOther) {
    platform::srand(1);
    platform::RandomGenerator own(0);
    EXPECT_EQ(platform::rand(), 41);
    EXPECT_EQ(own.rand(), 38);
    EXPECT_EQ(own.rand(), 7719);
    EXPECT_EQ(platform::rand(), 18467);
    platform::srand(0);
    EXPECT_EQ(own.rand(), 21238);
    EXPECT_EQ(&platform::sharedRandom(), &platform::sharedRandom());
}

} // namespace
