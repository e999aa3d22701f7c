// Shows the player, new-player, settings and help dialogs one by one on the title screen's
// background, with the game's own definitions, art, fonts and texts, and writes the screen of
// each to a PNG. The scenes draw into the game's 800 x 600 back buffer, so each picture is
// exactly what the window shows; no window is opened.
//
// Usage: dialog_screenshots <output folder>
// Players and settings live in a temporary user folder, removed at the end.

#include "framework/scenes/SceneManager.h"
#include "framework/widgets/sprites/ResourceLookup.h"
#include "framework/widgets/sprites/Sprite.h"
#include "framework/widgets/text/InputLabel.h"
#include "game/jigsaw/dialogs/DialogHelp.h"
#include "game/jigsaw/dialogs/DialogSettings.h"
#include "game/jigsaw/screens/MainPuzzleScreen.h"
#include "game/shell/dialogs/DialogNewPlayer.h"
#include "game/shell/dialogs/DialogPlayers.h"
#include "game/shell/dialogs/TitleScreenLink.h"
#include "tools/screenshots/HeadlessGame.h"
#include "tools/screenshots/ScreenshotSupport.h"

#include <cstdio>
#include <filesystem>
#include <functional>

namespace {

// Long enough for a dialog to slide in and its hand to leave.
constexpr int kSettleFrames = 70;

// One picture: `open` shows a dialog on the title screen, which then runs until it settles and
// `ready` holds (a blinking cursor shown, say).
struct Shot {
    const char* file;
    const char* dialog;
    std::function<void(Scene&)> open;
    std::function<bool()> ready = [] { return true; };
};

// The new player's name typed, its cursor at the end of it.
void typeNewName(Scene& scene) {
    if (DialogNewPlayer* dialog = DialogNewPlayer::show(scene)) {
        dialog->getNameField()->setText(u"Dora");
    }
}

bool cursorShown(Scene& scene) {
    auto* dialog =
        static_cast<DialogNewPlayer*>(scene.getComponent(DialogNewPlayer::kDefinitionId));
    const Sprite* cursor = dialog ? dialog->getNameField()->getCursor() : nullptr;
    return !cursor || (cursor->isVisible() && cursor->getAlpha() == 255);
}

// Each dialog on the title screen, written to its picture in `output`; the failures.
int takeShots(HeadlessGame& game, const std::filesystem::path& output) {
    auto* title = new MainPuzzleScreen();
    title->getRootNode()->addChild(
        new Sprite(0, 0, findImageResource("TITLE_BACKGROUND", "titleSection")));
    game.scenes().registerScene(kTitleScreenName, title);
    game.scenes().setNextScene(title);
    game.frames(1);

    const Shot shots[] = {
        {"players.png", DialogPlayers::kDefinitionId, [](Scene& s) { DialogPlayers::show(s); }},
        {"new_player.png", DialogNewPlayer::kDefinitionId, &typeNewName,
         [title] { return cursorShown(*title); }},
        {"settings.png", DialogSettings::kDefinitionId, [](Scene& s) { DialogSettings::show(s); }},
        {"help.png", DialogHelp::kDefinitionId,
         [](Scene& s) { DialogHelp::show(s, DialogHelp::kClassicPage); }},
    };
    int failures = 0;

    for (const Shot& shot : shots) {
        shot.open(*title);
        if (!title->isComponentAdded(shot.dialog)) {
            std::fprintf(stderr, "%s: the dialog %s was not shown\n", shot.file, shot.dialog);
            ++failures;
            continue;
        }
        for (int frame = 0; frame < kSettleFrames || (!shot.ready() && frame < 2 * kSettleFrames);
             ++frame) {
            game.frames(1);
        }
        if (!writeScreenPng(game.screen(), output / shot.file)) {
            std::fprintf(stderr, "%s: could not be written\n", shot.file);
            ++failures;
        }
        title->discardComponent(shot.dialog);
        game.frames(1);
    }
    return failures;
}

} // namespace

int main(int argc, char** argv) {
    const auto folders = startScreenshotRun(argc, argv, "jigsaw-screenshots");
    if (!folders) {
        return 2;
    }
    const std::filesystem::path& output = folders->output;

    const int failures = [&] {
        HeadlessGame game({{"preloading", "defaultSection", "dialogs", "titleSection"},
                           false,
                           {"Ann", "Bob", "Cyril"},
                           "Bob"});
        return takeShots(game, output);
    }();
    std::filesystem::remove_all(folders->userFolder);
    return failures == 0 ? 0 : 1;
}
