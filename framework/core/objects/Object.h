#pragma once

#include <atomic>
#include <cstdint>
#include <string>

// A class descriptor: the game's own run-time type information. Each class that declares one
// links to its base's descriptor; the chain ends in null at Object.
struct ClassInfo {
    const ClassInfo* base;
};

// The reference count's type. Counts are atomic: the resource loader thread holds and drops
// references to resources, their pictures and the shared empty values while the main thread
// shares the same objects.
using RefCount = std::int32_t;

// Root of every shared framework and game class: an intrusive reference count with an explicit
// destroy step, a class descriptor and a one-line description.
//
// A new object has count 0 and is held by nobody: the first owner that keeps it adds the first
// reference, and the release that takes the count from 1 to 0 destroys it at once.
class Object {
public:
    static const ClassInfo kClassInfo;

    Object() = default;
    // Copies are new objects: they start unowned, whatever the source's count.
    Object(const Object&) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() = default;

    virtual void addRef();
    virtual void release();
    virtual Object* self();
    virtual void destroy();
    virtual const ClassInfo* classInfo() const;
    virtual Object* deletingDestructor(unsigned flags);
    virtual std::string describe() const;

    RefCount refCount() const { return refCount_.load(std::memory_order_relaxed); }

private:
    std::atomic<RefCount> refCount_{0};
};

// Declares a class's own descriptor; pair it with JIGSAW_DEFINE_CLASS_INFO in the source file.
#define JIGSAW_DECLARE_CLASS_INFO()                                                                \
public:                                                                                            \
    static const ClassInfo kClassInfo;                                                             \
    const ClassInfo* classInfo() const override {                                                  \
        return &kClassInfo;                                                                        \
    }

// The descriptor is constant-initialised, so every link is in place before any code runs.
#define JIGSAW_DEFINE_CLASS_INFO(Class, Base)                                                      \
    constinit const ClassInfo Class::kClassInfo{&Base::kClassInfo};

// True when `object`'s descriptor chain reaches `descriptor`. A null object is of no kind.
bool isKindOf(const Object* object, const ClassInfo* descriptor);

template <typename T>
bool isKindOf(const Object* object) {
    return isKindOf(object, &T::kClassInfo);
}

// The root object: a plain Object created early in start-up and released last.
void createRootObject();
void releaseRootObject();
Object* rootObject();
