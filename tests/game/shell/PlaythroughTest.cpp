// The whole game, played as a player plays it: through the real start-up, screens, play screens
// and shut-down, with nothing but host input events, in a user folder of the test's own.

#include "framework/core/config/ConfigDocument.h"
#include "framework/core/files/FileSystem.h"
#include "framework/core/players/PlayerManager.h"
#include "framework/widgets/controls/Button.h"
#include "framework/widgets/text/Label.h"
#include "game/data/GameDefinitions.h"
#include "game/data/VantryPlayer.h"
#include "game/jigsaw/dialogs/DialogLookup.h"
#include "game/jigsaw/play/PuzzleScreen.h"
#include "game/jigsaw/play/classic/ClassicPuzzleScreen.h"
#include "game/jigsaw/play/express/ExpressPuzzleScreen.h"
#include "game/jigsaw/savegame/BinaryFile.h"
#include "game/jigsaw/savegame/ClassicSaveGame.h"
#include "game/jigsaw/savegame/ExpressSaveGame.h"
#include "game/jigsaw/widgets/ArrowHelp.h"
#include "game/jigsaw/widgets/GameMenu.h"
#include "game/jigsaw/widgets/Tray.h"
#include "game/shell/buttons/PuzzleThumbButton.h"
#include "game/shell/buttons/StateButton.h"
#include "game/shell/dialogs/puzzles/DialogPuzzleSelect.h"
#include "game/shell/dialogs/puzzles/DialogPuzzleSelectCollection.h"
#include "game/shell/dialogs/puzzles/PlayScreens.h"
#include "game/shell/dialogs/puzzles/PuzzleConfigDialog.h"
#include "game/shell/screens/ChallengeScreen.h"
#include "game/shell/screens/CollectionScreen.h"
#include "game/shell/screens/TitleScreen.h"
#include "platform/files/RegistryStore.h"
#include "tests/game/shell/GameDriver.h"
#include "tests/support/ManualClock.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>

namespace {

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Point& point) {
    return out << "(" << point.x << ", " << point.y << ")";
}

// A drag from a press to a release takes this many moves with the button held, a frame after
// every few of them: more than the classic table needs to tell a drag from a click.
constexpr int kDragMoves = 9;
constexpr int kMovesPerFrame = 3;

class PlaythroughTest : public testing::Test {
protected:
    static PlayerProgress& progress() {
        auto* player = static_cast<VantryPlayer*>(PlayerManager::get()->getCurrentPlayer());
        return *player->getProgress();
    }

    // Presses at `from`, moves with the button held to `to` and lets go there, a frame after
    // every few moves as a hand takes its time.
    void drag(Point from, Point to) {
        GameDriver::moveTo(from.x, from.y);
        GameDriver::press(from.x, from.y);
        game.deliver();
        game.pass();
        for (int move = 1; move <= kDragMoves; ++move) {
            GameDriver::moveTo(from.x + (to.x - from.x) * move / kDragMoves,
                               from.y + (to.y - from.y) * move / kDragMoves, true);
            game.deliver();
            if (move % kMovesPerFrame == 0) {
                game.pass();
            }
        }
        GameDriver::release(to.x, to.y);
        game.deliver();
        game.pass();
    }

    // Whether the point lies on something drawn over the table: the menu bar, a drawer's
    // handle in its corner, or a dialog or help shown on the screen.
    static bool coveredAt(const PuzzleScreen& screen, Point point) {
        constexpr int kCorner = 70;
        const int top = screen.getTopLimit();
        if (point.x < 2 || point.x > 797 || point.y < top + 2 || point.y > 597) {
            return true;
        }
        const bool left = point.x < kCorner;
        const bool right = point.x > 800 - kCorner;
        const bool upper = point.y < top + kCorner;
        const bool lower = point.y > 600 - kCorner;
        if ((left || right) && (upper || lower)) {
            return true;
        }
        for (const Holder<GameNode>& shown : screen.addedComponents()) {
            if (!isKindOf<Sprite>(shown.get()) || !shown->isVisible() ||
                shown.get() == screen.getGameMenu()) {
                continue;
            }
            const auto& sprite = static_cast<const Sprite&>(*shown);
            const int x = sprite.getAbsoluteX();
            const int y = sprite.getAbsoluteY();
            if (point.x >= x && point.x < x + sprite.getWidth() && point.y >= y &&
                point.y < y + sprite.getHeight()) {
                return true;
            }
        }
        return false;
    }

    // A point where the player can take `piece` of `group`: a visible pixel of it that no other
    // group on the table lies over, and nothing else covers.
    static std::optional<Point> pressPoint(PuzzleScreen& screen, PieceGroup& group, Piece& piece) {
        const GameNode* table = screen.getTableLayer();
        std::vector<PieceGroup*> above;
        bool after = false;
        for (GameNode* child = table->getFirstChild(); child; child = child->getNextSibling()) {
            if (child == &group) {
                after = true;
            } else if (after && isKindOf<PieceGroup>(child) && child->isVisible()) {
                above.push_back(static_cast<PieceGroup*>(child));
            }
        }
        const Rect cell = piece.rotatedCellRect();
        for (int dy = cell.h / 2; dy < cell.h; dy += 5) {
            for (int dx = cell.w / 2; dx < cell.w; dx += 5) {
                for (const Point offset : {Point{dx, dy}, Point{cell.w - dx, cell.h - dy},
                                           Point{dx, cell.h - dy}, Point{cell.w - dx, dy}}) {
                    const Point point{piece.getAbsoluteX() + cell.x + offset.x,
                                      piece.getAbsoluteY() + cell.y + offset.y};
                    if (!piece.hitTestPixel(point.x, point.y) || coveredAt(screen, point) ||
                        std::any_of(above.begin(), above.end(), [&](PieceGroup* other) {
                            return other->hitTest(point.x, point.y);
                        })) {
                        continue;
                    }
                    return point;
                }
            }
        }
        return std::nullopt;
    }

    // Waits until nothing on the table moves any more, or the puzzle is done.
    void settle(PuzzleScreen& screen) {
        constexpr int kSettleFrames = 50;
        for (int frame = 0; frame < kSettleFrames; ++frame) {
            if (screen.isIdle() || screen.isCompleted()) {
                return;
            }
            game.skip(GameDriver::kBulkFrameMs);
        }
        FAIL() << "the table never comes to rest";
    }

    // The drawers' help bubbles pop up now and then over the table; a click on one closes it.
    void closeHelps(PuzzleScreen& screen) {
        std::vector<ArrowHelp*> shown;
        for (const Holder<GameNode>& component : screen.addedComponents()) {
            ArrowHelp* help = asArrowHelp(component.get());
            if (help && help->isShown()) {
                shown.push_back(help);
            }
        }
        for (ArrowHelp* help : shown) {
            GameDriver::click(help->getAbsoluteX() + help->getWidth() / 2,
                              help->getAbsoluteY() + help->getHeight() / 2);
            ASSERT_TRUE(game.waitGone(help->getName().c_str()));
        }
    }

    // Takes the group holding `piece` and drags it so that the piece comes to lie at `target`
    // on the screen.
    void dragPieceTo(PuzzleScreen& screen, Piece& piece, Point target) {
        ASSERT_NO_FATAL_FAILURE(closeHelps(screen));
        auto* group = static_cast<PieceGroup*>(piece.getParent());
        ASSERT_TRUE(isKindOf<PieceGroup>(group));
        const std::optional<Point> from = pressPoint(screen, *group, piece);
        ASSERT_TRUE(from) << "piece " << piece.getId() << " cannot be taken at "
                          << piece.getAbsoluteX() << ", " << piece.getAbsoluteY();
        drag(*from, {from->x + target.x - piece.getAbsoluteX(),
                     from->y + target.y - piece.getAbsoluteY()});
        settle(screen);
    }

    // Every piece of the puzzle that is not a decoy, by number.
    static std::map<int, Piece*> piecesOf(const PuzzleScreen& screen) {
        std::map<int, Piece*> pieces;
        for (const Holder<PieceGroup>& group : screen.getGroups()) {
            for (const Holder<Piece>& piece : group->getPieces()) {
                if (!piece->isDecoy()) {
                    pieces[piece->getId()] = piece.get();
                }
            }
        }
        return pieces;
    }

    // The cells of the whole picture, in the pieces' home coordinates.
    static Rect pictureCells(const std::map<int, Piece*>& pieces) {
        int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
        for (const auto& [id, piece] : pieces) {
            const Rect cell = piece->getCellRect();
            left = std::min(left, piece->getHomeX() + cell.x);
            top = std::min(top, piece->getHomeY() + cell.y);
            right = std::max(right, piece->getHomeX() + cell.x + cell.w);
            bottom = std::max(bottom, piece->getHomeY() + cell.y + cell.h);
        }
        return {left, top, right - left, bottom - top};
    }

    static Rect cellOnScreen(Piece& piece) {
        const Rect cell = piece.rotatedCellRect();
        return {piece.getAbsoluteX() + cell.x, piece.getAbsoluteY() + cell.y, cell.w, cell.h};
    }

    static bool overlaps(const Rect& a, const Rect& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    }

    // The places where pieces wait out of the picture's way: rows of fanned cells above it,
    // each cell showing a strip of itself beside the next.
    std::vector<Point> parkingPlaces(const PuzzleScreen& screen, const Rect& picture,
                                     const Rect& cell) const {
        constexpr int kFanStep = 24;
        constexpr int kRowStep = 40;
        constexpr int kClear = 75;
        std::vector<Point> places;
        for (int y = screen.getTopLimit() + 8; y + cell.h <= picture.y - 2; y += kRowStep) {
            for (int x = kClear; x + cell.w <= 800 - kClear; x += kFanStep) {
                places.push_back({x, y});
            }
        }
        return places;
    }

    // Drags the group of `piece` so that its cell comes to lie at `place`.
    void parkPiece(PuzzleScreen& screen, Piece& piece, Point place) {
        const Rect cell = piece.rotatedCellRect();
        ASSERT_NO_FATAL_FAILURE(dragPieceTo(screen, piece, {place.x - cell.x, place.y - cell.y}));
    }

    // Solves a classic puzzle as a player does on a crowded table: first clears the place of
    // the picture, parking the pieces that lie on it above it, then lays the first piece and
    // every other piece beside a neighbour already laid, where its place in the picture puts
    // it, until one group holds them all. A piece that others cover waits until they are
    // gone, or the one on top of it is parked.
    //
    // Stops once `layLimit` pieces are laid. A puzzle taken up again goes on from the pieces
    // joined to the first one where they lie.
    void solveClassicPuzzle(ClassicPuzzleScreen& screen, std::size_t layLimit = SIZE_MAX) {
        const std::map<int, Piece*> pieces = piecesOf(screen);
        ASSERT_FALSE(pieces.empty());
        const Rect cells = pictureCells(pieces);
        Piece& first = *pieces.begin()->second;
        auto* begun = static_cast<PieceGroup*>(first.getParent());
        const bool goingOn = begun->getPieces().size() > 1;
        // The picture at the bottom of the table, in the middle.
        const Point origin =
            goingOn ? Point{first.getAbsoluteX() - first.getHomeX(),
                            first.getAbsoluteY() - first.getHomeY()}
                    : Point{(800 - cells.w) / 2 - cells.x, 600 - 4 - cells.h - cells.y};
        keep_ = goingOn ? begun : nullptr;
        constexpr int kMargin = 15;
        const Rect picture{origin.x + cells.x - kMargin, origin.y + cells.y - kMargin,
                           cells.w + 2 * kMargin, cells.h + 2 * kMargin};
        const std::vector<Point> places =
            parkingPlaces(screen, picture, pieces.begin()->second->getCellRect());
        ASSERT_GE(places.size(), pieces.size()) << "no room above the picture";
        std::size_t nextPlace = 0;
        int moves = 0;
        const int moveLimit = static_cast<int>(pieces.size()) * 4;

        // First the band where the pieces will wait is emptied onto the picture's place, then
        // that place into the band.
        const Rect band{0, screen.getTopLimit(), 800, picture.y - screen.getTopLimit()};
        std::vector<Point> spread;
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 5; ++column) {
                spread.push_back({picture.x + 20 + column * (picture.w - 160) / 4,
                                  picture.y + 20 + row * (picture.h - 140) / 2});
            }
        }
        std::size_t nextSpread = 0;
        ASSERT_NO_FATAL_FAILURE(clearArea(screen, band, spread, nextSpread, moves, moveLimit));
        ASSERT_NO_FATAL_FAILURE(clearArea(screen, picture, places, nextPlace, moves, moveLimit));

        std::set<int> laid;
        if (goingOn) {
            for (const Holder<Piece>& piece : begun->getPieces()) {
                laid.insert(piece->getId());
            }
        } else {
            ASSERT_NO_FATAL_FAILURE(dragPieceTo(
                screen, first, {origin.x + first.getHomeX(), origin.y + first.getHomeY()}));
            laid.insert(first.getId());
        }
        while (laid.size() < std::min(layLimit, pieces.size()) && !screen.isCompleted()) {
            ASSERT_LT(++moves, moveLimit);
            Piece* next = nullptr;
            Piece* covered = nullptr;
            for (const auto& [id, piece] : pieces) {
                if (laid.contains(id)) {
                    continue;
                }
                const PieceNeighbours& n = piece->getNeighbours();
                const std::array<int, 4> around{n.top, n.left, n.bottom, n.right};
                if (std::none_of(around.begin(), around.end(),
                                 [&](int neighbour) { return laid.contains(neighbour); })) {
                    continue;
                }
                auto* group = static_cast<PieceGroup*>(piece->getParent());
                if (pressPoint(screen, *group, *piece)) {
                    next = piece;
                    break;
                }
                covered = covered ? covered : piece;
            }
            if (next) {
                ASSERT_NO_FATAL_FAILURE(
                    dragPieceTo(screen, *next,
                                {first.getAbsoluteX() + next->getHomeX() - first.getHomeX(),
                                 first.getAbsoluteY() + next->getHomeY() - first.getHomeY()}));
                laid.insert(next->getId());
                if (!screen.isCompleted()) {
                    EXPECT_EQ(next->getParent(), first.getParent())
                        << "piece " << next->getId() << " did not join the picture";
                }
                continue;
            }
            ASSERT_NE(covered, nullptr) << "no piece borders the laid ones";
            Piece* top = topmostOver(screen, *covered);
            ASSERT_NE(top, nullptr) << "piece " << covered->getId() << " is out of reach";
            ASSERT_NO_FATAL_FAILURE(parkPiece(screen, *top, places[nextPlace++ % places.size()]));
        }
    }

    // Moves every piece whose cell lies in `area` to the next of `places`, always the one on top
    // first, so that each can be taken.
    void clearArea(PuzzleScreen& screen, const Rect& area, const std::vector<Point>& places,
                   std::size_t& next, int& moves, int moveLimit) {
        while (Piece* piece = topmostIn(screen, area)) {
            ASSERT_LT(++moves, moveLimit);
            ASSERT_NO_FATAL_FAILURE(parkPiece(screen, *piece, places[next++ % places.size()]));
        }
    }

    // The piece nearest the top of the table whose cell lies in `area`.
    Piece* topmostIn(PuzzleScreen& screen, const Rect& area) const {
        Piece* found = nullptr;
        for (GameNode* child = screen.getTableLayer()->getFirstChild(); child;
             child = child->getNextSibling()) {
            if (!isKindOf<PieceGroup>(child)) {
                continue;
            }
            if (child == keep_) {
                continue;
            }
            for (const Holder<Piece>& piece : static_cast<PieceGroup*>(child)->getPieces()) {
                if (!piece->isDecoy() && overlaps(cellOnScreen(*piece), area)) {
                    found = piece.get();
                }
            }
        }
        return found;
    }

    // The piece nearest the top of the table whose cell lies over `covered`'s and that the
    // player can take.
    Piece* topmostOver(PuzzleScreen& screen, Piece& covered) {
        const Rect cell = cellOnScreen(covered);
        Piece* found = nullptr;
        for (GameNode* child = screen.getTableLayer()->getFirstChild(); child;
             child = child->getNextSibling()) {
            if (!isKindOf<PieceGroup>(child) || child == covered.getParent()) {
                continue;
            }
            auto* group = static_cast<PieceGroup*>(child);
            for (const Holder<Piece>& piece : group->getPieces()) {
                if (overlaps(cellOnScreen(*piece), cell) && pressPoint(screen, *group, *piece)) {
                    found = piece.get();
                }
            }
        }
        return found;
    }

    // Where `piece` locks on the express board, on the screen.
    static Point boardPlace(const PuzzleScreen& screen, const Piece& piece) {
        return {screen.getBackgroundX() + screen.boardOffsetX + piece.getHomeX(),
                screen.getTopLimit() + screen.boardOffsetY + piece.getHomeY()};
    }

    // A press held long enough for the express row to tell a drag from a click, a move to
    // `to` and a release there.
    void longDrag(Point from, Point to) {
        constexpr int kHoldMs = 300;
        GameDriver::moveTo(from.x, from.y);
        GameDriver::press(from.x, from.y);
        game.skip(kHoldMs);
        for (int move = 1; move <= kDragMoves; ++move) {
            GameDriver::moveTo(from.x + (to.x - from.x) * move / kDragMoves,
                               from.y + (to.y - from.y) * move / kDragMoves, true);
            game.deliver();
        }
        GameDriver::release(to.x, to.y);
        game.skip(GameDriver::kBulkFrameMs);
    }

    // Drags the row piece `id` (the hinted one when there is one) onto its place on the board
    // and waits for the row to fill again.
    void placeRowPiece(ExpressPuzzleScreen& screen, int id) {
        const std::map<int, Piece*> pieces = piecesOf(screen);
        Piece& piece = *pieces.at(id);
        auto* group = static_cast<PieceGroup*>(piece.getParent());
        const std::optional<Point> from = pressPoint(screen, *group, piece);
        ASSERT_TRUE(from) << "row piece " << id << " cannot be taken";
        const Point place = boardPlace(screen, piece);
        longDrag(*from, {from->x + place.x - piece.getAbsoluteX(),
                         from->y + place.y - piece.getAbsoluteY()});
        ASSERT_NO_FATAL_FAILURE(settle(screen));
        EXPECT_TRUE(group->isPlaced()) << "row piece " << id << " did not lock on the board";
    }

    // Places row pieces, the hinted one first, until `count` pieces are on the board or the
    // puzzle is done.
    void placeExpressPieces(ExpressPuzzleScreen& screen, std::size_t count) {
        const std::size_t limit = piecesOf(screen).size() * 2;
        for (std::size_t move = 0; screen.getPlacedPieces().size() < count && !screen.isCompleted();
             ++move) {
            ASSERT_LT(move, limit);
            ASSERT_FALSE(screen.getRowPieces().empty()) << "the row ran dry";
            const int hinted = screen.getHints().target();
            ASSERT_NO_FATAL_FAILURE(
                placeRowPiece(screen, hinted >= 0 ? hinted : screen.getRowPieces().front()));
        }
    }

    // Where each piece locked on the express board lies on the screen.
    static std::map<int, Point> boardPieces(const ExpressPuzzleScreen& screen) {
        std::map<int, Point> placed;
        const std::map<int, Piece*> pieces = piecesOf(screen);
        for (int id : screen.getPlacedPieces()) {
            placed[id] = {pieces.at(id)->getAbsoluteX(), pieces.at(id)->getAbsoluteY()};
        }
        return placed;
    }

    // Where each piece joined to the first one lies on the screen.
    static std::map<int, Point> laidPieces(const ClassicPuzzleScreen& screen) {
        std::map<int, Point> laid;
        const std::map<int, Piece*> pieces = piecesOf(screen);
        for (const Holder<Piece>& piece :
             static_cast<PieceGroup*>(pieces.begin()->second->getParent())->getPieces()) {
            laid[piece->getId()] = {piece->getAbsoluteX(), piece->getAbsoluteY()};
        }
        return laid;
    }

    // From the first start to the challenge's first puzzle solved and its category shown again.
    void playFirstPuzzle() {
        ASSERT_EQ(game.start(), StartUpResult::kReady);
        ASSERT_NO_FATAL_FAILURE(game.reachTitleScreen());
        ASSERT_NO_FATAL_FAILURE(game.makePlayer("Tess", true));
        auto* title = static_cast<TitleScreen*>(game.screen(GameApplication::kTitleScreen));
        EXPECT_EQ(findComponentOf<Label>(*title, TitleScreen::kWelcomeLabel)->getText(),
                  u"Welcome, Tess!");

        game.clickOn(title->findComponent(TitleScreen::kChallengeButton));
        challenge = static_cast<ChallengeScreen*>(game.screen(ChallengeScreen::kName));
        ASSERT_TRUE(game.skipUntil([&] { return game.current() == challenge; }, 100));
        ASSERT_TRUE(game.waitFor(ChallengeScreen::kFirstVisitHelp, "OK_BUTTON"));
        game.skip(500);
        game.clickOn(game.part(ChallengeScreen::kFirstVisitHelp, "OK_BUTTON"));
        ASSERT_TRUE(game.skipUntil([&] { return challenge->isReady(); }, 100));
        ASSERT_TRUE(game.waitGone(ChallengeScreen::kFirstVisitHelp));

        game.clickOn(challenge->tileOfCategory(0));
        selection = challenge->getSelectDialog();
        ASSERT_TRUE(game.skipUntil([&] { return selection->isActive(); }, 50));
        game.clickOn(selection->getThumbnails().at(0).get());

        classic = asClassicPuzzleScreen(game.screen(GameApplication::kClassicScreen));
        ASSERT_NE(classic, nullptr);
        ASSERT_TRUE(game.skipUntil([&] { return game.current() == classic; }, 1000));
        ASSERT_TRUE(game.waitFor(PuzzleScreen::kStartDialog, PuzzleScreen::kOkButton));
        game.skip(500);
        game.clickOn(game.part(PuzzleScreen::kStartDialog, PuzzleScreen::kOkButton));
        ASSERT_NO_FATAL_FAILURE(settle(*classic));
        ASSERT_NO_FATAL_FAILURE(solveClassicPuzzle(*classic));
        ASSERT_TRUE(classic->isCompleted());

        // The pieces fade over the picture and the finished dialog shows the time taken.
        ASSERT_TRUE(game.skipUntil(
            [&] { return game.part(PuzzleScreen::kFinishedDialog, PuzzleScreen::kOkButton); },
            200));
        auto* time =
            findComponentOf<Label>(*asDialog(classic->getComponent(PuzzleScreen::kFinishedDialog)),
                                   PuzzleScreen::kFinishedText);
        ASSERT_NE(time, nullptr);
        EXPECT_FALSE(time->getText().empty());
        EXPECT_TRUE(progress().puzzlesFinished[0]);
        EXPECT_EQ(progress().lastChallengePuzzlePlayed, 0);
        game.skip(1000);
        game.clickOn(game.part(PuzzleScreen::kFinishedDialog, PuzzleScreen::kOkButton));

        // Back on the challenge screen, the category's puzzles again, the first marked finished
        // and the next one open.
        ASSERT_TRUE(game.skipUntil(
            [&] { return game.current() == challenge && challenge->isReady(); }, 200));
        ASSERT_TRUE(game.skipUntil([&] { return selection->isActive(); }, 100));
        const auto& thumbnails = selection->getThumbnails();
        EXPECT_NE(thumbnails.at(0)->findOverlay("finished"), nullptr);
        EXPECT_TRUE(thumbnails.at(1)->isButtonEnabled());
        EXPECT_EQ(thumbnails.at(1)->findOverlay("finished"), nullptr);
        EXPECT_FALSE(progress().puzzlesFinished[1]);
    }

    ChallengeScreen* challenge = nullptr;
    DialogPuzzleSelect* selection = nullptr;
    ClassicPuzzleScreen* classic = nullptr;
    // Every file the game left in the user folder reads back whole through the game's own
    // reader of its kind; anything else (a temporary file never renamed into place) is torn.
    void expectUserFilesReadBack() const {
        int read = 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(scratch.path())) {
            if (!entry.is_regular_file()) {
                continue;
            }
            // A scrambled file is read under its plain name.
            std::filesystem::path path = entry.path();
            const bool scrambled = path.extension() == kScrambledSuffix;
            if (scrambled) {
                path.replace_extension();
            }
            const std::string name = path.filename().string();
            const std::string extension = path.extension().string();
            SCOPED_TRACE(path.string());
            ++read;
            if (extension == ".lock") {
                --read; // the running game's own lock
            } else if (extension == ".plrs" || extension == ".plr" || extension == ".xml") {
                Holder<ConfigDocument> document(new ConfigDocument());
                document->setAccessMode(scrambled ? kModeScrambledFile : kModePlainFile);
                document->loadFile(path.string());
                EXPECT_TRUE(document->loadedCleanly());
                EXPECT_NE(document->childCount(), 0u);
            } else if (name == "registry.dat") {
                std::ifstream in(path, std::ios::binary);
                const std::string bytes{std::istreambuf_iterator<char>(in), {}};
                EXPECT_TRUE(platform::parseRegistryFile(bytes).has_value());
            } else if (extension == ".sav") {
                BinaryFile classicFile;
                BinaryFile expressFile;
                EXPECT_TRUE(readClassicSaveGame(classicFile, path.string()) ||
                            readExpressSaveGame(expressFile, path.string()));
            } else {
                ADD_FAILURE() << "a file the game has no reader for";
            }
        }
        EXPECT_GE(read, 4) << "the players, the player, the usage data and the settings";
    }

    // The laid group that the solver leaves where it lies.
    const PieceGroup* keep_ = nullptr;
    ManualClock clock;
    ScratchFolder scratch;
    GameDriver game{clock};
};

TEST_F(PlaythroughTest, TheWholeGame) {
    ASSERT_NO_FATAL_FAILURE(playFirstPuzzle());
    const auto& thumbnails = selection->getThumbnails();

    // The next puzzle, half laid, and the window closed.
    game.clickOn(thumbnails.at(1).get());
    ASSERT_TRUE(game.skipUntil([&] { return game.current() == classic; }, 1000));
    ASSERT_TRUE(game.waitFor(PuzzleScreen::kStartDialog, PuzzleScreen::kOkButton));
    game.skip(500);
    game.clickOn(game.part(PuzzleScreen::kStartDialog, PuzzleScreen::kOkButton));
    ASSERT_NO_FATAL_FAILURE(settle(*classic));
    const Puzzle* second = classic->puzzle;
    ASSERT_EQ(second, findChallenge()->categories[0]->puzzles[1].get());
    ASSERT_NO_FATAL_FAILURE(solveClassicPuzzle(*classic, piecesOf(*classic).size() / 2));
    const std::map<int, Point> laid = laidPieces(*classic);
    ASSERT_GE(laid.size(), piecesOf(*classic).size() / 2);

    GameDriver::closeWindow();
    ASSERT_TRUE(game.runUntil([&] { return game.quitPosted(); }, 100));
    game.stop();

    // Everything started afresh in the same user folder: the title screen offers to go on.
    ASSERT_EQ(game.start(), StartUpResult::kReady);
    ASSERT_NO_FATAL_FAILURE(game.reachTitleScreen());
    EXPECT_TRUE(playscreens::saveGameExists(*findChallenge()->categories[0]->puzzles[1]));
    ASSERT_TRUE(game.waitFor(TitleScreen::kBookmarkQuestion, "DIALOG_YES_BUTTON", 300));
    game.skip(1000);
    game.clickOn(game.part(TitleScreen::kBookmarkQuestion, "DIALOG_YES_BUTTON"));
    classic = asClassicPuzzleScreen(game.screen(GameApplication::kClassicScreen));
    ASSERT_NE(classic, nullptr);
    ASSERT_TRUE(game.skipUntil([&] { return game.current() == classic; }, 1000));
    EXPECT_EQ(classic->puzzle, findChallenge()->categories[0]->puzzles[1].get());
    ASSERT_TRUE(game.waitFor(PuzzleScreen::kStartDialog, PuzzleScreen::kOkButton));
    game.skip(500);
    game.clickOn(game.part(PuzzleScreen::kStartDialog, PuzzleScreen::kOkButton));
    ASSERT_TRUE(game.waitGone(PuzzleScreen::kStartDialog));
    ASSERT_NO_FATAL_FAILURE(settle(*classic));
    EXPECT_EQ(laidPieces(*classic), laid) << "the laid pieces are where they were";

    ASSERT_NO_FATAL_FAILURE(solveClassicPuzzle(*classic));
    ASSERT_TRUE(classic->isCompleted());
    ASSERT_TRUE(game.skipUntil(
        [&] { return game.part(PuzzleScreen::kFinishedDialog, PuzzleScreen::kOkButton); }, 200));
    EXPECT_TRUE(progress().puzzlesFinished[1]);
    game.skip(1000);
    game.clickOn(game.part(PuzzleScreen::kFinishedDialog, PuzzleScreen::kOkButton));
    challenge = static_cast<ChallengeScreen*>(game.screen(ChallengeScreen::kName));
    ASSERT_TRUE(
        game.skipUntil([&] { return game.current() == challenge && challenge->isReady(); }, 200));

    // Back on the title screen, the hidden word opens everything, express play too; the
    // collection's first puzzle set to express in its options.
    selection = challenge->getSelectDialog();
    ASSERT_TRUE(game.skipUntil([&] { return selection->isActive(); }, 100));
    EXPECT_TRUE(progress().puzzlesFinished[1]);
    game.clickOn(selection->findComponent(PuzzleSelectDialog::kOkButton));
    ASSERT_TRUE(game.waitGone(selection->getName().c_str()));
    game.clickOn(challenge->getBackButton());
    auto* title = static_cast<TitleScreen*>(game.screen(GameApplication::kTitleScreen));
    ASSERT_TRUE(game.skipUntil([&] { return game.current() == title; }, 100));
    // The question answered at the start finishes sliding away first.
    ASSERT_TRUE(game.waitGone(TitleScreen::kBookmarkQuestion, 50));
    game.keys("traybloom");
    auto* collectionButton =
        static_cast<Button*>(title->findComponent(TitleScreen::kCollectionButton));
    ASSERT_TRUE(game.skipUntil([&] { return collectionButton->isButtonEnabled(); }, 20));
    EXPECT_TRUE(progress().allLevelsUnlocked);
    game.clickOn(collectionButton);
    auto* collection = static_cast<CollectionScreen*>(game.screen(CollectionScreen::kName));
    ASSERT_TRUE(game.skipUntil([&] { return game.current() == collection; }, 100));
    ASSERT_TRUE(game.waitFor(CollectionScreen::kFirstVisitHelp, "OK_BUTTON"));
    game.skip(500);
    game.clickOn(game.part(CollectionScreen::kFirstVisitHelp, "OK_BUTTON"));
    ASSERT_TRUE(game.waitGone(CollectionScreen::kFirstVisitHelp));
    ASSERT_TRUE(game.skipUntil([&] { return collection->isReady(); }, 100));
    game.clickOn(collection->tileOfGroup(0));
    DialogPuzzleSelectCollection* collectionSelection = collection->getSelectDialog();
    ASSERT_TRUE(game.skipUntil([&] { return collectionSelection->isActive(); }, 50));
    game.clickOn(collectionSelection->getThumbnails().at(0).get());
    const char* options = PuzzleConfigDialog::kDefinition;
    ASSERT_TRUE(game.waitFor(options, PuzzleConfigDialog::kStartButton));
    game.skip(1000);
    game.clickOn(game.part(options, PuzzleConfigDialog::kExpressStyle));
    game.clickOn(game.part(options, PuzzleConfigDialog::kStartButton));

    auto* express = asExpressPuzzleScreen(game.screen(GameApplication::kExpressScreen));
    ASSERT_NE(express, nullptr);
    ASSERT_TRUE(game.skipUntil([&] { return game.current() == express; }, 1000));
    ASSERT_TRUE(game.waitFor(PuzzleScreen::kStartDialog, PuzzleScreen::kOkButton));
    game.skip(500);
    game.clickOn(game.part(PuzzleScreen::kStartDialog, PuzzleScreen::kOkButton));
    ASSERT_TRUE(game.waitGone(PuzzleScreen::kStartDialog));
    ASSERT_NO_FATAL_FAILURE(settle(*express));
    const std::size_t expressPieces = piecesOf(*express).size();
    ASSERT_NO_FATAL_FAILURE(placeExpressPieces(*express, expressPieces / 2));
    const std::map<int, Point> onBoard = boardPieces(*express);
    const std::vector<int> placedOrder = express->getPlacedPieces();

    // Closed, started again, and taken up from the title screen's question.
    GameDriver::closeWindow();
    ASSERT_TRUE(game.runUntil([&] { return game.quitPosted(); }, 100));
    game.stop();
    ASSERT_EQ(game.start(), StartUpResult::kReady);
    ASSERT_NO_FATAL_FAILURE(game.reachTitleScreen());
    ASSERT_TRUE(game.waitFor(TitleScreen::kBookmarkQuestion, "DIALOG_YES_BUTTON", 300));
    game.skip(1000);
    game.clickOn(game.part(TitleScreen::kBookmarkQuestion, "DIALOG_YES_BUTTON"));
    express = asExpressPuzzleScreen(game.screen(GameApplication::kExpressScreen));
    ASSERT_NE(express, nullptr);
    ASSERT_TRUE(game.skipUntil([&] { return game.current() == express; }, 1000));
    ASSERT_TRUE(game.waitFor(PuzzleScreen::kStartDialog, PuzzleScreen::kOkButton));
    game.skip(500);
    game.clickOn(game.part(PuzzleScreen::kStartDialog, PuzzleScreen::kOkButton));
    ASSERT_TRUE(game.waitGone(PuzzleScreen::kStartDialog));
    ASSERT_NO_FATAL_FAILURE(settle(*express));
    EXPECT_EQ(express->getPlacedPieces(), placedOrder);
    EXPECT_EQ(boardPieces(*express), onBoard) << "the placed pieces are where they were";

    // A hint shows where a row piece goes; that piece first, then the rest.
    GameNode* hint = express->getGameMenu()->findComponent(ExpressPuzzleScreen::kHintButton);
    ASSERT_NE(hint, nullptr);
    const int hintsBefore = express->getHints().left();
    game.clickOn(hint);
    ASSERT_TRUE(game.skipUntil([&] { return express->getHints().showing(); }, 20));
    EXPECT_EQ(express->getHints().left(), hintsBefore - 1);
    EXPECT_NE(express->getHintSprite(), nullptr);
    ASSERT_NO_FATAL_FAILURE(placeExpressPieces(*express, expressPieces));
    ASSERT_TRUE(express->isCompleted());
    ASSERT_TRUE(game.skipUntil(
        [&] { return game.part(PuzzleScreen::kFinishedDialog, PuzzleScreen::kOkButton); }, 200));
    game.skip(1000);
    game.clickOn(game.part(PuzzleScreen::kFinishedDialog, PuzzleScreen::kOkButton));
    collection = static_cast<CollectionScreen*>(game.screen(CollectionScreen::kName));
    ASSERT_TRUE(game.skipUntil([&] { return game.current() == collection; }, 200));
    EXPECT_EQ(progress().numCollectionPuzzlePlayed[0], 1);

    // Closed once more: everything it wrote reads back, the progress too.
    GameDriver::closeWindow();
    ASSERT_TRUE(game.runUntil([&] { return game.quitPosted(); }, 100));
    game.stop();
    ASSERT_EQ(game.start(), StartUpResult::kReady);
    ASSERT_NO_FATAL_FAILURE(game.reachTitleScreen());
    expectUserFilesReadBack();
    EXPECT_TRUE(progress().puzzlesFinished[0]);
    EXPECT_TRUE(progress().puzzlesFinished[1]);
    EXPECT_EQ(progress().numCollectionPuzzlePlayed[0], 1);
    EXPECT_FALSE(playscreens::saveGameExists(*findCollection()->collectionGroups[0]->puzzles[0]));
}

} // namespace
