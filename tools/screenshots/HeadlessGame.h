#pragma once

#include "framework/core/input/ListenerList.h"
#include "framework/core/objects/Holder.h"
#include "framework/graphics/painters/Painter.h"
#include "framework/graphics/pixels/PixelBuffer.h"
#include "game/jigsaw/GameContext.h"

#include <string>
#include <vector>

class SceneManager;

// The game without a window, for the programs that show or measure its screens: its services
// started on the game's data (the data and user folders are the caller's to set), and the scene
// manager drawing into an 800 x 600 screen of the game's own kind and hearing a window-message
// list of its own. Each picture drawn is exactly what the window would show.
class HeadlessGame {
public:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;
    static constexpr int kFrameMs = 16;

    struct Setup {
        // The resource sections loaded before the first frame.
        std::vector<std::string> sections;
        // Reads the challenge and the collection.
        bool gameData = false;
        // The players, and the current one (the last when empty).
        std::vector<std::string> players{"Player"};
        std::string currentPlayer;
    };

    explicit HeadlessGame(const Setup& setup);
    // Releases every service.
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    SceneManager& scenes() const { return *scenes_; }
    const MemoryBuffer32& screen() const { return *screen_; }
    GameContext& context() const { return *context_; }

    // Frames of `elapsedMs` each, as the main loop runs them.
    void frames(int count, int elapsedMs = kFrameMs);
    // The pointer, as the window reports it: each message is delivered by the next frame, which
    // runs. `held` adds the left button to a move.
    void press(int x, int y);
    void release(int x, int y);
    void move(int x, int y, bool held = false);
    void click(int x, int y);
    void rightClick(int x, int y);

private:
    void post(unsigned message, int keys, int x, int y);

    Holder<GameContext> context_;
    Holder<MemoryBuffer32> screen_;
    Holder<Painter> painter_;
    Holder<ListenerList> messages_;
    SceneManager* scenes_ = nullptr;
};
