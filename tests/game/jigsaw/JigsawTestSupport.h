#pragma once

// The game's screens run headless: the scene manager of the framework's scene tests (a memory
// screen, a window-message list of its own, frames of a length the test chooses), every layer's
// classes up to the play layer's, a dialogs file of the test's own and a resource manager the
// test fills with made-up pictures.

#include "framework/core/config/DialogFactory.h"
#include "framework/core/files/FileSystem.h"
#include "game/data/GameDataClasses.h"
#include "game/jigsaw/JigsawClasses.h"
#include "game/jigsaw/screens/MainPuzzleScreen.h"
#include "tests/framework/graphics/PixelTestHelpers.h"
#include "tests/framework/scenes/SceneTestSupport.h"
#include "tests/framework/widgets/WidgetTestResources.h"
#include "tests/support/ScratchFolder.h"

#include <string>

namespace jigsawtest {

class GameScreenFixture : public scenetest::SceneManagerFixture {
protected:
    void SetUp() override {
        SceneManagerFixture::SetUp();
        registerGameDataClasses();
        registerJigsawClasses();
        FileSystem::create("", kModePlainFile);
        useDialogs("");
    }
    void TearDown() override {
        DialogFactory::releaseInstance();
        FileSystem::releaseInstance();
        SceneManagerFixture::TearDown();
    }

    // The dialog definitions file holding `definitions` inside "dialogs", and `topLevel` beside it.
    void useDialogs(const std::string& definitions, const std::string& topLevel = "") {
        writeWholeFile(scratch / "dialogs.xml", "<root><Node id=\"dialogs\">" + definitions +
                                                    "</Node>" + topLevel + "</root>");
        DialogFactory::create("dialogs.xml");
    }

    // A game screen registered under `name` and made current by the next frame, which it runs.
    MainPuzzleScreen* showScreen(const std::string& name = "SCREEN") {
        auto* screen = new MainPuzzleScreen();
        manager->registerScene(name, screen);
        manager->setNextScene(screen);
        frames(1);
        return screen;
    }

    // Frames of `elapsedMs` until `done` holds, at most `limit` of them; the number run, or -1
    // when `done` never held.
    template <typename Done>
    int framesUntil(Done done, int limit, int elapsedMs = 16) {
        for (int frame = 1; frame <= limit; ++frame) {
            manager->update(elapsedMs);
            if (done()) {
                return frame;
            }
        }
        return -1;
    }

    // An opaque picture of `width` x `height` in one colour, as resource `name` of `section`.
    void addPicture(const std::string& name, const std::string& section, int width, int height,
                    std::uint32_t colour = 0xFF808080u, bool loaded = true) {
        resources.add(name, section, pixeltest::filledImage(width, height, colour, false).get(),
                      loaded);
    }

    ScratchFolder scratch;
    widgettest::ResourceScope resources;

private:
    DataFolderHere dataFolder{scratch.path()};
};

} // namespace jigsawtest
