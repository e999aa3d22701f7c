// Save games of both layouts, read as a continued puzzle reads them and put back onto a cut
// puzzle by the piece generator.
//
// The readers: a file the classic or the express reader accepts is written back byte for byte
// by that layout's writer, no file is both, and the header read agrees with the whole read.
// The restore: an accepted save game put back onto the pieces of its cut leaves every piece in
// exactly one group (no group merged with itself, none lost) and each group as the save game
// describes it, passing over pieces the cut did not make; a refused one is not used at all,
// and the puzzle starts new with the options it had.
//
// Cutting is the slow part, so each cut is made once per process, for each set of options
// that changes which pieces a cut makes (mode, piece size and shape, decoys, turns), by the
// generator itself from a save game of those options with no groups, with one seed for all:
// a save game with another seed may name decoys that cut did not make, which the restore
// passes over, as it does when a cut again makes other decoys. Every input then lays copies
// of the cut's pieces on the table, one group each, and the generator, given no picture to
// cut, finishes at once and puts its save game back onto them. Each input lets go of all it
// made, so the engine's leak check need not run an input twice.
//
// The restore joins a saved group's pieces one at a time, and every join blurs the shadow of
// the whole box the group spans: in this sanitizer build about a quarter of a microsecond a
// pixel, so a group spread as widely as the reader allows passes the engine's one-second limit
// however sound the rest of the file. What the restore must keep (which pieces are joined,
// turns, drawers, flags) does not depend on the places, so the save game is put back with its
// places folded into a small square; the reader's holding of every place to its reach is
// checked by its own tests.

#include "fuzz/support/FuzzSupport.h"
#include "game/jigsaw/generator/PieceGenerator.h"
#include "game/jigsaw/pieces/CutLayout.h"
#include "game/jigsaw/pieces/PieceGroup.h"
#include "game/jigsaw/play/PuzzleScreen.h"
#include "game/jigsaw/savegame/ClassicSaveGame.h"
#include "game/jigsaw/savegame/ExpressSaveGame.h"
#include "game/jigsaw/savegame/SaveGameHeader.h"
#include "platform/files/Paths.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <tuple>

using namespace fuzzsupport;

namespace {

// The cells a cut is made with: little more than each shape's tabs need (a zig-zag tab a cell
// 38 pixels wide, a knob 8), so that a cut's pieces are quick to copy, turn and join.
constexpr int kZigZagCellWidth = 38;
constexpr int kZigZagCellHeight = 24;
constexpr int kKnobCellWidth = 16;
constexpr int kKnobCellHeight = 12;
// The square the places of a restored save game are folded into.
constexpr int kFoldedReach = 32;
// The seed every cut is made with.
constexpr int kCutSeed = 20261219;
// Frames of four cells: more than the largest puzzle with decoys needs.
constexpr int kMostCutFrames = 200;

// What the generator asks of a play screen, and no more: a table with three drawers, the
// picture and its mask, and the hooks of the restore, logged.
class RestoreScreen : public PuzzleScreen {
public:
    // The puzzle the dialogs prepared: options, an empty table and its drawers, the save game,
    // and the picture to cut with its region mask, if any. Without a picture the generator
    // cuts nothing and puts the save game back at once onto the groups already on the table.
    void prepare(const PuzzleOptions& prepared, const std::string& savePath,
                 MemoryBuffer32* picture = nullptr, MemoryBuffer32* mask = nullptr) {
        clear();
        for (Holder<GameNode>& drawer : drawers) {
            drawer = new GameNode();
        }
        startPuzzle();
        options = prepared;
        setGridFromPieceSize();
        saveGamePath = savePath;
        pictureSprite = picture ? new Sprite(0, 0, picture) : nullptr;
        maskImage = mask;
    }
    // Lets go of every group, the table and the drawers.
    void clear() {
        groups.clear();
        tableLayer.reset();
        pictureSprite.reset();
        maskImage.reset();
        for (Holder<GameNode>& drawer : drawers) {
            drawer.reset();
        }
        savedElapsedMs = 0;
        hooks = Hooks{};
    }

    void startPuzzle() override {
        tableLayer = new GameNode();
        for (Holder<GameNode>& drawer : drawers) {
            tableLayer->addChild(drawer.get());
        }
    }
    void setBackground(PixelBuffer*, PixelBuffer*, int, int) override {}
    bool isPuzzleComplete() override { return false; }

    GameNode* drawerNode(int drawer) override {
        return drawer >= 0 && drawer < 3 ? drawers[drawer].get() : nullptr;
    }
    void scatterGroups() override { ++hooks.newPuzzle; }
    void placeStartPiece() override { ++hooks.newPuzzle; }
    void setShowAllPieces(bool showAll) override { hooks.showAll = showAll; }
    void setHintsLeft(int hintsLeft) override { hooks.hintsLeft = hintsLeft; }
    void appendPlacedPiece(int pieceId) override { hooks.placed.push_back(pieceId); }
    bool dropPiece(PieceGroup* group) override {
        hooks.dropped.push_back(group->getFirstPiece()->getId());
        return true;
    }
    void appendRowPiece(int pieceId) override { hooks.row.push_back(pieceId); }

    struct Hooks {
        int newPuzzle = 0; // scattered (classic) or given its start piece (express)
        std::optional<bool> showAll;
        std::optional<int> hintsLeft;
        std::vector<int> placed;
        std::vector<int> dropped;
        std::vector<int> row;
    };
    Hooks hooks;
    Holder<GameNode> drawers[3];
};

// The options a cut depends on, beyond the picture.
struct CutKey {
    int mode;
    int pieceSize;
    int pieceShape;
    bool decoys;
    bool rotation;

    auto operator<=>(const CutKey&) const = default;
};

// What the puzzle dialogs set before a puzzle is continued: the save game replaces the rest.
PuzzleOptions preparedOptions() {
    PuzzleOptions options;
    options.pieceSize = 4;
    options.pieceShape = kShapeKnob;
    return options;
}

// What every input shares, made once and kept to the end: the screen is a scene whose input
// tables the program's static clean-up may already have taken down.
struct Shared {
    Holder<ConfigNode> generatorDefinition;
    Holder<RestoreScreen> screen;
    std::string savePath;
    std::string writtenPath;
    std::string restoredPath;
    std::string cutPath;
    std::map<CutKey, std::vector<Holder<Piece>>> cuts;
};
Shared& shared = *new Shared();
Holder<RestoreScreen>& screen = shared.screen;

// A piece as the cut made it, sharing its images, which turning replaces rather than changes.
Holder<Piece> copyOf(const Piece& piece) {
    Holder<Piece> copy(new Piece(piece.getCellRect(), piece.getHomeX(), piece.getHomeY(),
                                 piece.getBaseImage(), piece.getLightMask0(), piece.getDarkMask0(),
                                 piece.getLightMask1(), piece.getDarkMask1()));
    // The constructor turns the quarter-turned pair it is given; this pair is turned already.
    copy->setLightMask1(piece.getLightMask1());
    copy->setDarkMask1(piece.getDarkMask1());
    copy->setId(piece.getId());
    copy->setNeighbours(piece.getNeighbours());
    copy->setBorder(piece.isBorder());
    copy->setDecoy(piece.isDecoy());
    copy->setRegionKey(piece.getRegionKey());
    return copy;
}

Holder<PieceGenerator> startGenerator(int mode) {
    Holder<PieceGenerator> generator(new PieceGenerator(*shared.generatorDefinition));
    generator->setScreen(screen.get());
    if (mode == PieceGenerator::kClassic) {
        generator->initClassic();
    } else {
        generator->initExpress();
    }
    return generator;
}

// A picture of those cells for the options' grid and shape, whose every pixel differs
// from its neighbours, and a mask of four regions.
void makePicture(const PuzzleOptions& options, Holder<MemoryBuffer32>& picture,
                 Holder<MemoryBuffer32>& mask) {
    const bool zigZag = options.pieceShape == kShapeZigZag;
    const int width = options.columns * (zigZag ? kZigZagCellWidth : kKnobCellWidth);
    const int height = options.rows * (zigZag ? kZigZagCellHeight : kKnobCellHeight);
    picture = createBuffer32(width, height);
    mask = createBuffer32(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            picture->pixel(x, y) = 0xFF000000u | static_cast<std::uint32_t>(x * 977 + y * 131);
            mask->pixel(x, y) =
                0xFF000000u | (x < width / 2 ? 0x10u : 0x20u) | (y < height / 2 ? 0x100u : 0x200u);
        }
    }
}

// The pieces the generator cuts for `key`, from a save game of its options with no groups.
const std::vector<Holder<Piece>>& cutFor(const CutKey& key) {
    auto found = shared.cuts.find(key);
    if (found != shared.cuts.end()) {
        return found->second;
    }
    PuzzleOptions options = preparedOptions();
    options.pieceSize = key.pieceSize;
    options.pieceShape = key.pieceShape;
    options.decoys = key.decoys;
    options.rotation = key.rotation;
    options.seed = kCutSeed;
    setGridFromPieceSize(options);
    BinaryFile file;
    if (key.mode == PieceGenerator::kClassic) {
        SavedClassicGame game;
        game.options = options;
        writeClassicSaveGame(file, shared.cutPath, game);
    } else {
        SavedExpressGame game;
        game.options = options;
        writeExpressSaveGame(file, shared.cutPath, game);
    }
    Holder<MemoryBuffer32> picture;
    Holder<MemoryBuffer32> mask;
    makePicture(options, picture, mask);
    screen->prepare(preparedOptions(), shared.cutPath, picture.get(), mask.get());
    Holder<PieceGenerator> generator = startGenerator(key.mode);
    FUZZ_CHECK(generator->hasSavedGame(), "the cut's own save game was refused");
    for (int frame = 0; frame < kMostCutFrames && !generator->isFinished(); ++frame) {
        generator->update(16);
    }
    FUZZ_CHECK(generator->isFinished(), "the cut did not finish");
    std::vector<Holder<Piece>>& pieces = shared.cuts[key];
    for (const Holder<PieceGroup>& group : screen->getGroups()) {
        for (const Holder<Piece>& piece : group->getPieces()) {
            pieces.push_back(copyOf(*piece));
        }
    }
    FUZZ_CHECK(!pieces.empty(), "the cut made no pieces");
    return pieces;
}

int folded(int place) {
    return (place % kFoldedReach + kFoldedReach) % kFoldedReach;
}

void foldPlaces(SavedPiece& piece) {
    piece.x = folded(piece.x);
    piece.y = folded(piece.y);
}

// The save game to put back: `game` with its places folded, written for the generator to read.
SavedClassicGame restoredGame(SavedClassicGame game) {
    for (SavedClassicGroup& group : game.groups) {
        group.x = folded(group.x);
        group.y = folded(group.y);
        std::for_each(group.pieces.begin(), group.pieces.end(), foldPlaces);
    }
    BinaryFile file;
    FUZZ_CHECK(writeClassicSaveGame(file, shared.restoredPath, game), "cannot write it back");
    return game;
}

SavedExpressGame restoredGame(SavedExpressGame game) {
    for (SavedExpressGroup& group : game.groups) {
        group.x = folded(group.x);
        group.y = folded(group.y);
        foldPlaces(group.piece);
    }
    BinaryFile file;
    FUZZ_CHECK(writeExpressSaveGame(file, shared.restoredPath, game), "cannot write it back");
    return game;
}

// The screen prepared for a continued puzzle, with one group for each piece of the cut; the
// ids of those pieces.
std::set<int> layOutCut(const CutKey& key) {
    const std::vector<Holder<Piece>>& pieces = cutFor(key);
    screen->prepare(preparedOptions(), shared.restoredPath);
    std::set<int> ids;
    for (const Holder<Piece>& piece : pieces) {
        Holder<PieceGroup> group(new PieceGroup(0, 0, copyOf(*piece).get()));
        screen->addGroup(group.get());
        group->putDown(true);
        ids.insert(piece->getId());
    }
    return ids;
}

// Every piece of the cut lies in exactly one group of the screen's list, every group of the
// list once, holding pieces, on the table or in a drawer, and not on its way out of the tree.
std::map<int, PieceGroup*> checkEveryPieceInOneGroup(const std::set<int>& cutIds) {
    std::map<int, PieceGroup*> groupOf;
    std::set<const PieceGroup*> listed;
    const RestoreScreen& restored = *screen;
    for (const Holder<PieceGroup>& group : restored.getGroups()) {
        FUZZ_CHECK(listed.insert(group.get()).second, "a group is listed twice");
        FUZZ_CHECK(!group->getPieces().empty(), "a group without pieces is listed");
        FUZZ_CHECK(!group->isRemoved(), "a listed group is on its way out of the tree");
        const GameNode* parent = group->getParent();
        FUZZ_CHECK(parent == restored.getTableLayer() || parent == restored.drawers[0].get() ||
                       parent == restored.drawers[1].get() || parent == restored.drawers[2].get(),
                   "a group lies neither on the table nor in a drawer");
        for (const Holder<Piece>& piece : group->getPieces()) {
            FUZZ_CHECK(piece->getParent() == group.get(), "a piece is not its group's child");
            FUZZ_CHECK(groupOf.emplace(piece->getId(), group.get()).second,
                       "piece " + std::to_string(piece->getId()) + " lies in two groups");
        }
    }
    for (int id : cutIds) {
        FUZZ_CHECK(groupOf.count(id), "piece " + std::to_string(id) + " was lost");
    }
    FUZZ_CHECK(groupOf.size() == cutIds.size(), "a piece the cut did not make appeared");
    return groupOf;
}

std::vector<int> cutOnly(const std::vector<int>& ids, const std::set<int>& cutIds) {
    std::vector<int> kept;
    std::copy_if(ids.begin(), ids.end(), std::back_inserter(kept),
                 [&](int id) { return cutIds.count(id) > 0; });
    return kept;
}

void checkStoredOptions(const PuzzleOptions& saved) {
    const PuzzleOptions& options = screen->options;
    FUZZ_CHECK(options.seed == saved.seed && options.pieceSize == saved.pieceSize &&
                   options.pieceShape == saved.pieceShape && options.rotation == saved.rotation &&
                   options.extraBorderIndex == saved.extraBorderIndex &&
                   options.backgroundIndex == saved.backgroundIndex,
               "the saved options were not taken");
}

void checkClassicRestore(const SavedClassicGame& read) {
    const SavedClassicGame game = restoredGame(read);
    const CutKey key{PieceGenerator::kClassic, game.options.pieceSize, game.options.pieceShape,
                     game.options.decoys, game.options.rotation};
    const std::set<int> cutIds = layOutCut(key);
    Holder<PieceGenerator> generator = startGenerator(PieceGenerator::kClassic);
    FUZZ_CHECK(generator->hasSavedGame(), "an accepted save game was not taken");
    FUZZ_CHECK(generator->isFinished(), "the generator did not put the save game back");

    const std::map<int, PieceGroup*> groupOf = checkEveryPieceInOneGroup(cutIds);
    checkStoredOptions(game.options);
    FUZZ_CHECK(screen->options.decoys == game.options.decoys, "the saved decoys were not taken");
    FUZZ_CHECK(screen->savedElapsedMs == game.elapsedMs, "the play time was not taken");
    FUZZ_CHECK(screen->hooks.showAll == game.showAllPieces, "show-all was not taken");
    FUZZ_CHECK(screen->hooks.newPuzzle == 0, "a continued puzzle was scattered");

    // Each saved group led by a piece the cut made is one group again, of the pieces it names
    // that the cut made, turned, placed and laid where it was; a group led by a piece the cut
    // did not make is passed over, and its pieces stay as they were cut.
    std::size_t expectedGroups = cutIds.size();
    for (const SavedClassicGroup& saved : game.groups) {
        std::vector<int> named;
        for (const SavedPiece& piece : saved.pieces) {
            named.push_back(piece.id);
        }
        const std::vector<int> made = cutOnly(named, cutIds);
        if (!cutIds.count(named.front())) {
            for (int id : made) {
                const PieceGroup& alone = *groupOf.at(id);
                FUZZ_CHECK(alone.getPieces().size() == 1 && alone.getRotation() == 0 &&
                               alone.getParent() == screen->getTableLayer(),
                           "a piece of a passed-over group was moved");
            }
            continue;
        }
        const PieceGroup& group = *groupOf.at(named.front());
        std::vector<int> held;
        for (const Holder<Piece>& piece : group.getPieces()) {
            held.push_back(piece->getId());
        }
        std::vector<int> wanted = made;
        std::sort(wanted.begin(), wanted.end());
        FUZZ_CHECK(held == wanted, "a group does not hold the pieces its record names");
        FUZZ_CHECK(group.getRotation() == saved.rotation, "a group is turned otherwise");
        FUZZ_CHECK(group.isPlaced() == saved.placed, "a group's placed flag was lost");
        FUZZ_CHECK(group.isInTray() == saved.inDrawer, "a group's drawer flag was lost");
        const GameNode* parent =
            saved.inDrawer ? screen->drawers[saved.drawer].get() : screen->getTableLayer();
        FUZZ_CHECK(group.getParent() == parent, "a group lies somewhere else");
        for (const SavedPiece& piece : saved.pieces) {
            if (cutIds.count(piece.id)) {
                const auto& pieces = group.getPieces();
                const auto member =
                    std::find_if(pieces.begin(), pieces.end(), [&](const Holder<Piece>& held) {
                        return held->getId() == piece.id;
                    });
                FUZZ_CHECK((*member)->isDecoy() == piece.decoy, "a piece's decoy flag was lost");
            }
        }
        expectedGroups -= made.size() - 1;
    }
    FUZZ_CHECK(screen->getGroups().size() == expectedGroups, "groups were merged or split");
}

void checkExpressRestore(const SavedExpressGame& read) {
    const SavedExpressGame game = restoredGame(read);
    const CutKey key{PieceGenerator::kExpress, game.options.pieceSize, game.options.pieceShape,
                     false, game.options.rotation};
    const std::set<int> cutIds = layOutCut(key);
    Holder<PieceGenerator> generator = startGenerator(PieceGenerator::kExpress);
    FUZZ_CHECK(generator->hasSavedGame(), "an accepted save game was not taken");
    FUZZ_CHECK(generator->isFinished(), "the generator did not put the save game back");

    const std::map<int, PieceGroup*> groupOf = checkEveryPieceInOneGroup(cutIds);
    FUZZ_CHECK(screen->getGroups().size() == cutIds.size(), "an express group was merged");
    checkStoredOptions(game.options);
    FUZZ_CHECK(screen->savedElapsedMs == game.elapsedMs, "the play time was not taken");
    const RestoreScreen::Hooks& hooks = screen->hooks;
    FUZZ_CHECK(hooks.hintsLeft == game.hintsLeft, "the hints left were not taken");
    FUZZ_CHECK(hooks.newPuzzle == 0, "a continued puzzle got a new start piece");
    for (const SavedExpressGroup& saved : game.groups) {
        if (cutIds.count(saved.piece.id)) {
            FUZZ_CHECK(groupOf.at(saved.piece.id)->getRotation() == saved.rotation,
                       "a piece is turned otherwise");
        }
    }
    const std::vector<int> placed = cutOnly(game.placedPieces, cutIds);
    FUZZ_CHECK(hooks.placed == placed, "the placed pieces differ");
    FUZZ_CHECK(hooks.dropped == placed, "the placed pieces were not dropped in their order");
    FUZZ_CHECK(hooks.row == cutOnly(game.rowPieces, cutIds), "the row differs");
}

// A refused save game: the generator of the mode it claims starts the puzzle new, with the
// options the dialogs set, whatever the file held.
void checkRefusedChangesNothing(std::string_view bytes) {
    const int mode = !bytes.empty() && bytes[0] == savegame::kExpressPlayMode
                         ? PieceGenerator::kExpress
                         : PieceGenerator::kClassic;
    screen->prepare(preparedOptions(), shared.savePath);
    Holder<PieceGenerator> generator = startGenerator(mode);
    FUZZ_CHECK(!generator->hasSavedGame(), "a refused save game was taken");
    FUZZ_CHECK(generator->isFinished(), "the generator did not start the puzzle new");
    PuzzleOptions expected = preparedOptions();
    setGridFromPieceSize(expected);
    const PuzzleOptions& options = screen->options;
    FUZZ_CHECK(std::tie(options.columns, options.rows, options.pieceSize, options.pieceShape,
                        options.rotation, options.extraBorder, options.extraBorderIndex,
                        options.decoys, options.backgroundIndex) ==
                   std::tie(expected.columns, expected.rows, expected.pieceSize,
                            expected.pieceShape, expected.rotation, expected.extraBorder,
                            expected.extraBorderIndex, expected.decoys, expected.backgroundIndex),
               "a refused save game changed the options");
    const RestoreScreen::Hooks& hooks = screen->hooks;
    FUZZ_CHECK(screen->savedElapsedMs == 0 && !hooks.showAll && !hooks.hintsLeft &&
                   hooks.placed.empty() && hooks.row.empty() && hooks.newPuzzle == 1,
               "a refused save game was partly put back");
}

template <typename Game, typename Write>
void checkWrittenBack(const Game& game, std::string_view bytes, Write write) {
    BinaryFile file;
    FUZZ_CHECK(write(file, shared.writtenPath, game), "an accepted save game could not be written");
    FUZZ_CHECK(readBytes(shared.writtenPath) == bytes,
               "an accepted save game is written differently");
    FUZZ_CHECK(saveGameSize(game) == static_cast<int>(bytes.size()),
               "the size worked out from the counts differs");
}

void checkHeader(const std::optional<SaveHeader>& header, int playMode,
                 const PuzzleOptions& options) {
    FUZZ_CHECK(header.has_value(), "the header read refused what the whole read accepted");
    FUZZ_CHECK(header->playMode == playMode && header->pieceSize == options.pieceSize &&
                   header->pieceShape == options.pieceShape,
               "the header read disagrees with the whole read");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    prepareFolders();
    const std::filesystem::path folder = platform::userFolder();
    shared.savePath = (folder / "continued.sav").string();
    shared.writtenPath = (folder / "written.sav").string();
    shared.restoredPath = (folder / "restored.sav").string();
    shared.cutPath = (folder / "cut.sav").string();
    shared.generatorDefinition = new ConfigNode(PieceGenerator::kDefinition, "PieceGenerator");
    screen = new RestoreScreen();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = asText(data, size);
    const std::string& path = shared.savePath;
    writeBytes(path, bytes);
    BinaryFile file;
    const std::optional<SavedClassicGame> classic = readClassicSaveGame(file, path);
    const std::optional<SavedExpressGame> express = readExpressSaveGame(file, path);
    const std::optional<SaveHeader> header = readSaveHeader(file, path);
    FUZZ_CHECK(!file.isOpen(), "a reader left the file open");
    FUZZ_CHECK(!(classic && express), "a save game read as both layouts");

    if (classic) {
        checkWrittenBack(*classic, bytes, writeClassicSaveGame);
        checkHeader(header, savegame::kClassicPlayMode, classic->options);
        checkClassicRestore(*classic);
    } else if (express) {
        checkWrittenBack(*express, bytes, writeExpressSaveGame);
        checkHeader(header, savegame::kExpressPlayMode, express->options);
        checkExpressRestore(*express);
    } else {
        FUZZ_CHECK(!header.has_value(), "the header read accepted what the whole read refused");
        checkRefusedChangesNothing(bytes);
    }
    screen->clear();
    return 0;
}
