// The painter's hot paths, each beside pixman doing the same work on the same buffers and
// beside the same work on a 16-bit screen, and the piece cut's polygon fill and convolution
// on their own.
//
// This file also holds the benchmark program's main: it runs every benchmark, five times over
// in shuffled order, and then prints, for every pair named "<case>/ours" and
// "<case>/pixman", our median time over pixman's.

#include "framework/core/objects/Holder.h"
#include "framework/graphics/painters/Painter.h"
#include "framework/graphics/pixels/Geometry.h"
#include "framework/graphics/pixels/ImageFilters.h"
#include "framework/graphics/pixels/PixelBuffer.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#if JIGSAW_HAVE_PIXMAN
#include <pixman.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
constexpr int kPieceSide = 100;
constexpr float kPieceAngle = 0.3f;

// A picture with its own alpha laid out like a sheet of cut pieces: round shapes that are
// opaque inside, transparent outside and soft along a two-pixel edge, over a noisy colour.
Holder<MemoryBuffer32> makePicture(int width, int height, bool withAlpha) {
    Holder<MemoryBuffer32> picture(createBuffer32(width, height));
    std::mt19937 random(7);
    constexpr int cell = 64;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double dx = x % cell - cell / 2 + 0.5;
            const double dy = y % cell - cell / 2 + 0.5;
            const double edge = 26.0 - std::sqrt(dx * dx + dy * dy);
            const double cover = std::clamp(edge / 2.0 + 0.5, 0.0, 1.0);
            const auto alpha = withAlpha ? static_cast<std::uint32_t>(cover * 255.0) : 0xFFu;
            // Colour no brighter than the alpha, so the same bits are a valid premultiplied
            // picture for pixman.
            const std::uint32_t grey = static_cast<std::uint32_t>(random()) % (alpha + 1);
            picture->pixel(x, y) = alpha << 24 | grey << 16 | (grey / 2) << 8 | (alpha - grey);
        }
    }
    picture->setHasAlpha(withAlpha);
    return picture;
}

Holder<MemoryBuffer32> makeBackground(int width, int height) {
    Holder<MemoryBuffer32> background(createBuffer32(width, height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            background->pixel(x, y) = 0xFF000000u | static_cast<std::uint32_t>(x * 3 + y) << 8;
        }
    }
    return background;
}

// The outline of one jigsaw piece: a square of side 80 whose right edge carries a round knob,
// 60 points in all, closed.
Holder<Polygon> makePieceOutline() {
    constexpr int count = 60;
    Holder<Polygon> outline(new Polygon(count));
    int index = 0;
    const auto add = [&](double x, double y) {
        outline->setPoint(index++, static_cast<float>(x), static_cast<float>(y));
    };
    add(10, 10);
    add(90, 10);
    add(90, 38);
    constexpr int knob = count - 8;
    for (int i = 0; i < knob; ++i) {
        // From just below the top of the knob's neck round to just above its bottom.
        const double t = -0.8 * std::numbers::pi + 1.6 * std::numbers::pi * i / (knob - 1);
        add(104 + 12 * std::cos(t), 50 + 12 * std::sin(t));
    }
    add(90, 62);
    add(90, 90);
    add(10, 90);
    add(10, 10);
    outline->updateBounds();
    return outline;
}

// --- our painter, at 32 bits and on a 16-bit screen ---

// A screen of the given size at 32 or 16 bits, over the same background.
Holder<PixelBuffer> makeScreen(int width, int height, int bits) {
    Holder<MemoryBuffer32> background = makeBackground(width, height);
    if (bits == 16) {
        return Holder<PixelBuffer>(convertTo16(*background));
    }
    return Holder<PixelBuffer>(background.get());
}

// At 16 bits a picture is drawn from its 16-bit copy, made on the first blit before timing
// starts, as a running game makes it once.
void BM_AlphaBlit(benchmark::State& state, int bits, int alpha) {
    Holder<MemoryBuffer32> picture = makePicture(kScreenWidth, kScreenHeight, true);
    Holder<PixelBuffer> screen = makeScreen(kScreenWidth, kScreenHeight, bits);
    Holder<Painter> painter(screen->createPainter());
    painter->setAlpha(alpha);
    painter->blit(picture.get(), 0, 0);
    for (auto _ : state) {
        painter->blit(picture.get(), 0, 0);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kScreenWidth * kScreenHeight);
}

// At 16 bits the smooth form samples the nearest pixel.
void BM_RotatedSmoothBlit(benchmark::State& state, int bits) {
    Holder<MemoryBuffer32> piece = makePicture(kPieceSide, kPieceSide, true);
    Holder<PixelBuffer> screen = makeScreen(200, 200, bits);
    Holder<Painter> painter(screen->createPainter());
    for (auto _ : state) {
        painter->blitRotatedSmooth(piece.get(), kPieceAngle, 1.0f, 50, 50, kPieceSide / 2,
                                   kPieceSide / 2);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kPieceSide * kPieceSide);
}

void BM_ScaledBlit(benchmark::State& state, int bits) {
    Holder<MemoryBuffer32> picture = makePicture(kScreenWidth, kScreenHeight, false);
    Holder<PixelBuffer> thumbnail = makeScreen(200, 150, bits);
    Holder<Painter> painter(thumbnail->createPainter());
    for (auto _ : state) {
        painter->blitScaled(picture.get(), 0, 0, kScreenWidth, kScreenHeight, 0, 0, 200, 150);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 200 * 150);
}

// The thumbnails of the puzzle dialogs: the picture smoothly scaled to 200 pixels wide.
void BM_SmoothScaledBlit_Ours(benchmark::State& state) {
    Holder<MemoryBuffer32> picture = makePicture(kScreenWidth, kScreenHeight, false);
    Holder<MemoryBuffer32> thumbnail = makeBackground(200, 150);
    Holder<Painter> painter(thumbnail->createPainter());
    for (auto _ : state) {
        painter->blitRotatedSmooth(picture.get(), 0.0f, 0.25f, 0, 0, 0, 0);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 200 * 150);
}

// What a picture changed every frame costs on a 16-bit screen: its 16-bit copy made again.
void BM_ConvertTo16(benchmark::State& state) {
    Holder<MemoryBuffer32> picture = makePicture(kScreenWidth, kScreenHeight, true);
    Holder<MemoryBuffer16> copy(createBuffer16(kScreenWidth, kScreenHeight));
    for (auto _ : state) {
        convertTo16Into(*picture, *copy);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kScreenWidth * kScreenHeight);
}

void BM_AntialiasedPieceFill(benchmark::State& state) {
    Holder<Polygon> outline = makePieceOutline();
    Holder<MemoryBuffer32> piece = makeBackground(120, 100);
    Holder<Painter> painter(piece->createPainter());
    painter->setColor(Color(0xFFFFFF));
    for (auto _ : state) {
        painter->fillPolygon(*outline, true);
        benchmark::ClobberMemory();
    }
}

void BM_Convolve3x3(benchmark::State& state) {
    Holder<MemoryBuffer32> picture = makePicture(kScreenWidth, kScreenHeight, true);
    Holder<MemoryBuffer32> target(createBuffer32(kScreenWidth, kScreenHeight));
    for (auto _ : state) {
        convolve3x3(*picture, *target, kFilterTable[kFilterSmoothen]);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kScreenWidth * kScreenHeight);
}

#if JIGSAW_HAVE_PIXMAN

// --- pixman on the same buffers ---

pixman_image_t* wrap(MemoryBuffer32& buffer) {
    return pixman_image_create_bits(PIXMAN_a8r8g8b8, buffer.getWidth(), buffer.getHeight(),
                                    static_cast<std::uint32_t*>(buffer.getPixels()),
                                    buffer.getPitch());
}

pixman_image_t* wrapOpaque(MemoryBuffer32& buffer) {
    return pixman_image_create_bits(PIXMAN_x8r8g8b8, buffer.getWidth(), buffer.getHeight(),
                                    static_cast<std::uint32_t*>(buffer.getPixels()),
                                    buffer.getPitch());
}

// Destination-to-source matrix rows (a, b, c) and (d, e, f).
void setTransform(pixman_image_t* image, double a, double b, double c, double d, double e,
                  double f) {
    pixman_f_transform forward{};
    pixman_f_transform_init_identity(&forward);
    forward.m[0][0] = a;
    forward.m[0][1] = b;
    forward.m[0][2] = c;
    forward.m[1][0] = d;
    forward.m[1][1] = e;
    forward.m[1][2] = f;
    pixman_transform fixed;
    pixman_transform_from_pixman_f_transform(&fixed, &forward);
    pixman_image_set_transform(image, &fixed);
}

void BM_AlphaBlit_Pixman(benchmark::State& state) {
    Holder<MemoryBuffer32> picture = makePicture(kScreenWidth, kScreenHeight, true);
    Holder<MemoryBuffer32> screen = makeBackground(kScreenWidth, kScreenHeight);
    pixman_image_t* source = wrap(*picture);
    pixman_image_t* target = wrap(*screen);
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_OVER, source, nullptr, target, 0, 0, 0, 0, 0, 0,
                                 kScreenWidth, kScreenHeight);
        benchmark::ClobberMemory();
    }
    pixman_image_unref(source);
    pixman_image_unref(target);
    state.SetItemsProcessed(state.iterations() * kScreenWidth * kScreenHeight);
}

void BM_RotatedSmoothBlit_Pixman(benchmark::State& state) {
    Holder<MemoryBuffer32> piece = makePicture(kPieceSide, kPieceSide, true);
    Holder<MemoryBuffer32> screen = makeBackground(200, 200);
    pixman_image_t* source = wrap(*piece);
    pixman_image_t* target = wrap(*screen);
    // The piece's centre at (100, 100), turned like ours; the composite covers the same box.
    const double c = std::cos(kPieceAngle);
    const double s = std::sin(kPieceAngle);
    const double half = kPieceSide / 2.0;
    const double centre = 100.0;
    setTransform(source, c, -s, half - c * centre + s * centre, s, c,
                 half - s * centre - c * centre);
    pixman_image_set_filter(source, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    const int extent = static_cast<int>(std::ceil(kPieceSide * (std::fabs(c) + std::fabs(s))));
    const int corner = static_cast<int>(centre) - extent / 2;
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_OVER, source, nullptr, target, corner, corner, 0, 0,
                                 corner, corner, extent, extent);
        benchmark::ClobberMemory();
    }
    pixman_image_unref(source);
    pixman_image_unref(target);
    state.SetItemsProcessed(state.iterations() * kPieceSide * kPieceSide);
}

void scaledBlitPixman(benchmark::State& state, pixman_filter_t filter) {
    Holder<MemoryBuffer32> picture = makePicture(kScreenWidth, kScreenHeight, false);
    Holder<MemoryBuffer32> thumbnail = makeBackground(200, 150);
    pixman_image_t* source = wrapOpaque(*picture);
    pixman_image_t* target = wrap(*thumbnail);
    setTransform(source, 4.0, 0.0, 0.0, 0.0, 4.0, 0.0);
    pixman_image_set_filter(source, filter, nullptr, 0);
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_SRC, source, nullptr, target, 0, 0, 0, 0, 0, 0, 200,
                                 150);
        benchmark::ClobberMemory();
    }
    pixman_image_unref(source);
    pixman_image_unref(target);
    state.SetItemsProcessed(state.iterations() * 200 * 150);
}

void BM_ScaledBlit_Pixman(benchmark::State& state) {
    scaledBlitPixman(state, PIXMAN_FILTER_NEAREST);
}

void BM_SmoothScaledBlit_Pixman(benchmark::State& state) {
    scaledBlitPixman(state, PIXMAN_FILTER_BILINEAR);
}

#endif

// Prints the usual table, and remembers each run's time for the comparison at the end.
class ComparingReporter : public benchmark::ConsoleReporter {
public:
    using ConsoleReporter::ConsoleReporter;

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // With repetitions the median stands for the case; otherwise the one run does.
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median") {
                times_[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        }
    }

    void printComparison() const {
        bool header = false;
        for (const auto& [name, ours] : times_) {
            const std::string suffix = "/ours";
            if (name.size() <= suffix.size() ||
                name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
                continue;
            }
            const std::string base = name.substr(0, name.size() - suffix.size());
            const auto theirs = times_.find(base + "/pixman");
            if (theirs == times_.end()) {
                continue;
            }
            if (!header) {
                std::printf("\n%-28s %s\n", "case", "ours / pixman (below 1: we are faster)");
                header = true;
            }
            std::printf("%-28s %.2f\n", base.c_str(), ours / theirs->second);
        }
        std::fflush(stdout);
    }

private:
    std::map<std::string, double> times_;
};

void registerPixelBenchmarks() {
    const auto unit = benchmark::kMicrosecond;
    benchmark::RegisterBenchmark("AlphaBlit800x600/ours", BM_AlphaBlit, 32, 255)->Unit(unit);
    benchmark::RegisterBenchmark("RotatedSmoothBlit100/ours", BM_RotatedSmoothBlit, 32)->Unit(unit);
    benchmark::RegisterBenchmark("ScaledBlit800To200/ours", BM_ScaledBlit, 32)->Unit(unit);
    benchmark::RegisterBenchmark("SmoothScaledBlit800To200/ours", BM_SmoothScaledBlit_Ours)
        ->Unit(unit);
    benchmark::RegisterBenchmark("FadedAlphaBlit800x600/ours", BM_AlphaBlit, 32, 128)->Unit(unit);
    benchmark::RegisterBenchmark("AlphaBlit800x600/16-bit", BM_AlphaBlit, 16, 255)->Unit(unit);
    benchmark::RegisterBenchmark("FadedAlphaBlit800x600/16-bit", BM_AlphaBlit, 16, 128)->Unit(unit);
    benchmark::RegisterBenchmark("RotatedSmoothBlit100/16-bit", BM_RotatedSmoothBlit, 16)
        ->Unit(unit);
    benchmark::RegisterBenchmark("ScaledBlit800To200/16-bit", BM_ScaledBlit, 16)->Unit(unit);
    benchmark::RegisterBenchmark("ConvertTo16_800x600", BM_ConvertTo16)->Unit(unit);
#if JIGSAW_HAVE_PIXMAN
    benchmark::RegisterBenchmark("AlphaBlit800x600/pixman", BM_AlphaBlit_Pixman)->Unit(unit);
    benchmark::RegisterBenchmark("RotatedSmoothBlit100/pixman", BM_RotatedSmoothBlit_Pixman)
        ->Unit(unit);
    benchmark::RegisterBenchmark("ScaledBlit800To200/pixman", BM_ScaledBlit_Pixman)->Unit(unit);
    benchmark::RegisterBenchmark("SmoothScaledBlit800To200/pixman", BM_SmoothScaledBlit_Pixman)
        ->Unit(unit);
#endif
    benchmark::RegisterBenchmark("AntialiasedPieceFill60", BM_AntialiasedPieceFill)->Unit(unit);
    benchmark::RegisterBenchmark("Convolve3x3Smoothen800x600", BM_Convolve3x3)->Unit(unit);
}

} // namespace

int main(int argc, char** argv) {
    registerPixelBenchmarks();
    // Repeated, with the repetitions of all cases shuffled, so that a pair compared here
    // shares whatever else the machine was doing; the median stands for each case. Flags on
    // the command line come after these and win.
    std::vector<char*> arguments = {argv[0]};
    std::string repetitions = "--benchmark_repetitions=5";
    std::string interleaving = "--benchmark_enable_random_interleaving=true";
    std::string aggregates = "--benchmark_report_aggregates_only=true";
    arguments.push_back(repetitions.data());
    arguments.push_back(interleaving.data());
    arguments.push_back(aggregates.data());
    arguments.insert(arguments.end(), argv + 1, argv + argc);
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) {
        return 1;
    }
    // Colours only on a terminal: written to a file or a pipe, the table is plain text.
    ComparingReporter reporter(isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_Defaults
                                                     : benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printComparison();
    benchmark::Shutdown();
    return 0;
}
