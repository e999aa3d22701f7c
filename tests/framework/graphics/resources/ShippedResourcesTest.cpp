// The game's own "resources.xml", read by the resource manager from the data folder, with
// every section loaded through the game's decoders: every picture, mask, font and sound it
// ships must load, every strip must cut into its frames, and both music loops must stream.

#include "framework/core/audio/SoundManager.h"
#include "framework/core/config/ClassRegistry.h"
#include "framework/core/config/ConfigDocument.h"
#include "framework/core/files/FilePaths.h"
#include "framework/core/files/FileSystem.h"
#include "framework/core/objects/CoreClasses.h"
#include "framework/core/resources/ResourceManager.h"
#include "framework/graphics/GraphicsClasses.h"
#include "framework/graphics/images/Image.h"
#include "framework/graphics/resources/Sound.h"
#include "framework/graphics/text/Font.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One resource element of the file, as written.
struct Declared {
    std::string section;
    std::string id;
    std::string kind;
    int frames = 1;
};

// The elements the file declares, read with the game's own XML reader. "frames" gives a strip's
// frame count; the game's widgets know their own, so only the checks read it.
std::vector<Declared> declaredResources() {
    std::vector<Declared> declared;
    Holder<ConfigDocument> document(new ConfigDocument("resources.xml"));
    document->loadAll();
    const ConfigVector& sections = *document->getVector("Sections");
    for (int i = 0; i < sections.size(); ++i) {
        const ConfigNode& section = *sections.nodeAt(i);
        const std::string name = section.getLeaf("name")->narrowValue();
        for (const auto& [id, child] : section.children()) {
            if (!child->isNode()) {
                continue;
            }
            const ConfigLeaf* frames = child->asNode()->getLeaf("frames");
            declared.push_back(
                {name, id, child->typeWord(), frames->isSharedEmpty() ? 1 : frames->toInt()});
        }
    }
    return declared;
}

// The tests run with the data folder set to the source tree's data/ and SDL's dummy audio
// output, so sounds are decoded by the mixer the game plays them with.
class ShippedResourcesTest : public testing::Test {
protected:
    void SetUp() override {
        FileSystem::create("", kModePlainFile);
        ClassRegistry::create();
        registerCoreClasses();
        registerGraphicsClasses();
        SoundManager::create(0, 44100, 32);
        ResourceManager::create();
        ResourceManager::get()->addDefinitionFile("resources.xml");
        ResourceManager::get()->loadDefinitions();
    }
    void TearDown() override {
        ResourceManager::shutdown();
        SoundManager::releaseInstance();
        ClassRegistry::releaseInstance();
        FileSystem::releaseInstance();
    }
};

TEST_F(ShippedResourcesTest, EveryResourceLoadsWithTheGamesDecoders) {
    ASSERT_TRUE(isSoundAvailable()) << "the dummy audio output did not start";
    const std::vector<Declared> declared = declaredResources();
    ASSERT_FALSE(declared.empty());
    ResourceManager& manager = *ResourceManager::get();

    int pictures = 0, fonts = 0, sounds = 0;
    for (const Declared& entry : declared) {
        SCOPED_TRACE(entry.id + " in section " + entry.section);
        // Both faults leave the screens without the resource, and nothing is reported.
        Resource* resource = manager.findResource(entry.id, entry.section);
        if (resource == nullptr) {
            ADD_FAILURE() << "missing: <" << entry.kind << "> is no resource kind, or a later "
                          << "section of the same name replaced this one";
            continue;
        }
        manager.loadResource(entry.id, entry.section);
        ASSERT_TRUE(resource->isLoaded());
        EXPECT_FALSE(resource->hasError()) << resource->file();
        EXPECT_NE(resource->getObject(), nullptr) << resource->file();

        if (isKindOf<Font>(resource)) {
            ++fonts;
            EXPECT_NE(static_cast<Font*>(resource)->glyphSet(), nullptr);
        } else if (isKindOf<Sound>(resource)) {
            ++sounds;
        } else if (isKindOf<Image>(resource)) {
            ++pictures;
        }
        if (const MemoryBuffer32* picture = Image::pictureOf(*resource)) {
            ASSERT_GE(entry.frames, 1);
            EXPECT_GT(picture->getWidth(), 0);
            EXPECT_GT(picture->getHeight(), 0);
            EXPECT_EQ(picture->getHeight() % entry.frames, 0)
                << resource->file() << ": " << picture->getHeight() << " rows are not "
                << entry.frames << " frames";
        }
    }
    EXPECT_GT(pictures, 0);
    EXPECT_GT(fonts, 0);
    EXPECT_GT(sounds, 0);

    // Mask pictures of images that take their alpha from another file are kept apart.
    if (ResourceSection* masks = manager.findSection(ResourceManager::kUnnamedSection)) {
        for (const auto& [name, mask] : masks->resources()) {
            EXPECT_FALSE(mask->hasError()) << "mask " << mask->file();
        }
    }
}

// The music is no resource: it streams from its files, through the same mixer.
TEST_F(ShippedResourcesTest, BothMusicLoopsStream) {
    ASSERT_TRUE(isSoundAvailable());
    for (const char* music : {"media/sounds/music_menu.ogg", "media/sounds/music_ingame.ogg"}) {
        EXPECT_TRUE(
            SoundManager::get()->playMusic(dataFilePath(music).string(), SoundManager::kStreamLoop))
            << music;
    }
}

} // namespace
