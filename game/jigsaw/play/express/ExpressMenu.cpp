// The express game menu's own buttons and labels, the hint's silhouette, the picture shown
// over the board, and the board's frame.

#include "framework/core/actions/CallbackAction.h"
#include "framework/core/actions/FadeAction.h"
#include "framework/core/actions/WaitAction.h"
#include "framework/core/objects/TextFormat.h"
#include "framework/graphics/painters/Painter.h"
#include "framework/graphics/pixels/ImageFilters.h"
#include "framework/widgets/sprites/Sprite.h"
#include "framework/widgets/text/Label.h"
#include "game/jigsaw/play/express/ExpressPuzzleScreen.h"
#include "game/jigsaw/play/express/SectionLoading.h"
#include "game/jigsaw/widgets/GameMenu.h"
#include "platform/system/Clock.h"
#include "platform/system/Random.h"

namespace {

constexpr const char* kFrameSection = "defaultSection";
// The hints left, when the label's definition gives no text of its own.
constexpr const char16_t* kHintCountFormat = u"%i";
constexpr std::size_t kHintLabelLimit = 15;

// The menu hands back the pointer registered in connectMenu, which is the screen itself.
ExpressPuzzleScreen& screenOf(void* userData) {
    return *static_cast<ExpressPuzzleScreen*>(userData);
}

// Marks an action so that those queued after it on the same node wait for its end. The fade
// sequences below depend on this.
Action* blocking(Action* action) {
    action->setBlocking(true);
    return action;
}

} // namespace

// --- The menu -------------------------------------------------------------------------------

void ExpressPuzzleScreen::connectMenu() {
    gameMenu->connect(kShowImageButton, this, &ExpressPuzzleScreen::onShowImageButton,
                      gameMenu.get());
    gameMenu->connect(kHintButton, this, &ExpressPuzzleScreen::onHintButton, gameMenu.get());
    // The label's text serves as the format for the count, so it is read here before refreshHints
    // overwrites it with a number.
    if (Label* label = menuLabel(kHintLabel)) {
        hintLabelFormat_ = label->getText();
    }
    if (hintLabelFormat_.empty()) {
        hintLabelFormat_ = kHintCountFormat;
    }
}

Label* ExpressPuzzleScreen::menuLabel(const char* name) const {
    GameNode* found = gameMenu ? gameMenu->findComponent(name) : nullptr;
    // Null when there is no menu yet, or when the named component is missing or not a label.
    // Callers then skip their change.
    return isKindOf<Label>(found) ? static_cast<Label*>(found) : nullptr;
}

void ExpressPuzzleScreen::setMenuLabelVisible(const char* name, bool visible) {
    if (Label* label = menuLabel(name)) {
        label->setVisible(visible);
    }
}

// --- Hints ----------------------------------------------------------------------------------

void ExpressPuzzleScreen::refreshHints() {
    // Candidates are rebuilt even when no hint is left, so they match the board whichever way this
    // returns.
    hints_.refresh(neighbourTable(), placedPieces_, rowPieces_);
    // Giving the last hint does not bring up the message at once. It comes with the next refresh,
    // such as the one in endHint.
    if (hints_.left() < 1) {
        enableMenuButton(kHintButton, false);
        setMenuLabelVisible(kHintLabel, false);
        showNoMoreHints();
        return;
    }
    if (Label* label = menuLabel(kHintLabel)) {
        label->setText(formatText(hintLabelFormat_, {hints_.left()}, kHintLabelLimit));
        label->setVisible(true);
    }
    enableMenuButton(kHintButton, hints_.available() && !paused);
    setMenuLabelVisible(kNoMoreHintsLabel, false);
}

void ExpressPuzzleScreen::showNoMoreHints() {
    Label* label = menuLabel(kNoMoreHintsLabel);
    if (!label) {
        return;
    }
    // Dropping the queued actions lets a repeated call restart the sequence instead of adding a
    // second one behind it.
    label->clearActions();
    label->setAlpha(0);
    label->setVisible(true);
    label->runAction(blocking(new FadeAction(0, 255, kNoMoreHintsInMs)));
    label->runAction(new WaitAction(kNoMoreHintsHoldMs));
    // The label ends at alpha 0 but still counts as visible, until a refresh with hints left hides
    // it.
    label->runAction(blocking(new FadeAction(255, 0, kNoMoreHintsOutMs)));
}

void ExpressPuzzleScreen::onHintButton(void* userData, Sprite* /*button*/) {
    ExpressPuzzleScreen& screen = screenOf(userData);
    // A hint is refused while one shows, when none is left, and while the game is not played.
    if (!screen.hints_.available() || screen.inputBlocked || screen.paused || !screen.isInPlay()) {
        return;
    }
    // The candidates are brought up to date with the current row and placed pieces before the draw
    // below.
    screen.refreshHints();
    // No row piece borders the placed ones yet: the hint is kept for later.
    if (screen.hints_.candidates().empty()) {
        return;
    }
    platform::srand(platform::seedFromTime());
    const auto target = screen.hints_.give(platform::sharedRandom());
    if (target) {
        screen.showHint(*target);
    }
}

void ExpressPuzzleScreen::showHint(int pieceId) {
    // Button and count stay off while the hint shows. The refresh in endHint brings them back if
    // any hints are left.
    enableMenuButton(kHintButton, false);
    setMenuLabelVisible(kHintLabel, false);
    PieceGroup* group = groupOfPiece(pieceId);
    const Piece* piece = group ? group->getFirstPiece() : nullptr;
    if (!piece || !piece->getBaseImage() || !tableLayer) {
        return;
    }
    // The piece as it lies upright on its place, in black.
    Holder<MemoryBuffer32> image(copyBuffer32(*piece->getBaseImage()));
    // Quarter turns are added until the rotation reaches a multiple of four: a rotation of 3 takes
    // one more turn, a rotation of 1 takes three, and 0 takes none. A failed turn leaves null and
    // ends the loop.
    for (int turn = group->getRotation(); image && turn % 4 != 0; ++turn) {
        image = rotate90(image.get(), 1);
    }
    if (!image) {
        return;
    }
    // The mask spares the top byte, so the colour turns black while the alpha keeps the piece's
    // outline.
    fillMasked(*image, 0x000000u, 0x00FFFFFFu);
    // An earlier silhouette is taken off the table before its holder is reused, so that two never
    // show together.
    if (hintSprite_ && hintSprite_->getParent()) {
        hintSprite_->unlink();
    }
    // The home position is relative to the board, and the board offset moves it into the table
    // layer's coordinates.
    hintSprite_ =
        new Sprite(boardOffsetX + piece->getHomeX(), boardOffsetY + piece->getHomeY(), image.get());
    hintSprite_->setAlpha(0);
    tableLayer->addChild(hintSprite_.get());
    hintSprite_->runAction(blocking(new FadeAction(0, kHintAlpha, kHintFadeMs)));
    playSound(kHintSound);
}

void ExpressPuzzleScreen::endHint() {
    if (hintSprite_ && hintSprite_->getParent()) {
        hintSprite_->unlink();
    }
    hintSprite_.reset();
    // Refreshing enables the button again only if the hint has ended in hints_ too, so piecePlaced
    // has to come before this.
    refreshHints();
}

// --- The picture over the board -------------------------------------------------------------

void ExpressPuzzleScreen::onShowImageButton(void* userData, Sprite* /*button*/) {
    ExpressPuzzleScreen& screen = screenOf(userData);
    // The panel closes even when the request is refused below.
    screen.closeMenuPanel();
    Sprite* picture = screen.pictureSprite.get();
    if (!picture || screen.inputBlocked || screen.paused) {
        return;
    }
    screen.enableMenuButton(kShowImageButton, false);
    // The flag tells setPaused to leave the picture button off if the game resumes while the
    // picture is still up.
    screen.showingPicture_ = true;
    picture->clearActions();
    picture->setAlpha(0);
    picture->setVisible(true);
    picture->runAction(blocking(new FadeAction(0, kPictureAlpha, kPictureFadeMs)));
    picture->runAction(new WaitAction(kPictureHoldMs));
    picture->runAction(blocking(new FadeAction(kPictureAlpha, 0, kPictureFadeMs)));
    // Queued last, behind the blocking fades and the wait, so the button returns only after the
    // picture has faded out.
    picture->runAction(new CallbackAction(&screen, &ExpressPuzzleScreen::onPictureShown));
    // Under the pieces.
    if (screen.tableLayer) {
        screen.tableLayer->insertBefore(picture);
    }
}

void ExpressPuzzleScreen::onPictureShown(void* userData, GameNode* /*picture*/) {
    ExpressPuzzleScreen& screen = screenOf(userData);
    // The flag is cleared even during a pause. The button then stays off here, and setPaused turns
    // it on when play resumes.
    screen.showingPicture_ = false;
    if (!screen.paused && !screen.isCompleted()) {
        screen.enableMenuButton(kShowImageButton, true);
    }
}

// --- The board's frame ----------------------------------------------------------------------

void ExpressPuzzleScreen::drawBoardFrame() {
    PixelBuffer* background = backgroundSprite ? backgroundSprite->getImage() : nullptr;
    if (!isKindOf<MemoryBuffer32>(background) || !pictureSprite) {
        return;
    }
    // The frame is painted on a copy: the background picture is shared with its resource.
    Holder<MemoryBuffer32> framed(copyBuffer32(*static_cast<MemoryBuffer32*>(background)));
    if (!framed) {
        return;
    }
    // The copy takes over the alpha setting so that the framed background is drawn like the plain
    // one.
    framed->setHasAlpha(background->hasAlpha());
    const int bx = boardOffsetX;
    const int by = boardOffsetY;
    const int pw = pictureSprite->getWidth();
    const int ph = pictureSprite->getHeight();
    Holder<Painter> painter(framed->createPainter());
    const auto blit = [&](const char* name, int x, int y) {
        // A border picture that cannot be loaded is skipped, and the rest of the frame is still
        // painted.
        if (PixelBuffer* image = loadImageNow(name, kFrameSection)) {
            painter->blit(image, x, y);
        }
    };
    blit("EXPRESS_BORDER_L_UP", bx - 11, by - 9);
    blit("EXPRESS_BORDER_R_UP", bx + pw - 39, by - 9);
    blit("EXPRESS_BORDER_L_DOWN", bx - 11, by + ph - 31);
    blit("EXPRESS_BORDER_R_DOWN", bx + pw - 39, by + ph - 31);
    // The edges run from beside the left corner up to where the right corner starts: with the
    // board at 200 and a picture 600 wide, x goes from 239 to 760 and the corner sits at 761. A
    // picture 78 wide or less gets no middle part. Stepping by one pixel leaves no gaps, however
    // narrow the edge picture is.
    for (int x = bx + 39; x < bx + pw - 39; ++x) {
        blit("EXPRESS_BORDER_MID_UP", x, by - 9);
        blit("EXPRESS_BORDER_MID_DOWN", x, by + ph - 31);
    }
    for (int y = by + 41; y < by + ph - 31; ++y) {
        blit("EXPRESS_BORDER_MID_L", bx - 11, y);
        blit("EXPRESS_BORDER_MID_R", bx + pw - 39, y);
    }
    // A later setBackground puts its own image in place of this one, so the frame has to be drawn
    // again after it.
    backgroundSprite->setImage(framed.get());
}
