#pragma once

#include "framework/core/actions/Action.h"
#include "framework/core/nodes/AnimatedNode.h"
#include "framework/core/nodes/GameNode.h"
#include "framework/core/objects/Holder.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// Nodes and actions that record what is done to them, shared by the node and action tests.

// A node that logs every position written through its virtual setters.
class RecordingNode : public GameNode {
public:
    void setX(int x) override {
        xs.push_back(x);
        GameNode::setX(x);
    }
    void setY(int y) override {
        ys.push_back(y);
        GameNode::setY(y);
    }
    void update(int elapsedMs) override { updates.push_back(elapsedMs); }

    std::vector<int> xs;
    std::vector<int> ys;
    std::vector<int> updates;
};

// A stand-in for the sprite: stores what the sprite actions write and plays a frame strip the
// way the sprite does (a "switch" strip turns round at either end, "loop" starts over, "once"
// falls back to frame 0).
class FakeSprite : public AnimatedNode {
public:
    FakeSprite(int width = 100, int height = 40)
        : width_(width)
        , height_(height) {}

    void setAlpha(int alpha) override { alphas.push_back(alpha); }

    int getWidth() const override { return width_; }
    int getHeight() const override { return height_; }
    int getDisplayWidth() const override { return display ? display->width : width_; }
    int getDisplayHeight() const override { return display ? display->height : height_; }
    int setDisplayWidth(int width) override {
        displayRect().width = width;
        displayWidths.push_back(width);
        return width;
    }
    int setDisplayHeight(int height) override {
        displayRect().height = height;
        displayHeights.push_back(height);
        return height;
    }
    void clearDisplayRect() override { display.reset(); }

    void setRotation(float value) override { rotations.push_back(value); }
    void setScale(float value) override { scales.push_back(value); }
    void markChanged() override { ++changes; }

    int nextFrame() override {
        int next = reverse ? frame - 1 : frame + 1;
        if (next >= frameCount || next < 0) {
            const bool pastLast = next >= frameCount;
            if (wrap == kWrapSwitch) {
                reverse = !reverse;
                next += pastLast ? -2 : 2;
            } else if (wrap == kWrapLoop) {
                next = pastLast ? 0 : frameCount - 1;
            }
        }
        if (next < 0 || next >= frameCount) {
            next = 0;
        }
        frame = next;
        frames.push_back(next);
        return next;
    }
    int getCurrentFrame() const override { return frame; }
    int getFrameCount() const override { return frameCount; }
    bool isReverse() const override { return reverse; }
    WrapStyle getWrapStyle() const override { return wrap; }

    struct Size {
        int width;
        int height;
    };
    std::optional<Size> display;

    std::vector<int> alphas;
    std::vector<int> displayWidths;
    std::vector<int> displayHeights;
    std::vector<float> rotations;
    std::vector<float> scales;
    int changes = 0;

    int frame = 0;
    int frameCount = 1;
    bool reverse = false;
    WrapStyle wrap = kWrapLoop;
    std::vector<int> frames;

private:
    Size& displayRect() {
        if (!display) {
            display = Size{width_, height_};
        }
        return *display;
    }

    int width_;
    int height_;
};

// An action that logs its updates under its name, finishes after a set number of them (never
// when 0) and can run a hook inside its update.
class ProbeAction : public Action {
public:
    ProbeAction(std::string name, std::vector<std::string>& log, int updatesToFinish = 0)
        : name_(std::move(name))
        , log_(log)
        , updatesLeft_(updatesToFinish) {}
    ~ProbeAction() override { log_.push_back(name_ + " gone"); }

    void update(int elapsedMs) override {
        log_.push_back(name_ + "(" + std::to_string(elapsedMs) + ")");
        if (onUpdate) {
            onUpdate();
        }
        if (updatesLeft_ > 0 && --updatesLeft_ == 0) {
            finish();
        }
    }

    std::function<void()> onUpdate;

private:
    std::string name_;
    std::vector<std::string>& log_;
    int updatesLeft_;
};

// Queues `action` on `node` and steps the node `elapsedMs` at a time until the action has
// finished. Returns the number of steps that took, or 0 when it still runs after `maxSteps`.
inline int stepsToFinish(GameNode& node, Action* action, int elapsedMs, int maxSteps = 50) {
    const Holder<Action> watched{action};
    node.runAction(action);
    for (int step = 1; step <= maxSteps; ++step) {
        node.step(elapsedMs);
        if (action->isFinished()) {
            return step;
        }
    }
    return 0;
}
