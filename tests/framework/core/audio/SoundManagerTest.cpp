#include "framework/core/audio/SoundManager.h"

#include "framework/core/frames/HandlerScheduler.h"
#include "tests/support/ManualClock.h"
#include "tests/support/RecordingSoundDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

constexpr int kLoopingMusic = 0x132;
const std::string kMenu = "media/sounds/music_menu.ogg";
const std::string kInGame = "media/sounds/music_ingame.ogg";
const std::string kOther = "media/sounds/music_other.ogg";

// The manager as the game runs it: the last handler of a frame scheduler paced at 100 frames a
// second, so every tick is 10 ms of the test's own clock.
class SoundManagerTest : public testing::Test {
protected:
    void SetUp() override { startUp(); }

    void startUp() {
        manager = SoundManager::create(0, 44100, 32);
        scheduler = FrameScheduler::create();
        scheduler->setFramesPerSecond(100);
        scheduler->addHandler(manager);
    }

    void TearDown() override {
        HandlerScheduler::releaseInstance();
        SoundManager::releaseInstance();
    }

    void runFor(int ms) {
        for (int elapsed = 0; elapsed < ms; elapsed += 10) {
            scheduler->tick();
        }
    }

    // One frame of `ms` milliseconds.
    void lateFrame(int ms) {
        clock.advance(static_cast<std::uint32_t>(ms));
        scheduler->tick();
    }

    int volumeOf(const std::string& file) const {
        const auto* stream = device.streamOf(file);
        return stream ? stream->volume : -1;
    }

    std::size_t callsStartingWith(const std::string& prefix) const {
        return std::count_if(device.calls().begin(), device.calls().end(),
                             [&](const std::string& call) { return call.starts_with(prefix); });
    }

    ManualClock clock{1000};
    RecordingSoundDevice device;
    SoundManager* manager = nullptr;
    FrameScheduler* scheduler = nullptr;
};

TEST_F(SoundManagerTest, StartsTheOutputAndClosesItWhenReleased) {
    EXPECT_TRUE(device.isOpen());
    EXPECT_EQ(device.mixRate(), 44100);
    EXPECT_EQ(device.channels(), 32);
    EXPECT_TRUE(isSoundAvailable());
    ASSERT_TRUE(manager->playMusic(kMenu, kLoopingMusic));

    HandlerScheduler::releaseInstance();
    SoundManager::releaseInstance();
    EXPECT_FALSE(isSoundAvailable());
    EXPECT_FALSE(device.isOpen());
    EXPECT_EQ(device.liveStreams(), 0u);
}

TEST_F(SoundManagerTest, AManagerMadeAgainKeepsTheOutputOpen) {
    HandlerScheduler::releaseInstance(); // the old manager is now held by its slot alone
    SoundManager* again = SoundManager::create(0, 44100, 32);
    EXPECT_EQ(SoundManager::get(), again);
    EXPECT_TRUE(isSoundAvailable());
    EXPECT_TRUE(device.isOpen());
    EXPECT_TRUE(again->playMusic(kMenu, kLoopingMusic));
}

TEST_F(SoundManagerTest, AFailedStartLeavesTheGameSilentButKeepsTheVolumes) {
    TearDown();
    device.failOpen = true;
    startUp();

    EXPECT_FALSE(isSoundAvailable());
    EXPECT_FALSE(manager->playMusic(kMenu, kLoopingMusic));
    manager->crossFadeMusic(500, 1.0f, 0, kInGame, 510, kLoopingMusic);
    runFor(1000);
    manager->setSoundVolume(194);
    manager->setMusicVolume(84);
    EXPECT_EQ(manager->getSoundVolume(), 194);
    EXPECT_EQ(manager->currentMusic().volume, 84);
    EXPECT_EQ(callsStartingWith("openStream"), 0u);
}

TEST_F(SoundManagerTest, TheMenuMusicStartsSilentAndFadesInOverFourSeconds) {
    manager->setMusicVolume(84);
    manager->fadeMusic(0.0f, 1.0f, 4000);
    ASSERT_TRUE(manager->playMusic(kMenu, kLoopingMusic));
    const auto* menu = device.streamOf(kMenu);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->loop);
    EXPECT_TRUE(menu->playing);
    EXPECT_EQ(menu->volume, 0);

    runFor(2000);
    EXPECT_NEAR(menu->volume, 42, 1);
    runFor(1990);
    EXPECT_LT(menu->volume, 84);
    // The factor grows in floating point, so the last step may land one frame late.
    runFor(20);
    EXPECT_EQ(menu->volume, 84);

    // At its target the music is left alone.
    device.clearCalls();
    runFor(100);
    EXPECT_TRUE(device.calls().empty());
}

TEST_F(SoundManagerTest, FadesTakeTheirTimeMeasuredAgainstTheLargerEnd) {
    ASSERT_TRUE(manager->playMusic(kMenu, kLoopingMusic));

    // The title bar on focus loss: down to silence; a fade of 0 ms takes one frame.
    manager->fadeMusicTo(0.0f, 0);
    runFor(10);
    EXPECT_EQ(volumeOf(kMenu), 0);

    // Back up over 500 ms.
    manager->fadeMusicTo(1.0f, 500);
    runFor(490);
    EXPECT_LT(volumeOf(kMenu), 255);
    runFor(20);
    EXPECT_EQ(volumeOf(kMenu), 255);

    // From 0.2 to 1.0 "over 500 ms" moves 1.0 per 500 ms, so it is done after 400 ms.
    manager->fadeMusic(0.2f, 1.0f, 500);
    lateFrame(390);
    EXPECT_LT(volumeOf(kMenu), 255);
    lateFrame(20);
    EXPECT_EQ(volumeOf(kMenu), 255);
}

TEST_F(SoundManagerTest, ThePlayScreenCrossFadeRestartsTheNewMusicAfterItsDelay) {
    manager->setMusicVolume(84);
    ASSERT_TRUE(manager->playMusic(kMenu, kLoopingMusic));
    device.clearCalls();

    manager->crossFadeMusic(500, 1.0f, 0, kInGame, 510, kLoopingMusic);
    const auto* menu = device.streamOf(kMenu);
    const auto* inGame = device.streamOf(kInGame);
    ASSERT_NE(inGame, nullptr);
    EXPECT_TRUE(inGame->playing);
    EXPECT_EQ(inGame->volume, 0);
    EXPECT_TRUE(manager->isCrossFading());

    runFor(250);
    EXPECT_NEAR(menu->volume, 42, 1);
    runFor(250);
    EXPECT_EQ(menu->volume, 0);
    EXPECT_EQ(inGame->volume, 0);
    EXPECT_EQ(callsStartingWith("setStreamPosition"), 0u);

    // The delay runs out exactly on the 51st frame: the new music starts again from the top...
    runFor(10);
    EXPECT_EQ(callsStartingWith("setStreamPosition"), 1u);
    EXPECT_EQ(inGame->position, 0u);
    EXPECT_EQ(inGame->volume, 0);
    // ...and is at full volume in the frame after, which also ends the cross-fade.
    runFor(10);
    EXPECT_EQ(inGame->volume, 84);
    EXPECT_FALSE(manager->isCrossFading());
    EXPECT_EQ(manager->currentMusic().fileName, kInGame);
    EXPECT_EQ(device.streamOf(kMenu), nullptr);
    EXPECT_EQ(device.liveStreams(), 1u);
    EXPECT_EQ(callsStartingWith("setStreamPosition"), 1u);
}

TEST_F(SoundManagerTest, AskingAgainForTheMusicFadingInChangesNothing) {
    ASSERT_TRUE(manager->playMusic(kMenu, kLoopingMusic));
    manager->crossFadeMusic(500, 1.0f, 0, kInGame, 510, kLoopingMusic);
    runFor(300);
    device.clearCalls();

    manager->crossFadeMusic(500, 1.0f, 0, kInGame, 510, kLoopingMusic);
    EXPECT_TRUE(device.calls().empty());
    // The delay was not started again: the restart comes 210 ms later, as first planned.
    runFor(210);
    EXPECT_EQ(callsStartingWith("setStreamPosition"), 1u);
}

TEST_F(SoundManagerTest, ACrossFadeDuringACrossFadeFadesOutTheMusicThatWasComingIn) {
    manager->setMusicVolume(200);
    ASSERT_TRUE(manager->playMusic(kMenu, kLoopingMusic));
    manager->crossFadeMusic(1000, 1.0f, 1000, kInGame, 0, kLoopingMusic);
    runFor(500);
    EXPECT_NEAR(volumeOf(kInGame), 100, 1);

    manager->crossFadeMusic(1000, 1.0f, 1000, kOther, 0, kLoopingMusic);
    EXPECT_EQ(device.streamOf(kMenu), nullptr);
    EXPECT_EQ(manager->currentMusic().fileName, kInGame);
    EXPECT_EQ(manager->nextMusic().fileName, kOther);
    // The music that was half in now leaves from where it was, taking the whole fade-out.
    runFor(250);
    EXPECT_NEAR(volumeOf(kInGame), 75, 1);
    EXPECT_NEAR(volumeOf(kOther), 50, 1);

    // The volume slider reaches both slots, each scaled by its own fade.
    manager->setMusicVolume(100);
    EXPECT_NEAR(volumeOf(kInGame), 37, 1);
    EXPECT_NEAR(volumeOf(kOther), 25, 1);

    runFor(760);
    EXPECT_FALSE(manager->isCrossFading());
    EXPECT_EQ(device.liveStreams(), 1u);
    EXPECT_EQ(volumeOf(kOther), 100);
}

TEST_F(SoundManagerTest, PlayingMusicEndsACrossFadeAndKeepsAnOpenFile) {
    ASSERT_TRUE(manager->playMusic(kMenu, kLoopingMusic));
    ASSERT_TRUE(manager->playMusic(kMenu, kLoopingMusic));
    EXPECT_EQ(callsStartingWith("openStream"), 1u);
    EXPECT_EQ(callsStartingWith("playStream"), 2u);

    manager->crossFadeMusic(500, 1.0f, 500, kInGame, 0, kLoopingMusic);
    runFor(100);
    ASSERT_TRUE(manager->playMusic(kMenu, kLoopingMusic));
    EXPECT_FALSE(manager->isCrossFading());
    EXPECT_EQ(device.liveStreams(), 1u);
    EXPECT_TRUE(device.streamOf(kMenu)->playing);
    // Both old streams went; the menu music was opened afresh.
    EXPECT_EQ(callsStartingWith("openStream"), 3u);
}

TEST_F(SoundManagerTest, AStreamThatFailsToStopIsStillClosedAndForgotten) {
    device.failStops = true;
    ASSERT_TRUE(manager->playMusic(kMenu, kLoopingMusic));
    const auto* menu = device.streamOf(kMenu);
    ASSERT_TRUE(manager->playMusic(kInGame, kLoopingMusic));

    EXPECT_TRUE(menu->closed);
    EXPECT_FALSE(menu->playing);
    EXPECT_EQ(device.liveStreams(), 1u);
    EXPECT_EQ(manager->currentMusic().fileName, kInGame);
}

TEST_F(SoundManagerTest, MusicThatCannotBeOpenedLeavesAnEmptySlot) {
    device.missingFiles.insert(kMenu);
    EXPECT_FALSE(manager->playMusic(kMenu, kLoopingMusic));
    EXPECT_EQ(manager->currentMusic().fileName, "");
    EXPECT_EQ(manager->currentMusic().channel, -1);

    // The fades go on without sound, and the next request tries the file again.
    manager->fadeMusic(0.0f, 1.0f, 100);
    runFor(100);
    EXPECT_EQ(manager->currentMusic().currentFactor, 1.0f);
    EXPECT_FALSE(manager->playMusic(kMenu, kLoopingMusic));
    EXPECT_EQ(callsStartingWith("openStream"), 2u);

    // A cross-fade to a missing file fades the old music out to nothing.
    device.missingFiles.clear();
    ASSERT_TRUE(manager->playMusic(kMenu, kLoopingMusic));
    device.missingFiles.insert(kInGame);
    manager->crossFadeMusic(100, 1.0f, 0, kInGame, 0, kLoopingMusic);
    runFor(110);
    EXPECT_FALSE(manager->isCrossFading());
    EXPECT_EQ(device.liveStreams(), 0u);
}

TEST_F(SoundManagerTest, TheEffectVolumeGoesToTheOutput) {
    manager->setSoundVolume(194);
    EXPECT_EQ(device.effectsVolume(), 194);
    EXPECT_EQ(manager->getSoundVolume(), 194);
}

} // namespace
