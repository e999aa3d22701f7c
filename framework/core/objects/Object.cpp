#include "framework/core/objects/Object.h"

constinit const ClassInfo Object::kClassInfo{nullptr};

void Object::addRef() {
    refCount_.fetch_add(1, std::memory_order_relaxed);
}

void Object::release() {
    // Only the release that drops the last reference destroys; a release of an unowned object
    // leaves it at -1 and alive.
    // Acquire-release, so whatever another thread did to the object before its last release
    // is seen by the thread that destroys it.
    const RefCount before = refCount_.fetch_sub(1, std::memory_order_acq_rel);
    if (before == 1) {
        destroy();
    }
}

Object* Object::self() {
    return this;
}

void Object::destroy() {
    if (Object* target = self()) {
        target->deletingDestructor(1);
    }
}

const ClassInfo* Object::classInfo() const {
    return &kClassInfo;
}

Object* Object::deletingDestructor(unsigned flags) {
    if (flags & 1u) {
        delete this;
    } else {
        this->~Object();
    }
    return this;
}

std::string Object::describe() const {
    // The address as a signed decimal, wide enough for 64-bit pointers.
    return "Address: " + std::to_string(reinterpret_cast<std::intptr_t>(this)) + "; ";
}

bool isKindOf(const Object* object, const ClassInfo* descriptor) {
    if (!object) {
        return false;
    }
    for (const ClassInfo* info = object->classInfo(); info; info = info->base) {
        if (info == descriptor) {
            return true;
        }
    }
    return false;
}

namespace {
Object* theRootObject = nullptr;
}

void createRootObject() {
    releaseRootObject();
    theRootObject = new Object();
    theRootObject->addRef();
}

void releaseRootObject() {
    if (theRootObject) {
        Object* old = theRootObject;
        theRootObject = nullptr;
        old->release();
    }
}

Object* rootObject() {
    return theRootObject;
}
