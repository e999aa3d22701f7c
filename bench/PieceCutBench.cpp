// The piece cut of a 108-piece puzzle of the largest shipped picture: the cut lines, each
// piece's outline, shape, bevel masks and image, its group, and each piece in its four turns.
// The game spreads the cut over frames, four pieces a frame; "PieceCut/Frame" is one frame's
// share and "PieceCut/Whole" the whole cut. The other cases take the whole cut apart.

#include "framework/core/objects/Holder.h"
#include "framework/graphics/images/ImageDecoder.h"
#include "framework/graphics/pixels/PixelBuffer.h"
#include "game/jigsaw/pieces/CutLines.h"
#include "game/jigsaw/pieces/PieceCutter.h"
#include "game/jigsaw/pieces/PieceGroup.h"
#include "game/jigsaw/pieces/PieceRules.h"
#include "platform/files/Paths.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int kSeed = 1700000000;
constexpr int kPiecesPerFrame = 4;
constexpr int kPieces = 108; // the 12 x 9 grid of piece size 1

struct Picture {
    Holder<MemoryBuffer32> image;
    std::string name;
};

// Every picture of data/media/puzzles decoded as the game decodes it; the largest wins, and
// of pictures equally large the one with the most detail (the largest file).
const Picture& largestPicture() {
    static const Picture picture = [] {
        Picture best;
        long long bestArea = 0;
        std::uintmax_t bestBytes = 0;
#ifdef JIGSAW_SOURCE_DATA_DIR
        platform::setDataFolderFallback(JIGSAW_SOURCE_DATA_DIR);
#endif
        const auto folder = platform::dataFolder() / "media" / "puzzles";
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (name.find("_mask") != std::string::npos) {
                continue;
            }
            std::ifstream file(entry.path(), std::ios::binary);
            const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
            Holder<MemoryBuffer32> image(loadPngImage(bytes.data(), bytes.size()));
            if (!image) {
                image = loadJpegImage(bytes.data(), bytes.size());
            }
            if (!image) {
                continue;
            }
            const long long area = static_cast<long long>(image->getWidth()) * image->getHeight();
            if (area > bestArea || (area == bestArea && bytes.size() > bestBytes)) {
                best = {image, name};
                bestArea = area;
                bestBytes = bytes.size();
            }
        }
        return best;
    }();
    return picture;
}

PuzzleOptions largestGrid() {
    PuzzleOptions options;
    options.pieceSize = 1;
    options.pieceShape = kShapeKnob;
    options.seed = kSeed;
    setGridFromPieceSize(options);
    return options;
}

// The lines of the 108-piece grid for the picture.
void buildLines(CutLines& lines, const MemoryBuffer32& picture) {
    PuzzleOptions options = largestGrid();
    platform::RandomGenerator random;
    lines.build(picture.getWidth(), picture.getHeight(), options, random);
}

// Every piece's image and masks, without its group.
void cutImages(const CutLines& lines, const MemoryBuffer32& picture,
               std::vector<Holder<Piece>>& pieces) {
    const CutLayout& layout = lines.layout();
    for (int index = 0; index < layout.columns * layout.rows; ++index) {
        Holder<Polygon> outline = lines.buildPieceOutline(index);
        pieces.emplace_back(cutPieceImage(*outline, layout, false, picture));
    }
}

// The four turns a piece can be shown in, about the group's own corner.
void turnFourTimes(PieceGroup& group) {
    for (int turn = 0; turn < 4; ++turn) {
        group.rotate(group.layerAbsoluteX(), group.layerAbsoluteY(), false, false);
    }
}

// One cell as the loading dialog cuts it: outline, image and masks, numbers, its group, and
// the four turns the piece can be shown in.
Holder<PieceGroup> cutCell(const CutLines& lines, int index, const MemoryBuffer32& picture,
                           int& pieceCount) {
    const CutLayout& layout = lines.layout();
    Holder<Polygon> outline = lines.buildPieceOutline(index);
    Holder<Piece> piece(cutPieceImage(*outline, layout, false, picture));
    const int column = index % layout.columns;
    const int row = index / layout.columns;
    const int id = pieceIdFor(pieceCount++, false);
    piece->setId(id);
    piece->setNeighbours(neighboursOf(id, column, row, layout.columns, layout.rows, false));
    piece->setBorder(isBorderCell(column, row, layout.columns, layout.rows, 0));
    Holder<PieceGroup> group(new PieceGroup(0, 0, piece.get()));
    turnFourTimes(*group);
    group->putDown(true);
    return group;
}

// The picture, named in the benchmark's label; null (the benchmark skipped) without one.
const MemoryBuffer32* pictureFor(benchmark::State& state) {
    if (!largestPicture().image) {
        state.SkipWithError("no shipped picture could be decoded");
        return nullptr;
    }
    state.SetLabel(largestPicture().name);
    return largestPicture().image.get();
}

// Releasing what was cut is left out of the time: the play screen does it when the puzzle
// ends, not while it is cut.
template <typename T>
void releaseUntimed(benchmark::State& state, std::vector<Holder<T>>& held) {
    state.PauseTiming();
    held.clear();
    state.ResumeTiming();
}

void BM_WholeCut(benchmark::State& state) {
    const MemoryBuffer32* found = pictureFor(state);
    if (!found) {
        return;
    }
    const MemoryBuffer32& picture = *found;
    std::vector<Holder<PieceGroup>> groups;
    for (auto _ : state) {
        CutLines lines;
        buildLines(lines, picture);
        int pieceCount = 0;
        for (int index = 0; index < kPieces; ++index) {
            groups.push_back(cutCell(lines, index, picture, pieceCount));
        }
        releaseUntimed(state, groups);
    }
    state.SetItemsProcessed(state.iterations() * kPieces);
}

void BM_OneFrame(benchmark::State& state) {
    const MemoryBuffer32* found = pictureFor(state);
    if (!found) {
        return;
    }
    const MemoryBuffer32& picture = *found;
    CutLines lines;
    buildLines(lines, picture);
    int next = 0;
    int pieceCount = 0;
    std::vector<Holder<PieceGroup>> groups;
    for (auto _ : state) {
        for (int i = 0; i < kPiecesPerFrame; ++i) {
            groups.push_back(cutCell(lines, next, picture, pieceCount));
            next = (next + 1) % kPieces;
        }
        releaseUntimed(state, groups);
    }
    state.SetItemsProcessed(state.iterations() * kPiecesPerFrame);
}

void BM_Lines(benchmark::State& state) {
    const MemoryBuffer32* found = pictureFor(state);
    if (!found) {
        return;
    }
    const MemoryBuffer32& picture = *found;
    for (auto _ : state) {
        CutLines lines;
        buildLines(lines, picture);
        for (int index = 0; index < kPieces; ++index) {
            benchmark::DoNotOptimize(lines.buildPieceOutline(index));
        }
    }
}

// Outlines, shapes, masks and images, without groups or turns.
void BM_PieceImages(benchmark::State& state) {
    const MemoryBuffer32* found = pictureFor(state);
    if (!found) {
        return;
    }
    const MemoryBuffer32& picture = *found;
    CutLines lines;
    buildLines(lines, picture);
    std::vector<Holder<Piece>> pieces;
    for (auto _ : state) {
        cutImages(lines, picture, pieces);
        releaseUntimed(state, pieces);
    }
}

// Every piece's group and its four turns, the images already cut.
void BM_GroupsAndTurns(benchmark::State& state) {
    const MemoryBuffer32* found = pictureFor(state);
    if (!found) {
        return;
    }
    const MemoryBuffer32& picture = *found;
    CutLines lines;
    buildLines(lines, picture);
    std::vector<Holder<Piece>> pieces;
    cutImages(lines, picture, pieces);
    std::vector<Holder<PieceGroup>> groups;
    for (auto _ : state) {
        for (Holder<Piece>& piece : pieces) {
            Holder<PieceGroup> group(new PieceGroup(0, 0, piece.get()));
            turnFourTimes(*group);
            groups.push_back(group);
        }
        releaseUntimed(state, groups);
    }
}

const bool registered = [] {
    const auto unit = benchmark::kMillisecond;
    benchmark::RegisterBenchmark("PieceCut/Whole", BM_WholeCut)->Unit(unit);
    benchmark::RegisterBenchmark("PieceCut/Frame", BM_OneFrame)->Unit(unit);
    benchmark::RegisterBenchmark("PieceCut/LinesAndOutlines", BM_Lines)->Unit(unit);
    benchmark::RegisterBenchmark("PieceCut/ImagesAndMasks", BM_PieceImages)->Unit(unit);
    benchmark::RegisterBenchmark("PieceCut/GroupsAndTurns", BM_GroupsAndTurns)->Unit(unit);
    return true;
}();

} // namespace
