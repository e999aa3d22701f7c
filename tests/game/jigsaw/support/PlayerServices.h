#pragma once

#include "framework/core/config/ClassRegistry.h"
#include "framework/core/files/FileSystem.h"
#include "framework/core/players/PlayerManager.h"
#include "game/data/GameDataClasses.h"

// The services a test needs to keep players and their files: the class registry with the game
// data's classes, plain-file access and an empty player manager. Released in the opposite
// order when the object goes. Files land in the user folder (a ScratchFolder in tests).
class PlayerServices {
public:
    PlayerServices() {
        ClassRegistry::create();
        registerGameDataClasses();
        FileSystem::create("", kModePlainFile);
        manager_ = PlayerManager::create();
    }
    ~PlayerServices() {
        PlayerManager::releaseInstance();
        FileSystem::releaseInstance();
        ClassRegistry::releaseInstance();
    }
    PlayerServices(const PlayerServices&) = delete;
    PlayerServices& operator=(const PlayerServices&) = delete;

    PlayerManager& manager() const { return *manager_; }
    // A fresh manager that reads the files the previous one wrote, as the next start does.
    PlayerManager& restart() {
        manager_ = PlayerManager::create();
        manager_->loadPlayers();
        return *manager_;
    }

private:
    PlayerManager* manager_ = nullptr;
};
