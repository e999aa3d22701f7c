#pragma once

#include "framework/core/objects/Holder.h"
#include "framework/graphics/pixels/Geometry.h"
#include "framework/widgets/panels/Dialog.h"
#include "game/jigsaw/pieces/CutLines.h"
#include "game/jigsaw/savegame/SavedPuzzle.h"
#include "platform/Random.h"

#include <optional>

class ConfigNode;
class MemoryBuffer32;
class PieceGroup;
class PuzzleScreen;
class Sprite;

// The loading dialog "DIALOGLOADING" in which a puzzle is cut: a few cells a frame, while its
// bar "LOADINGBAR_OVER" fills, the play screen's picture becomes one group per piece on the
// screen's table; a puzzle with decoys gets a second pass in which the inner cells may give a
// decoy (the bar fills again). Then a save game's groups are put back where they were, the
// in-game music starts, the dialog takes itself off the scene and the play screen is asked for.
//
// The puzzle dialogs add it to the current scene, set its screen and call initClassic or
// initExpress. A continued puzzle's save game is read whole, and checked, before the cut; a
// missing or damaged one starts the puzzle new. Everything random in the cut (lines, decoys,
// turns) comes from the generator's own random sequence seeded with the puzzle's seed, so a
// saved puzzle is cut again identically whatever else draws meanwhile.
class PieceGenerator : public Dialog {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    static constexpr const char* kDefinition = "DIALOGLOADING";
    static constexpr const char* kLoadingBar = "LOADINGBAR_OVER";
    static constexpr const char* kGameMusic = "media/sounds/music_ingame.ogg";
    static constexpr int kCellsPerFrame = 4;

    enum Mode : int { kNotStarted = 0, kExpress = 1, kClassic = 2 };

    explicit PieceGenerator(ConfigNode& definition);
    ~PieceGenerator() override;

    void setScreen(PuzzleScreen* screen) { screen_ = screen; }
    PuzzleScreen* getScreen() const { return screen_; }

    // Prepares the cut of the screen's puzzle, from its save game when there is one, and
    // builds the first pass's lines.
    void initClassic();
    void initExpress();

    // Cuts the next cells, fills the bar, and finishes once every pass is done.
    void update(int elapsedMs) override;

    // The lines of a pass; the decoy pass gets the same lines again. On the first pass the
    // screen's piece count and regions start again from nothing.
    void buildCutLines(bool secondPass);
    // The outline of cell `index`, cut as a piece, or in the decoy pass as a decoy for seven
    // inner cells in ten.
    void buildPieceOutline(int index, bool decoyPass);
    // One piece from `outline` with its number, neighbours, border flag and region, in a new
    // group on the screen's table, turned at random when the puzzle allows it.
    void cutPiece(Polygon& outline, int column, int row, bool decoy);
    // Puts a saved game's groups back (a new classic puzzle is scattered instead).
    void restoreClassicState();
    void restoreExpressState();

    int getMode() const { return mode_; }
    int getPiecesDone() const { return piecesDone_; }
    bool isDecoyPassPending() const { return decoyPassPending_; }
    bool areDecoysWanted() const { return decoysWanted_; }
    bool isFinished() const { return finished_; }
    bool hasSavedGame() const { return savedClassic_.has_value() || savedExpress_.has_value(); }
    const CutLines& getLines() const { return lines_; }
    Sprite* getLoadingBar() const { return loadingBar_; }

private:
    void startCut();
    void finish();
    MemoryBuffer32* picture() const;
    void putBack(PieceGroup& group, int rotation, int x, int y, const SavedPiece& first);

    CutLines lines_;
    PuzzleScreen* screen_ = nullptr;
    bool decoyPassPending_ = false;
    bool decoysWanted_ = false;
    bool savedRotation_ = false;
    int piecesDone_ = 0;
    int mode_ = kNotStarted;
    bool finished_ = false;
    Sprite* loadingBar_ = nullptr;
    Rect barRect_;
    // The cut's own random sequence, for the whole puzzle: both passes and every piece.
    platform::RandomGenerator random_;
    std::optional<SavedClassicGame> savedClassic_;
    std::optional<SavedExpressGame> savedExpress_;
};

// `node` as a piece generator, or null when it is of another kind.
PieceGenerator* asPieceGenerator(GameNode* node);
