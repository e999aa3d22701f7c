#pragma once

// Nodes that record what the frame did to them, and a scene manager drawing into a memory
// painter and listening on a window-message list of its own.

#include "framework/core/config/ClassRegistry.h"
#include "framework/core/config/PropertyStore.h"
#include "framework/core/input/ListenerList.h"
#include "framework/core/nodes/GameNode.h"
#include "framework/core/objects/CoreClasses.h"
#include "framework/graphics/GraphicsClasses.h"
#include "framework/graphics/painters/Painter.h"
#include "framework/graphics/pixels/PixelBuffer.h"
#include "framework/scenes/Scene.h"
#include "framework/scenes/SceneClasses.h"
#include "framework/scenes/SceneManager.h"
#include "framework/widgets/WidgetClasses.h"
#include "framework/widgets/sprites/Sprite.h"
#include "platform/input/Messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace scenetest {

// What happened in a frame, in order: "update <name>", "draw <name>", ...
using Log = std::vector<std::string>;

// A node that logs its own per-frame update and counts how often it was stepped.
class LoggingNode : public GameNode {
public:
    LoggingNode(std::string name, Log* log)
        : log_(log) {
        setName(std::move(name));
    }
    void update(int elapsedMs) override {
        ++updates;
        elapsed += elapsedMs;
        if (log_) {
            log_->push_back("update " + getName());
        }
    }
    int updates = 0;
    int elapsed = 0;

private:
    Log* log_;
};

// A sprite that logs each draw with the painter's origin at that moment.
class LoggingSprite : public Sprite {
public:
    LoggingSprite(std::string name, Log* log, int x = 0, int y = 0, int width = 10, int height = 10)
        : Sprite(x, y, width, height)
        , log_(log) {
        setName(std::move(name));
    }
    void draw(Painter& painter) override {
        ++draws;
        originX = painter.getOriginX();
        originY = painter.getOriginY();
        if (log_) {
            log_->push_back("draw " + getName());
        }
        Sprite::draw(painter);
    }
    int draws = 0;
    int originX = 0;
    int originY = 0;

private:
    Log* log_;
};

// A screen that counts its entries, exits and frames.
class CountingScene : public Scene {
public:
    explicit CountingScene(Log* log = nullptr)
        : log_(log) {}
    bool enter() override {
        ++enters;
        if (log_) {
            log_->push_back("enter " + getName());
        }
        return Scene::enter();
    }
    void leave() override {
        ++leaves;
        if (log_) {
            log_->push_back("leave " + getName());
        }
        Scene::leave();
    }
    void update(int elapsedMs) override {
        ++updates;
        if (log_) {
            log_->push_back("scene " + getName());
        }
        Scene::update(elapsedMs);
    }
    int enters = 0;
    int leaves = 0;
    int updates = 0;

private:
    Log* log_;
};

// A listener that logs and optionally consumes presses.
class LoggingListener : public InputListener {
public:
    LoggingListener(std::string name, Log* log, bool consumes = false)
        : name_(std::move(name))
        , log_(log)
        , consumes_(consumes) {}
    bool leftDown(int, int, int, bool) override {
        ++presses;
        if (log_) {
            log_->push_back("press " + name_);
        }
        return consumes_;
    }
    int presses = 0;

private:
    std::string name_;
    Log* log_;
    bool consumes_;
};

inline std::intptr_t pointAt(int x, int y) {
    return static_cast<std::intptr_t>((y << 16) | (x & 0xFFFF));
}

// The class registry with every layer's classes, and the scene manager with a memory screen
// and a window-message list.
class SceneManagerFixture : public testing::Test {
protected:
    static constexpr int kScreenWidth = 800;
    static constexpr int kScreenHeight = 600;

    void SetUp() override {
        ClassRegistry::create();
        registerCoreClasses();
        registerGraphicsClasses();
        registerWidgetClasses();
        registerSceneClasses();
        manager = SceneManager::create();
        screen = createBuffer32(kScreenWidth, kScreenHeight);
        for (int y = 0; y < kScreenHeight; ++y) {
            std::fill_n(screen->row(y), kScreenWidth, 0u);
        }
        screenPainter = screen->createPainter();
        messages = new ListenerList();
        manager->setScreenPainter(screenPainter.get());
        manager->setMessageListeners(messages.get());
    }
    void TearDown() override {
        SceneManager::releaseInstance();
        ClassRegistry::releaseInstance();
        PropertyStore::tables().clear();
    }

    // A counting scene registered under `name`.
    CountingScene* addScene(const std::string& name) {
        auto* scene = new CountingScene(&log);
        manager->registerScene(name, scene);
        return scene;
    }

    // Runs `count` frames of `elapsedMs` each.
    void frames(int count, int elapsedMs = 16) {
        for (int i = 0; i < count; ++i) {
            manager->update(elapsedMs);
        }
    }

    // A press arriving from the window now; delivered by the current scene's next frame.
    void press(int x, int y) { messages->broadcast(platform::WM_LBUTTONDOWN, 0, pointAt(x, y)); }

    SceneManager* manager = nullptr;
    Holder<MemoryBuffer32> screen;
    Holder<Painter> screenPainter;
    Holder<ListenerList> messages;
    Log log;
};

} // namespace scenetest
