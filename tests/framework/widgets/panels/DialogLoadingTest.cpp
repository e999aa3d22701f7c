#include "framework/widgets/panels/DialogLoading.h"

#include "framework/core/resources/ResourceManager.h"
#include "framework/core/resources/ResourceSection.h"
#include "tests/framework/widgets/WidgetDefinitions.h"
#include "tests/framework/widgets/WidgetTestResources.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

constexpr int kFrame = 16;

// A resource whose load waits until the test lets it finish: a loader that is late.
class GatedResource : public Resource {
public:
    explicit GatedResource(const std::string& file)
        : Resource(file) {}

    void load() override {
        std::unique_lock lock(mutex_);
        opened_.wait(lock, [this] { return open_; });
        loadFinished();
    }
    Object* getObject() const override { return nullptr; }

    void open() {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        opened_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = false;
};

void countCall(void* calls, DialogLoading* /*dialog*/) {
    ++*static_cast<int*>(calls);
}

class DialogLoadingTest : public testing::Test {
protected:
    DialogLoadingTest() { ResourceManager::get()->enableLoading(); }
    // The loader must not be left waiting in a load when the manager shuts down.
    ~DialogLoadingTest() override {
        if (gate) {
            gate->open();
        }
    }

    Holder<DialogLoading> make(const std::string& attributes = "") {
        Holder<DialogLoading> dialog = widgettest::makeFromText<DialogLoading>(
            "<DialogLoading id=\"d\" " + attributes + "/>", "d");
        dialog->setCallback(&calls, &countCall);
        return dialog;
    }

    // Frames of kFrame ms until the first callback, at most `limit`; 0 when none came.
    int framesUntilCalled(DialogLoading& dialog, int limit) {
        for (int frame = 1; frame <= limit; ++frame) {
            dialog.update(kFrame);
            if (calls > 0) {
                return frame;
            }
        }
        return 0;
    }

    // Requests a section whose one resource loads only once the gate opens.
    void requestLateSection() {
        gate = new GatedResource("late.bin");
        auto* section = new ResourceSection("late", false);
        section->addResource(gate.get(), "late");
        ResourceManager::get()->addSection(section);
        ASSERT_TRUE(ResourceManager::get()->requestSection("late"));
    }

    widgettest::ResourceScope resources;
    widgettest::WidgetRegistry registry;
    Holder<GatedResource> gate;
    int calls = 0;
};

TEST_F(DialogLoadingTest, WithNothingToLoadItCallsOnceTheTimeIsOver) {
    Holder<DialogLoading> dialog = make();
    EXPECT_EQ(dialog->getTime(), 2000);
    EXPECT_TRUE(dialog->enter());
    // 125 frames of 16 ms reach 2000 ms.
    EXPECT_EQ(framesUntilCalled(*dialog, 200), 125);
    // Every frame after that calls again, until the owner takes the dialog away.
    dialog->update(kFrame);
    dialog->update(kFrame);
    EXPECT_EQ(calls, 3);

    Holder<DialogLoading> quick = make(R"(time="40")");
    calls = 0;
    quick->enter();
    EXPECT_EQ(framesUntilCalled(*quick, 10), 3);
}

TEST_F(DialogLoadingTest, ItWaitsForALateLoader) {
    requestLateSection();
    Holder<DialogLoading> dialog = make(R"(time="100")");
    dialog->enter();
    EXPECT_EQ(framesUntilCalled(*dialog, 20), 0);
    EXPECT_EQ(dialog->getCountdown(), 0) << "the time is over; the loader is not";
    EXPECT_FALSE(dialog->isDone());

    gate->open();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!ResourceManager::get()->isLoadingDone() &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(framesUntilCalled(*dialog, 1), 1) << "the first frame after the loader is done";
}

TEST_F(DialogLoadingTest, NeverEnteredItIsDoneAsSoonAsLoadingIs) {
    Holder<DialogLoading> dialog = make();
    EXPECT_EQ(framesUntilCalled(*dialog, 1), 1);

    // While loading is not enabled, nothing is done.
    ResourceManager::shutdown();
    ResourceManager::create();
    EXPECT_FALSE(dialog->isDone());
}

TEST_F(DialogLoadingTest, ItTakesNoInputAndNeedsNoCallback) {
    Holder<DialogLoading> dialog = make();
    dialog->setCallback(nullptr, nullptr);
    ASSERT_TRUE(dialog->enter());
    EXPECT_FALSE(dialog->isActive());
    EXPECT_FALSE(dialog->needsRebuild());
    dialog->setTime(0);
    dialog->enter();
    dialog->update(kFrame);
    EXPECT_TRUE(dialog->isDone());
    EXPECT_EQ(calls, 0);
}

} // namespace
