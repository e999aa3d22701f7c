#pragma once

#include "framework/core/config/ClassRegistry.h"
#include "framework/core/config/ConfigValue.h"
#include "framework/core/files/FileSystem.h"
#include "framework/core/objects/CoreClasses.h"
#include "framework/core/resources/Resource.h"
#include "framework/core/resources/ResourceManager.h"
#include "platform/system/Clock.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

// A resource kind for tests: it reads no file, counts its loads and unloads, logs the order in
// which loads start, notices two loads of one resource at once, and can be held inside load
// until the test lets it go. Definitions name it "Counted"; "fail" makes its loads fail.
class CountingResource : public Resource {
public:
    // Shared by every counting resource; reset by each test.
    struct Board {
        std::mutex lock;
        std::condition_variable changed;
        bool holding = false;
        int held = 0; // loads waiting at the gate now
        std::vector<std::string> loadOrder;
        std::atomic<int> destroyed{0};
        std::atomic<int> overlaps{0};

        void reset() {
            std::lock_guard guard(lock);
            holding = false;
            held = 0;
            loadOrder.clear();
            destroyed = 0;
            overlaps = 0;
        }
        // Loads that start from now on wait until release.
        void hold() {
            std::lock_guard guard(lock);
            holding = true;
        }
        void release() {
            {
                std::lock_guard guard(lock);
                holding = false;
            }
            changed.notify_all();
        }
        // Returns once `count` loads wait at the gate.
        void waitForHeld(int count) {
            std::unique_lock guard(lock);
            changed.wait(guard, [&] { return held >= count; });
        }
        std::vector<std::string> order() {
            std::lock_guard guard(lock);
            return loadOrder;
        }
    };

    static Board& board() {
        static Board theBoard;
        return theBoard;
    }

    static void registerKind() {
        ClassRegistry::get()->registerCreator("Counted", &createFromDefinition<CountingResource>);
    }

    explicit CountingResource(ConfigNode& definition)
        : Resource(definition)
        , fails_(definition.findChild("fail") != nullptr) {}
    explicit CountingResource(const std::string& file)
        : Resource(file) {}
    ~CountingResource() override { ++board().destroyed; }

    void load() override {
        if (inLoad_.exchange(true)) {
            ++board().overlaps;
        }
        ++loads_;
        Board& shared = board();
        {
            std::unique_lock guard(shared.lock);
            shared.loadOrder.push_back(file());
            ++shared.held;
            shared.changed.notify_all();
            shared.changed.wait(guard, [&] { return !shared.holding; });
            --shared.held;
        }
        if (fails_) {
            setError();
        } else {
            object_ = new Object();
        }
        inLoad_ = false;
        loadFinished();
    }
    Object* getObject() const override { return object_.get(); }
    void unload() override {
        ++unloads_;
        Resource::unload();
        object_.reset();
    }

    int loads() const { return loads_; }
    int unloads() const { return unloads_; }

private:
    bool fails_ = false;
    Holder<Object> object_;
    std::atomic<int> loads_{0};
    std::atomic<int> unloads_{0};
    std::atomic<bool> inLoad_{false};
};

// A resource manager over counting resources, with its definitions written to a scratch
// folder. Each test starts with a fresh manager whose loading is not enabled yet.
class ResourceManagerFixture : public testing::Test {
protected:
    struct SectionDefinition {
        std::string name;
        bool autoLoad = false;
        // Resource ids and their files, in the section.
        std::vector<std::pair<std::string, std::string>> resources;
    };

    void SetUp() override {
        CountingResource::board().reset();
        ClassRegistry::create();
        registerCoreClasses();
        CountingResource::registerKind();
        FileSystem::create("", kModePlainFile);
        manager = ResourceManager::create();
    }

    void TearDown() override {
        // A test that failed half way may leave the loader at the gate.
        CountingResource::board().release();
        ResourceManager::shutdown();
        FileSystem::releaseInstance();
        ClassRegistry::releaseInstance();
    }

    static std::string sectionsXml(const std::vector<SectionDefinition>& sections) {
        std::string xml = "<root><Vector id=\"Sections\">";
        for (const SectionDefinition& section : sections) {
            xml += "<Section name=\"" + section.name + "\"";
            if (section.autoLoad) {
                xml += " auto=\"true\"";
            }
            xml += ">";
            for (const auto& [id, file] : section.resources) {
                xml += "<Counted id=\"" + id + "\" file=\"" + file + "\"/>";
            }
            xml += "</Section>";
        }
        return xml + "</Vector></root>";
    }

    void defineXml(const std::string& xml) {
        writeWholeFile(scratch / "resources.xml", xml);
        manager->setBasePath(scratch.path().string() + "/");
        manager->addDefinitionFile("resources.xml");
        manager->loadDefinitions();
    }
    void define(const std::vector<SectionDefinition>& sections) {
        defineXml(sectionsXml(sections));
    }

    CountingResource* counted(const std::string& resource, const std::string& section) {
        return static_cast<CountingResource*>(manager->findResource(resource, section));
    }

    // Polls the way the game's start-up does; gives up after about ten seconds.
    bool waitForLoadingDone() {
        for (int pass = 0; pass < 10000; ++pass) {
            if (manager->isLoadingDone()) {
                return true;
            }
            platform::sleep(1);
        }
        return false;
    }

    ScratchFolder scratch;
    ResourceManager* manager = nullptr;
};
