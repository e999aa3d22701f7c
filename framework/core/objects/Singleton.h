#pragma once

#include <utility>

// The framework services are singletons: create makes the object and keeps one reference in
// the class's global slot, get returns it (null before create and after release), and
// releaseInstance drops that reference. Derive a service from Singleton<Service> to get the
// slot, get and releaseInstance; the service's own create calls install.
template <typename T>
class Singleton {
public:
    static T* get() { return instance_; }

    // The slot is cleared before the release, so code that runs while the service is being
    // destroyed sees no half-destroyed instance.
    static void releaseInstance() {
        if (T* old = std::exchange(instance_, nullptr)) {
            old->release();
        }
    }

protected:
    static T* install(T* created) {
        releaseInstance();
        created->addRef();
        instance_ = created;
        return created;
    }

private:
    static inline T* instance_ = nullptr;
};
