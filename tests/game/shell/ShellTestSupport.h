#pragma once

// The shell's screens and dialogs run headless on the game layer's screen fixture, with every
// layer's classes registered, the services they read (players, settings) and texts and game
// data of the test's own.

#include "framework/core/config/ConfigDocument.h"
#include "framework/core/config/PropertyStore.h"
#include "framework/core/players/PlayerManager.h"
#include "framework/core/settings/SettingsStore.h"
#include "game/data/VantryPlayer.h"
#include "game/shell/ShellClasses.h"
#include "tests/game/jigsaw/JigsawTestSupport.h"

#include <string>

namespace shelltest {

class ShellScreenFixture : public jigsawtest::GameScreenFixture {
protected:
    void SetUp() override {
        GameScreenFixture::SetUp();
        registerShellClasses();
        PlayerManager::create();
        SettingsStore::create(new GameSettings());
    }
    void TearDown() override {
        SettingsStore::releaseInstance();
        PlayerManager::releaseInstance();
        GameScreenFixture::TearDown();
    }

    // The first player, who becomes current as the new-player dialog adds one; its progress.
    PlayerProgress& addPlayer(const std::string& name = "Ann") {
        auto* player = new VantryPlayer(name);
        PlayerManager::get()->addPlayer(player);
        return *player->getProgress();
    }

    static void setText(const std::string& key, const std::u16string& value) {
        PropertyStore::tables().texts[key] = value;
    }

    // Makes the top-level definitions of `xml` (game data, named objects) by class name.
    static void makeDefinitions(const std::string& xml) {
        Holder<ConfigDocument> document(new ConfigDocument(""));
        document->loadFromText(xml);
        document->instantiateChildren();
    }

    // A dialog made from its definition, held by the test.
    template <typename T>
    Holder<T> make(const std::string& id) {
        Object* made = DialogFactory::get()->createDialog(id);
        EXPECT_TRUE(isKindOf<T>(made)) << id;
        return Holder<T>(isKindOf<T>(made) ? static_cast<T*>(made) : nullptr);
    }
};

} // namespace shelltest
