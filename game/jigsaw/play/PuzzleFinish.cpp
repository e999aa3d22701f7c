// The end of a finished puzzle that both play modes share: recording it in the player's
// progress, turning the picture upright, the closing animation and the finished dialog.

#include "framework/core/actions/CallbackAction.h"
#include "framework/core/actions/FadeAction.h"
#include "framework/core/actions/FloatTweenAction.h"
#include "framework/core/actions/MoveAction.h"
#include "framework/core/actions/WaitAction.h"
#include "framework/widgets/sprites/Sprite.h"
#include "framework/widgets/text/Label.h"
#include "game/data/GameDefinitions.h"
#include "game/data/VantryPlayer.h"
#include "game/jigsaw/GameContext.h"
#include "game/jigsaw/play/PlayContext.h"
#include "game/jigsaw/play/PuzzleCompletion.h"
#include "game/jigsaw/play/PuzzleScreen.h"
#include "game/jigsaw/play/SeamGlow.h"
#include "game/jigsaw/widgets/GameMenu.h"
#include "game/jigsaw/widgets/ToolbarClock.h"

#include <numbers>

namespace {

// The times interlock: the glow fades in for 1200 ms, holds for 500 and fades out for 1200, which
// makes the 2900 ms the pieces wait before they start to fade. Change one of them and the others
// need to follow.
constexpr int kPiecesWaitMs = 2900;
constexpr int kPiecesFadeMs = 1200;
constexpr int kGlowAlpha = 180;
constexpr int kGlowFadeStartAlpha = 200;
constexpr int kGlowFadeMs = 1200;
constexpr int kGlowHoldMs = 500;
constexpr int kGlowAfterMs = 2000;
constexpr int kPictureFadeMs = 1000;
constexpr int kPictureEndAlpha = 100;
constexpr int kUprightTurnMs = 500;
constexpr int kHomeMoveMs = 500;
constexpr int kHomeWaitMs = 100;

// A blocking action holds back those queued after it; without the mark the next one would run
// alongside. The action is handed back so that it can be marked inside the runAction call.
Action* blocking(Action* action) {
    action->setBlocking(true);
    return action;
}

} // namespace

FinishedPuzzle PuzzleScreen::finishedPuzzle() const {
    FinishedPuzzle finished;
    // Without a game context or a puzzle the fallbacks are values that recordFinishedPuzzle turns
    // down: 0 is neither of its modes and -1 lies outside its arrays.
    finished.context = theGameContext ? theGameContext->screenContext : 0;
    finished.express = theGameContext && theGameContext->playMode == GameContext::kExpressPlay;
    finished.puzzleID = puzzle ? puzzle->puzzleID : -1;
    finished.categoryID = puzzle ? puzzle->categoryID : -1;
    finished.options = options;
    return finished;
}

bool PuzzleScreen::recordCompletion() {
    // Set before the early return, so the puzzle counts as completed even when there is no player
    // to record it for. leave keeps this state, while it resets others to kNoPuzzle.
    playState_ = PlayState::kCompleted;
    pauseReasons_ = 0;
    VantryPlayer* player = currentVantryPlayer();
    if (!player || !puzzle) {
        return false;
    }
    const bool recorded = recordFinishedPuzzle(*player->getProgress(), finishedPuzzle());
    // The files are written whatever the answer was; the answer tells the caller whether the
    // puzzle was recorded.
    writePlayerFiles();
    return recorded;
}

// The method hides the free function of the same name, so the call below needs its leading colons
// to reach the one that does the unlocking.
void PuzzleScreen::unlockAfterCategory(int category) {
    VantryPlayer* player = currentVantryPlayer();
    if (!player) {
        return;
    }
    ::unlockAfterCategory(*player->getProgress(), category, finishedPuzzle());
    writePlayerFiles();
}

// Stops the player's side of the game before the closing animation. The clock has to stop here,
// because openFinishedDialog reads it only after the animation, whose seconds would otherwise be
// added to the play time.
void PuzzleScreen::freezeFinishedPuzzle() {
    inputBlocked = true;
    enableMenuButton(kPauseButton, false);
    enableMenuButton(GameMenu::kSwitchButton, false);
    closeMenuPanel();
    if (toolbarClock) {
        toolbarClock->pause();
    }
    getInputHandler()->setEnabled(false);
}

// Expects the finished picture in the first group and the target in the coordinates of that
// group's parent. The group is turned upright, moved home and then handed to playFinishAnimation
// by a queued callback; with no groups the animation starts at once.
void PuzzleScreen::settleCompletedGroup(int x, int y) {
    if (groups.empty()) {
        playFinishAnimation();
        return;
    }
    PieceGroup& group = *groups.front();
    const int turns = group.getRotation();
    if (turns != 0) {
        // Measured once before turning, because a turn can change the group's corner and swap its
        // sides, while the turning and the pivots of the pieces need one fixed middle.
        const int centreX = group.layerAbsoluteX() + group.width() / 2;
        const int centreY = group.layerAbsoluteY() + group.height() / 2;
        while (group.getRotation() != 0) {
            group.rotate(centreX, centreY, false, false);
        }
        // The picture now lies upright; each piece is shown turned back as far as the group
        // was (a clockwise turn is a negative angle) and turns up about the group's middle.
        constexpr float kFullTurn = 2.0f * std::numbers::pi_v<float>;
        // One quarter turn gives 2 pi - pi / 2, so the pieces start at 270 degrees and turn on to
        // 360; three quarter turns start at 90. Ending on a full turn shows the same picture as an
        // angle of 0.
        const float from = kFullTurn - static_cast<float>(turns) * std::numbers::pi_v<float> / 2;
        for (const Holder<PieceGroup>& each : groups) {
            const GameNode* layer = each->getShadowLayer();
            for (const Holder<Piece>& piece : each->getPieces()) {
                // Each pivot is the group's middle as seen from the piece, so all pieces swing
                // about one point and the picture turns as a whole. The vertical distance is
                // passed first.
                piece->setPivotPoint(
                    static_cast<float>(centreY - piece->getAbsoluteY() - layer->getY()),
                    static_cast<float>(centreX - piece->getAbsoluteX() - layer->getX()));
                piece->runAction(new FloatTweenAction(from, kFullTurn, kUprightTurnMs));
            }
        }
    }
    // Blocking, so the pause and the callback wait until the picture has arrived. The move takes
    // as long as the turn, 500 ms, and the two end together.
    group.runAction(blocking(new MoveAction(group.getX(), group.getY(), x, y, kHomeMoveMs, false)));
    group.runAction(new WaitAction(kHomeWaitMs));
    group.runAction(new CallbackAction(this, [](void* screen, GameNode*) {
        static_cast<PuzzleScreen*>(screen)->playFinishAnimation();
    }));
}

void PuzzleScreen::playFinishAnimation() {
    // With no picture there is nothing to animate, but the dialog still has to open, since its
    // button leads back to the mode screen.
    if (!pictureSprite) {
        openFinishedDialog();
        return;
    }
    Sprite& picture = *pictureSprite;
    // The sprite may carry an alpha, a scale or actions from earlier use, and the fade below
    // starts from full alpha.
    picture.setAlpha(255);
    picture.setVisible(true);
    picture.clearActions();
    picture.setScale(1.0f);

    const Piece* first = groups.empty() ? nullptr : groups.front()->getFirstPiece();
    const int originX = first ? first->getAbsoluteX() : 0;
    const int originY = first ? first->getAbsoluteY() : 0;
    Holder<MemoryBuffer32> glowImage =
        makeSeamGlow(groups, picture.getWidth(), picture.getHeight(), originX, originY);
    Holder<Sprite> glow(new Sprite(0, 0, glowImage.get()));
    // Starts invisible, so the glow does not flash up before the first step of its fade.
    glow->setAlpha(0);
    picture.addChild(glow.get());

    for (const Holder<PieceGroup>& group : groups) {
        for (const Holder<Piece>& piece : group->getPieces()) {
            piece->runAction(new WaitAction(kPiecesWaitMs));
            piece->runAction(blocking(new FadeAction(255, 0, kPiecesFadeMs)));
        }
    }
    glow->runAction(blocking(new FadeAction(0, kGlowAlpha, kGlowFadeMs)));
    glow->runAction(new WaitAction(kGlowHoldMs));
    glow->runAction(blocking(new FadeAction(kGlowFadeStartAlpha, 0, kGlowFadeMs)));
    glow->runAction(new WaitAction(kGlowAfterMs));
    // Waits for the glow's whole queue, 1200 + 500 + 1200 + 2000 = 4900 ms. The pieces have
    // finished fading by then, at 2900 + 1200 = 4100 ms, so the picture is seen whole for a moment
    // before it dims.
    picture.runAction(new WaitAction(glow.get()));
    picture.runAction(blocking(new FadeAction(255, kPictureEndAlpha, kPictureFadeMs)));
    picture.runAction(new CallbackAction(this, [](void* screen, GameNode*) {
        static_cast<PuzzleScreen*>(screen)->openFinishedDialog();
    }));
    // Under the pieces: it shows as they fade.
    if (tableLayer) {
        tableLayer->insertBefore(&picture);
    }
}

void PuzzleScreen::openFinishedDialog() {
    auto* dialog = asDialog(getOrCreateComponent(kFinishedDialog, true));
    if (!dialog) {
        return;
    }
    dialog->connect(kOkButton, this, &PuzzleScreen::onFinishedOk, dialog);
    GameNode* found = dialog->findComponent(kFinishedText);
    if (isKindOf<Label>(found)) {
        auto* label = static_cast<Label*>(found);
        // The clock was paused by freezeFinishedPuzzle and holds the final time; a screen without
        // a clock falls back on the time it started from.
        const int elapsedMs = toolbarClock ? toolbarClock->getElapsedMs() : savedElapsedMs;
        // The label's own text is the format and is overwritten by the result, so a dialog can be
        // filled only once. onFinishedOk discards it, and the next puzzle gets a new one.
        label->setText(finishedTimeText(label->getText(), elapsedMs));
    }
    addComponent(dialog);
}

void PuzzleScreen::onFinishedOk(void* userData, Sprite* /*button*/) {
    auto& screen = *static_cast<PuzzleScreen*>(userData);
    screen.discardComponent(kFinishedDialog);
    screen.returnToModeScreen();
}
