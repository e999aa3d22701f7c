#include "framework/core/config/ConfigValue.h"
#include "framework/widgets/sprites/Sprite.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

struct ExtentCase {
    const char* stored;
    int kept;
};

// Positions and sizes a damaged definition gives are held to what drawing can add to without
// overflowing: a button placed at the largest int once overflowed its outline's sums.
TEST(SpriteHostileDefinition, PositionsAndSizesAreHeldToTheLargestExtent) {
    constexpr int kMax = GameNode::kMaxDefinedExtent;
    for (const ExtentCase& testCase :
         {ExtentCase{"640", 640}, ExtentCase{"-20", -20}, ExtentCase{"2147483647", kMax},
          ExtentCase{"99999999999", kMax}, ExtentCase{"-2147483648", -kMax},
          ExtentCase{"#ffffffff", -1}}) {
        SCOPED_TRACE(testCase.stored);
        Holder<ConfigNode> definition(new ConfigNode("S", "Sprite"));
        for (const char* name : {"x", "y", "width", "height"}) {
            definition->addChild(new ConfigLeaf(name, "", testCase.stored));
        }
        Holder<Sprite> sprite(new Sprite(*definition));
        EXPECT_EQ(sprite->getX(), testCase.kept);
        EXPECT_EQ(sprite->getY(), testCase.kept);
        EXPECT_LE(std::abs(sprite->getWidth()), kMax);
        EXPECT_LE(std::abs(sprite->getHeight()), kMax);
        if (testCase.kept >= 0) {
            EXPECT_EQ(sprite->getWidth(), testCase.kept);
            EXPECT_EQ(sprite->getHeight(), testCase.kept);
        }
    }
}

} // namespace
