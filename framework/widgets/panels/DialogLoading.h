#pragma once

#include "framework/widgets/panels/Dialog.h"

class ConfigNode;

// A dialog that stays up for at least a minimum time and until the resource loader has
// finished every section asked of it, then tells its owner, which normally closes it. From
// then on it tells the owner again in every frame until it is taken away. It takes no input.
class DialogLoading : public Dialog {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    using Callback = void (*)(void* userData, DialogLoading* dialog);

    static constexpr int kDefaultTime = 2000;

    // The dialog's attributes, then "time": the minimum time shown, in milliseconds.
    explicit DialogLoading(ConfigNode& definition);

    // Starts the minimum time. The dialog's group stays inactive, so it takes no input, and
    // its frame is not made again.
    bool enter() override;
    // Counts the frame's time off the minimum, then calls the owner back when done.
    void update(int elapsedMs) override;
    // True once the loader has finished everything requested and the minimum time is over. The
    // loader is asked first, every time, which also wakes it.
    virtual bool isDone();

    void setTime(int milliseconds) { time_ = milliseconds; }
    int getTime() const { return time_; }
    // What is left of the minimum time; 0 once it is over.
    int getCountdown() const { return countdown_; }
    void setCallback(void* userData, Callback callback);

private:
    int time_ = kDefaultTime;
    int countdown_ = 0;
    void* userData_ = nullptr;
    Callback callback_ = nullptr;
};
