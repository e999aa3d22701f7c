#pragma once

#include "framework/core/objects/Object.h"

#include <utility>

// Keeps one reference to an Object for as long as the holder lives. Containers keep Objects
// through holders; back links and listener lists keep plain pointers instead.
template <typename T>
class Holder {
public:
    Holder() = default;
    Holder(T* object)
        : object_(object) {
        acquire();
    }
    Holder(const Holder& other)
        : object_(other.object_) {
        acquire();
    }
    Holder(Holder&& other) noexcept
        : object_(std::exchange(other.object_, nullptr)) {}
    ~Holder() { releaseHeld(); }

    Holder& operator=(const Holder& other) {
        reset(other.object_);
        return *this;
    }
    Holder& operator=(Holder&& other) noexcept {
        if (this != &other) {
            releaseHeld();
            object_ = std::exchange(other.object_, nullptr);
        }
        return *this;
    }
    Holder& operator=(T* object) {
        reset(object);
        return *this;
    }

    // Takes the new object before releasing the old one, so replacing a holder's object by
    // itself, or by something the old object owns, is safe.
    void reset(T* object = nullptr) {
        T* old = object_;
        object_ = object;
        acquire();
        if (old) {
            old->release();
        }
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    bool operator==(const Holder& other) const { return object_ == other.object_; }
    bool operator==(const T* other) const { return object_ == other; }

private:
    void acquire() {
        if (object_) {
            object_->addRef();
        }
    }
    void releaseHeld() {
        if (T* old = std::exchange(object_, nullptr)) {
            old->release();
        }
    }

    T* object_ = nullptr;
};
