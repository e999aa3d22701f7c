/*
 * Checks the life cycle that reference counting gives objects, the Holder that automates it, the
 * class descriptors behind isKindOf, and the root object and singletons built on top. An object
 * starts at a count of 0 and is destroyed when a release brings the count to exactly 0. Tracked
 * makes that visible by raising a counter owned by the test.
 */
#include "framework/core/objects/Object.h"

#include "framework/core/objects/Color.h"
#include "framework/core/objects/Holder.h"
#include "framework/core/objects/Singleton.h"

#include <gtest/gtest.h>

namespace {

// Counts its destructions, so the life cycle can be watched.
class Tracked : public Object {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    // The counter must outlive the object, since the destructor writes to it.
    explicit Tracked(int& destroyed)
        : destroyed_(destroyed) {}
    ~Tracked() override { ++destroyed_; }

private:
    int& destroyed_;
};
JIGSAW_DEFINE_CLASS_INFO(Tracked, Object)

class TrackedChild : public Tracked {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    using Tracked::Tracked;
};
// The second argument names the base, which builds the chain TrackedChild, Tracked, Object that
// isKindOf follows.
JIGSAW_DEFINE_CLASS_INFO(TrackedChild, Tracked)

// A class without a descriptor of its own answers with its base's.
class Undeclared : public Tracked {
public:
    using Tracked::Tracked;
};

// An object whose self hands back nothing cannot be destroyed through destroy.
class Selfless : public Object {
public:
    Object* self() override { return nullptr; }
};

TEST(Object, OneAddRefAndOneReleaseDestroyExactlyOnce) {
    int destroyed = 0;
    auto* object = new Tracked(destroyed);
    EXPECT_EQ(object->refCount(), 0);
    object->addRef();
    EXPECT_EQ(object->refCount(), 1);
    object->release();
    EXPECT_EQ(destroyed, 1);
}

TEST(Object, ReleasingAnUnownedObjectLeavesItAlive) {
    int destroyed = 0;
    Tracked object(destroyed);
    // The count goes from 0 to -1 and never lands on 0, so nothing is destroyed. Destroying here
    // would free an object that lives on the stack.
    object.release();
    EXPECT_EQ(object.refCount(), -1);
    EXPECT_EQ(destroyed, 0);
}

TEST(Object, DestroyDoesNothingWhenSelfIsNull) {
    Selfless object;
    object.addRef();
    object.release(); // would free a stack object if destroy ignored self
    EXPECT_EQ(object.refCount(), 0);
}

TEST(Object, CopiesStartUnowned) {
    Holder<Color> red(new Color(0xFF0000u));
    Color copy = *red;
    // The original has a count of 1 from its Holder. A copy that took this over would claim an
    // owner it does not have.
    EXPECT_EQ(copy.refCount(), 0);
    EXPECT_EQ(copy.value, 0xFF0000u);
}

TEST(Object, DescribePrintsTheFullAddress) {
    Object object;
    const auto address = reinterpret_cast<std::intptr_t>(&object);
    EXPECT_EQ(object.describe(), "Address: " + std::to_string(address) + "; ");
}

TEST(Holder, TwoHoldersKeepTheObjectUntilTheLastGoes) {
    int destroyed = 0;
    auto* object = new Tracked(destroyed);
    {
        Holder<Tracked> first(object);
        {
            Holder<Tracked> second = first;
            EXPECT_EQ(object->refCount(), 2);
        }
        EXPECT_EQ(destroyed, 0);
    }
    EXPECT_EQ(destroyed, 1);
}

TEST(Holder, ALocalHolderOnAFreshObjectDestroysItWhenItGoes) {
    int destroyed = 0;
    { Holder<Tracked> local(new Tracked(destroyed)); }
    EXPECT_EQ(destroyed, 1);
}

TEST(Holder, ReplacingTakesTheNewObjectBeforeReleasingTheOld) {
    int destroyed = 0;
    Holder<Tracked> holder(new Tracked(destroyed));
    Tracked* same = holder.get();
    // Releasing first would drop the only reference and destroy the object that is about to be
    // stored.
    holder = same; // self-replacement must not destroy
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(same->refCount(), 1);
    holder = new Tracked(destroyed);
    EXPECT_EQ(destroyed, 1);
    // A move hands the reference over: the source ends up empty and the count stays at 1.
    Holder<Tracked> moved = std::move(holder);
    EXPECT_FALSE(holder);
    EXPECT_EQ(moved->refCount(), 1);
}

TEST(ClassInfo, KindTestFollowsTheDescriptorChain) {
    int destroyed = 0;
    TrackedChild child(destroyed);
    Undeclared undeclared(destroyed);
    Object plain;

    EXPECT_TRUE(isKindOf<TrackedChild>(&child));
    EXPECT_TRUE(isKindOf<Tracked>(&child));
    EXPECT_TRUE(isKindOf<Object>(&child));
    // The inherited descriptor makes this object a Tracked, which is not a TrackedChild. The chain
    // leads from a class to its bases, not to siblings or derived classes.
    EXPECT_FALSE(isKindOf<TrackedChild>(static_cast<Tracked*>(&undeclared)));
    EXPECT_EQ(undeclared.classInfo(), &Tracked::kClassInfo);
    EXPECT_FALSE(isKindOf<Tracked>(&plain));
    EXPECT_FALSE(isKindOf<Object>(nullptr));
    EXPECT_EQ(Color(0).classInfo(), &Object::kClassInfo);
}

TEST(RootObject, CreatingTwiceLeavesOneRootWithOneReference) {
    createRootObject();
    Object* first = rootObject();
    // The count is now 2. The second create gives back the root's own reference and leaves 1,
    // which the release further down returns.
    first->addRef(); // keep it observable after the second create releases it
    createRootObject();
    ASSERT_NE(rootObject(), nullptr);
    EXPECT_EQ(rootObject()->refCount(), 1);
    EXPECT_EQ(first->refCount(), 1);
    first->release();
    releaseRootObject();
    EXPECT_EQ(rootObject(), nullptr);
    releaseRootObject(); // a second release is harmless
}

class Service : public Object, public Singleton<Service> {
public:
    // The singleton takes one reference on the installed object, as the count of 1 in the test
    // below shows.
    static Service* create() { return install(new Service()); }
};

TEST(Singleton, CreateGetAndRelease) {
    EXPECT_EQ(Service::get(), nullptr);
    Service* service = Service::create();
    EXPECT_EQ(Service::get(), service);
    EXPECT_EQ(service->refCount(), 1);
    // That was the only reference, so the service pointer must not be used after this.
    Service::releaseInstance();
    EXPECT_EQ(Service::get(), nullptr);
}

TEST(Color, FiftyPaleTintsEndInWhite) {
    EXPECT_EQ(colors::kPaleTints.size(), 50u);
    EXPECT_EQ(colors::kPaleTints.front().value, 0xFFFAFAu);
    EXPECT_EQ(colors::kPaleTints.back().value, 0xFFFFFFu);
}

} // namespace
