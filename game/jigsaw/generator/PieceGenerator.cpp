/*
 * Cuts the play screen's picture into pieces over many frames and then hands over to play. An init
 * method reads the save game, settles the options, seeds random_ and builds the lines; each update
 * then cuts up to four cells, and once the passes are used up, finish puts the groups in place,
 * starts play and asks for the play screen. The screen must be set before an init call, which does
 * nothing without it. Lines, decoys and turns draw from one sequence, so a saved puzzle comes out
 * the same only while the number and order of the draws stay as they are.
 */
#include "game/jigsaw/generator/PieceGenerator.h"

#include "framework/core/audio/SoundManager.h"
#include "framework/scenes/Scene.h"
#include "framework/scenes/SceneManager.h"
#include "framework/widgets/sprites/Sprite.h"
#include "game/jigsaw/generator/CutRules.h"
#include "game/jigsaw/pieces/PieceCutter.h"
#include "game/jigsaw/pieces/PieceGroup.h"
#include "game/jigsaw/pieces/PieceRules.h"
#include "game/jigsaw/play/PuzzleScreen.h"
#include "game/jigsaw/savegame/ClassicSaveGame.h"
#include "game/jigsaw/savegame/ExpressSaveGame.h"
#include "platform/system/Clock.h"

JIGSAW_DEFINE_CLASS_INFO(PieceGenerator, Dialog)

namespace {

constexpr int kMusicFadeMs = 500;
constexpr int kMusicStreamMode = 0x132;

int secondsNow() {
    return static_cast<int>(platform::clock().secondsSinceEpoch());
}

// A continued puzzle takes the options, the background and the play time of its save game; a
// new one is seeded from the clock.
template <typename Game>
void takeSavedGame(PuzzleScreen& screen, const std::optional<Game>& saved) {
    if (!saved) {
        screen.options.seed = secondsNow();
        screen.savedElapsedMs = 0;
        return;
    }
    applySavedOptions(*saved, screen.options);
    screen.loadBackground();
    screen.savedElapsedMs = saved->elapsedMs;
}

} // namespace

PieceGenerator::PieceGenerator(ConfigNode& definition)
    : Dialog(definition) {
    GameNode* bar = findComponent(kLoadingBar);
    if (isKindOf<Sprite>(bar)) {
        loadingBar_ = static_cast<Sprite*>(bar);
        // The bar's full extent is kept here because update narrows the clip rectangle; each new
        // width is worked out from this one, not from the last.
        barRect_ = {loadingBar_->getX(), loadingBar_->getY(), loadingBar_->getWidth(),
                    loadingBar_->getHeight()};
        loadingBar_->setClipRect(barRect_.x, barRect_.y, barRect_.w, barRect_.h);
    }
}

PieceGenerator::~PieceGenerator() = default;

// Null without a screen, a sprite or an image of the right kind. The lines then stay unbuilt, and
// no piece is cut.
MemoryBuffer32* PieceGenerator::picture() const {
    Sprite* sprite = screen_ ? screen_->getPictureSprite() : nullptr;
    PixelBuffer* image = sprite ? sprite->getImage() : nullptr;
    return isKindOf<MemoryBuffer32>(image) ? static_cast<MemoryBuffer32*>(image) : nullptr;
}

void PieceGenerator::initClassic() {
    if (!screen_) {
        return;
    }
    mode_ = kClassic;
    PuzzleScreen& screen = *screen_;
    screen.beginPreparing();
    savedClassic_ = readClassicSaveGame(screen.getSaveFile(), screen.saveGamePath);
    // This has to come before startCut, which seeds the sequence from the options: a new puzzle
    // gets its seed here.
    takeSavedGame(screen, savedClassic_);
    if (savedClassic_) {
        screen.setShowAllPieces(savedClassic_->showAllPieces);
        // The turns were saved; the cut draws its random turns all the same but applies none.
        savedRotation_ = screen.options.rotation;
        screen.options.rotation = false;
        screen.setGridFromPieceSize();
    }
    if (screen.options.decoys) {
        // Both flags are set for the first pass; only the pending one is cleared when the second
        // begins, which is how update tells the passes apart.
        decoysWanted_ = true;
        decoyPassPending_ = true;
    }
    startCut();
}

void PieceGenerator::initExpress() {
    if (!screen_) {
        return;
    }
    mode_ = kExpress;
    PuzzleScreen& screen = *screen_;
    screen.beginPreparing();
    savedExpress_ = readExpressSaveGame(screen.getSaveFile(), screen.saveGamePath);
    takeSavedGame(screen, savedExpress_);
    if (savedExpress_) {
        screen.setHintsLeft(savedExpress_->hintsLeft);
        screen.setGridFromPieceSize();
    }
    // Express puzzles have no decoys, whatever the options say.
    startCut();
}

void PieceGenerator::startCut() {
    // The extra border's line, when the puzzle has one and no save game fixed it, is the one
    // draw made before the seeding; it comes from this puzzle's own sequence too.
    random_.srand(static_cast<std::uint32_t>(screen_->options.seed));
    buildCutLines(false);
    if (!lines_.isReady()) {
        // A picture that cannot be cut gives a puzzle without pieces rather than a loading
        // dialog that never ends.
        finish();
    }
}

void PieceGenerator::buildCutLines(bool secondPass) {
    MemoryBuffer32* image = picture();
    if (!screen_ || !image) {
        return;
    }
    // Only the first pass starts from nothing; the decoy pass goes on counting from the pieces
    // already cut, and keeps their regions.
    if (!secondPass) {
        screen_->pieceCount = 0;
        screen_->clearRegionColours();
    }
    lines_.build(image->getWidth(), image->getHeight(), screen_->options, random_);
}

void PieceGenerator::update(int elapsedMs) {
    Dialog::update(elapsedMs);
    if (finished_ || !screen_ || !lines_.isReady()) {
        return;
    }
    const int cells = lines_.layout().columns * lines_.layout().rows;
    // The end of a pass is noticed one update after its last cells. With 12 cells, updates 1 to 3
    // cut four each and update 4 finishes; with decoys, update 4 starts the second pass and cuts
    // its first four, and update 7 finishes.
    if (piecesDone_ >= cells) {
        if (!decoyPassPending_) {
            finish();
            return;
        }
        piecesDone_ = 0;
        buildCutLines(true);
        decoyPassPending_ = false;
    }
    // True only in the second pass: without decoys both flags are false, in the first pass with
    // decoys both are true, and afterwards only decoysWanted_ is.
    const bool decoyPass = decoyPassPending_ != decoysWanted_;
    for (int i = 0; i < kCellsPerFrame && piecesDone_ < cells; ++i) {
        buildPieceOutline(piecesDone_, decoyPass);
        // A cell counts as done even when it gave no outline or no piece, so the cut cannot stall
        // on it.
        ++piecesDone_;
    }
    if (loadingBar_) {
        loadingBar_->setClipRect(barRect_.x, barRect_.y,
                                 loadingBarWidth(barRect_.w, cells, piecesDone_), barRect_.h);
        loadingBar_->markChanged();
    }
}

void PieceGenerator::buildPieceOutline(int index, bool decoyPass) {
    Holder<Polygon> outline = lines_.buildPieceOutline(index);
    if (!outline) {
        return;
    }
    // Cells are numbered row by row: with 5 columns, index 7 is column 2 of row 1.
    const int column = index % lines_.layout().columns;
    const int row = index / lines_.layout().columns;
    if (!decoyPass) {
        cutPiece(*outline, column, row, false);
    } else if (lines_.drawDecoy(index, random_)) {
        cutPiece(*outline, column, row, true);
    }
}

void PieceGenerator::cutPiece(Polygon& outline, int column, int row, bool decoy) {
    MemoryBuffer32* image = picture();
    if (!screen_ || !image) {
        return;
    }
    PuzzleScreen& screen = *screen_;
    const CutLayout& layout = lines_.layout();
    Holder<Piece> piece(cutPieceImage(outline, layout, decoy, *image));
    // Leaving before the piece count is raised means that a failed cut uses up no number.
    if (!piece) {
        return;
    }
    piece->setBorder(
        isBorderCell(column, row, layout.columns, layout.rows, screen.options.extraBorderIndex));
    if (mode_ == kClassic) {
        // The outline now lies where the piece's colours came from.
        const Rect box = outline.bounds();
        const Color key = regionKeyAt(screen.getMaskImage(), box.centerX(), box.centerY());
        piece->setRegionKey(key);
        if (isNewRegion(key, screen.getRegionColours())) {
            screen.registerRegionColour(key);
        }
    }
    // The number comes from the count before it is raised, so the first piece is numbered from 0;
    // the neighbours are then derived from the same id.
    const int id = pieceIdFor(screen.pieceCount, decoy);
    ++screen.pieceCount;
    piece->setId(id);
    piece->setDecoy(decoy);
    piece->setNeighbours(neighboursOf(id, column, row, layout.columns, layout.rows, decoy));

    Holder<PieceGroup> group(new PieceGroup(0, 0, piece.get()));
    screen.addGroup(group.get());
    // The remainder is 0 to 3 quarter turns. The draw sits outside the loop's condition because
    // the pieces after this one depend on it having been made.
    if (screen.options.rotation || savedRotation_) {
        // A saved puzzle cut again makes the same draws as its first cut, without the turns.
        const int turns = random_.rand() % 4;
        for (int turn = 0; screen.options.rotation && turn < turns; ++turn) {
            group->rotate(group->layerAbsoluteX(), group->layerAbsoluteY(), false, false);
        }
    }
    group->putDown(true);
}

void PieceGenerator::finish() {
    if (finished_ || !screen_) {
        return;
    }
    // Set before anything else happens, so that a further call or update returns at once.
    finished_ = true;
    // Holds the dialog until this method returns: taking it off the scene may drop the last other
    // reference, and screen_ is still read after that.
    Holder<PieceGenerator> keep(this);
    if (mode_ == kClassic) {
        restoreClassicState();
    } else {
        restoreExpressState();
    }
    if (SoundManager* sounds = SoundManager::get()) {
        sounds->crossFadeMusic(kMusicFadeMs, 1.0f, 0, kGameMusic, kMusicFadeMs + 10,
                               kMusicStreamMode);
    }
    screen_->beginPlay();
    SceneManager* manager = SceneManager::get();
    if (!manager) {
        return;
    }
    // The scene is asked by name, so the result is compared with this dialog; another one under
    // the same name stays where it is.
    if (Scene* scene = manager->getCurrentScene();
        scene && scene->getComponent(getName()) == this) {
        scene->discardComponent(getName());
    }
    manager->setNextScene(screen_);
}

PieceGenerator* asPieceGenerator(GameNode* node) {
    return isKindOf<PieceGenerator>(node) ? static_cast<PieceGenerator*>(node) : nullptr;
}
