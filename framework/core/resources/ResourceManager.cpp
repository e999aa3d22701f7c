/*
 * Keeps named sections of resources and loads them on a background loader thread or on the calling
 * thread. Both ways meet in loadNowLocked, which marks the resource busy, lets go of lock_ for the
 * file work and takes it back. Methods whose names end in Locked expect lock_ to be held;
 * std::mutex is not recursive, so they must not call a method that takes it again. A request
 * travels from requestSection through requestQueue_ to nextResourceToLoadLocked, and
 * nextPendingSectionLocked drops finished names and moves their weight to doneWeight_ for
 * getProgress.
 */
#include "framework/core/resources/ResourceManager.h"

#include "framework/core/config/ConfigDocument.h"
#include "framework/core/config/ConfigValue.h"

#include <algorithm>

JIGSAW_DEFINE_CLASS_INFO(ResourceManager, Object)

namespace {

void eraseName(std::vector<std::string>& queue, const std::string& name) {
    queue.erase(std::remove(queue.begin(), queue.end(), name), queue.end());
}

bool contains(const std::vector<std::string>& queue, const std::string& name) {
    return std::find(queue.begin(), queue.end(), name) != queue.end();
}

} // namespace

ResourceManager* ResourceManager::create() {
    shutdown();
    ResourceManager* manager = install(new ResourceManager());
    // The loader starts only after install, because a load may look the manager up through get().
    manager->startLoader();
    return manager;
}

void ResourceManager::shutdown() {
    if (ResourceManager* manager = get()) {
        // The loader may still look the manager up through get() inside a load, so the slot
        // is cleared only once the thread is gone.
        manager->stopLoader();
        // The qualified name is needed: this class's own releaseInstance calls shutdown, so the
        // plain name would recurse without end.
        Singleton<ResourceManager>::releaseInstance();
    }
}

ResourceManager::~ResourceManager() {
    // Destroying a std::thread that is still joinable ends the program, so the join is also made
    // here; after shutdown it finds nothing left to join.
    stopLoader();
}

bool ResourceManager::isRunning() {
    Lock lock(lock_);
    return running_;
}

void ResourceManager::startLoader() {
    loader_ = std::thread([this] { loaderLoop(); });
}

void ResourceManager::stopLoader() {
    {
        Lock lock(lock_);
        // Changed under the lock, so the loader cannot test the old value and then fall asleep
        // after the notify has passed. The lock must be free again before the join, since the
        // loader needs it to wake up and return.
        running_ = false;
    }
    loaderWake_.notify_all();
    if (loader_.joinable()) {
        loader_.join();
    }
}

void ResourceManager::wakeLoader() {
    loaderWake_.notify_all();
}

void ResourceManager::loaderLoop() {
    Lock lock(lock_);
    for (;;) {
        Resource* next = nullptr;
        // The predicate runs with the lock held and wait returns with it held, so the raw pointer
        // in next stays valid until the Holder below takes it. The stop is tested first, so queued
        // work does not delay shutdown.
        loaderWake_.wait(lock, [&] {
            if (!running_) {
                return true;
            }
            next = loadingEnabled_ ? nextResourceToLoadLocked() : nullptr;
            return next != nullptr;
        });
        // Past this test next is not null, because the wait ends only for a stop or for a resource
        // found.
        if (!running_) {
            return;
        }
        // One resource per pass. The reference keeps the resource alive when its section is
        // removed while it loads; the lock is let go between passes so the main thread gets
        // its turn.
        Holder<Resource> loading(next);
        loadNowLocked(lock, *next);
        // Dropped while the lock is held: if the section was removed during the load, this may be
        // the last reference.
        loading.reset();
        lock.unlock();
        std::this_thread::yield();
        lock.lock();
    }
}

Resource* ResourceManager::nextResourceToLoadLocked() {
    // Requested sections go first, in request order, then the auto-load sections. A resource
    // that another thread is loading is passed over: its load is already under way.
    for (std::vector<std::string>* queue : {&requestQueue_, &autoQueue_}) {
        // Called for its pruning; the result is not used. It swaps the queue's contents, so it
        // must run before the loop over the names. Auto-load names are dropped without counting,
        // since only requestSection adds to totalWeight_.
        nextPendingSectionLocked(*queue, queue == &requestQueue_);
        for (const std::string& name : *queue) {
            ResourceSection* section = findSectionLocked(name);
            if (!section || !section->hasStarted()) {
                continue;
            }
            for (const auto& [resourceName, resource] : section->resources()) {
                if (resource->loadState() == Resource::LoadState::Idle) {
                    return resource.get();
                }
            }
        }
    }
    return nullptr;
}

ResourceSection* ResourceManager::nextPendingSection(std::vector<std::string>& queue,
                                                     bool countFinished) {
    Lock lock(lock_);
    return nextPendingSectionLocked(queue, countFinished);
}

// Rebuilds the queue in its old order from the names that still have work. Names of sections no
// longer held are dropped too, without weight. Example: with A loaded (weights 2 and 3), B removed
// and C pending, the queue A, B, C becomes C, doneWeight_ grows by 5 when counting, and C is
// returned. Counting and dropping happen together, so a queue entry is never counted twice.
ResourceSection* ResourceManager::nextPendingSectionLocked(std::vector<std::string>& queue,
                                                           bool countFinished) {
    std::vector<std::string> remaining;
    for (const std::string& name : queue) {
        ResourceSection* section = findSectionLocked(name);
        if (section && hasUnloadedResourceLocked(*section)) {
            remaining.push_back(name);
            continue;
        }
        if (countFinished && section) {
            for (const auto& [resourceName, resource] : section->resources()) {
                doneWeight_ += resource->weight();
            }
        }
    }
    queue.swap(remaining);
    return queue.empty() ? nullptr : findSectionLocked(queue.front());
}

void ResourceManager::setBasePath(const std::string& path) {
    Lock lock(lock_);
    basePath_ = path;
}

void ResourceManager::addDefinitionFile(const std::string& name) {
    Lock lock(lock_);
    definitionFiles_.push_back(name);
}

void ResourceManager::enableLoading() {
    {
        Lock lock(lock_);
        loadingEnabled_ = true;
    }
    wakeLoader();
}

void ResourceManager::loadDefinitions() {
    Holder<ConfigDocument> document(new ConfigDocument());
    {
        Lock lock(lock_);
        for (const std::string& name : definitionFiles_) {
            // The two strings are simply joined, so the base path has to bring its own trailing
            // separator.
            document->addFile(basePath_ + name);
        }
    }
    // Reading the files needs no lock: the document is this thread's own.
    document->loadAll();
    ConfigVector* sections = document->getVector("Sections");
    for (const Holder<ConfigValue>& element : sections->elements()) {
        Holder<ResourceSection> section(new ResourceSection(*element->asNode()));
        // addSection takes the lock itself, so it must not be held here.
        addSection(section.get());
    }
}

void ResourceManager::addSection(ResourceSection* section) {
    if (!section) {
        return;
    }
    Holder<ResourceSection> keep(section);
    {
        Lock lock(lock_);
        addSectionLocked(section);
    }
    wakeLoader();
}

void ResourceManager::addSectionLocked(ResourceSection* section) {
    // One file, one resource: a resource equal to one held already gives way to it.
    for (const auto& [name, resource] : ResourceSection::Resources(section->resources())) {
        // The loop runs over a copy because addResource overwrites entries of the section's own
        // map. When a section is added a second time the search can return the very same resource,
        // which then stays as it is.
        Resource* held = findEqualResourceLocked(*resource);
        if (held && held != resource.get()) {
            section->addResource(held, name);
        }
    }
    // Stored only after the exchange above, so equal resources of an older section with this name
    // are carried over before that section is released.
    sections_[section->name()] = section;
    if (section->isAuto() && hasUnloadedResourceLocked(*section) &&
        !contains(autoQueue_, section->name())) {
        autoQueue_.push_back(section->name());
    }
    section->setStarted(true);
}

void ResourceManager::removeSection(const std::string& name, bool unload) {
    Lock lock(lock_);
    // The names go first: unloading may wait and let go of the lock, and the loader must not pick
    // this section from a queue meanwhile.
    eraseName(requestQueue_, name);
    eraseName(autoQueue_, name);
    Holder<ResourceSection> section(findSectionLocked(name));
    if (!section) {
        return;
    }
    if (unload) {
        unloadSectionLocked(lock, name);
    }
    // Waiting for a load may have let another thread replace the section meanwhile: drop
    // only the one this call found.
    const auto found = sections_.find(name);
    if (found != sections_.end() && found->second == section) {
        sections_.erase(found);
    }
}

void ResourceManager::unloadSection(const std::string& name) {
    Lock lock(lock_);
    unloadSectionLocked(lock, name);
}

// Sharing is not counted here: a resource that another section also holds is unloaded for both.
void ResourceManager::unloadSectionLocked(Lock& lock, const std::string& name) {
    Holder<ResourceSection> section(findSectionLocked(name));
    if (!section) {
        return;
    }
    // A copy of the list: waiting for a load lets go of the lock, and the section may change.
    const ResourceSection::Resources resources = section->resources();
    for (const auto& [resourceName, resource] : resources) {
        unloadNowLocked(lock, *resource);
    }
}

bool ResourceManager::requestSection(const std::string& name) {
    {
        Lock lock(lock_);
        ResourceSection* section = findSectionLocked(name);
        if (!section || !hasUnloadedResourceLocked(*section)) {
            return false;
        }
        if (contains(requestQueue_, name)) {
            return true;
        }
        requestQueue_.push_back(name);
        for (const auto& [resourceName, resource] : section->resources()) {
            // The whole section counts, even resources already loaded, because pruning later adds
            // the whole section to doneWeight_. Weights 2, 3 and 5 add 10 here and 10 there, so
            // the two sums meet.
            totalWeight_ += resource->weight();
        }
    }
    wakeLoader();
    return true;
}

bool ResourceManager::isLoadingDone() {
    wakeLoader();
    Lock lock(lock_);
    // This query also changes state: finished names leave the queue and their weight becomes done
    // weight. An empty queue counts as done.
    return loadingEnabled_ && nextPendingSectionLocked(requestQueue_, true) == nullptr;
}

void ResourceManager::clearRequests() {
    Lock lock(lock_);
    // Queue and weights are cleared together; a name left behind would later add done weight that
    // has no matching total.
    requestQueue_.clear();
    totalWeight_ = 0;
    doneWeight_ = 0;
}

float ResourceManager::getProgress() {
    Lock lock(lock_);
    if (totalWeight_ == 0) {
        return 1.0f;
    }
    // Sections already pruned are in doneWeight_, and those still queued are summed resource by
    // resource, so no request counts on both sides. If 10 was requested, 4 is pruned and 1 is
    // loaded in the queue, the result is 0.5.
    int loaded = doneWeight_;
    for (const std::string& name : requestQueue_) {
        if (ResourceSection* section = findSectionLocked(name)) {
            for (const auto& [resourceName, resource] : section->resources()) {
                // A busy resource's fields belong to the thread loading it.
                if (!resource->isBusy()) {
                    loaded += resource->loadedWeight();
                }
            }
        }
    }
    return static_cast<float>(loaded) / static_cast<float>(totalWeight_);
}

Object* ResourceManager::loadResource(const std::string& resourceName,
                                      const std::string& sectionName) {
    Lock lock(lock_);
    // The reference is taken before the load, because the lock is free during it and the section
    // may be removed.
    Holder<Resource> resource(findResourceLocked(resourceName, sectionName));
    if (!resource) {
        return nullptr;
    }
    loadNowLocked(lock, *resource);
    return resource->getObject();
}

void ResourceManager::unloadResource(const std::string& resourceName,
                                     const std::string& sectionName) {
    Lock lock(lock_);
    Holder<Resource> resource(findResourceLocked(resourceName, sectionName));
    if (resource) {
        unloadNowLocked(lock, *resource);
    }
}

Object* ResourceManager::getResource(const std::string& resourceName,
                                     const std::string& sectionName) {
    Lock lock(lock_);
    Resource* resource = findResourceLocked(resourceName, sectionName);
    // A busy resource gives null at once; unlike loadResource, this does not wait.
    if (!resource || resource->isBusy()) {
        return nullptr;
    }
    return resource->getObject();
}

ResourceSection* ResourceManager::findSection(const std::string& name) {
    Lock lock(lock_);
    return findSectionLocked(name);
}

Resource* ResourceManager::findResource(const std::string& resourceName,
                                        const std::string& sectionName) {
    Lock lock(lock_);
    return findResourceLocked(resourceName, sectionName);
}

Resource* ResourceManager::findEqualResource(const Resource& resource) {
    Lock lock(lock_);
    return findEqualResourceLocked(resource);
}

void ResourceManager::addUnnamedResource(Resource* resource) {
    if (!resource) {
        return;
    }
    Holder<Resource> keep(resource);
    Lock lock(lock_);
    if (findEqualResourceLocked(*resource)) {
        return;
    }
    // The index operator creates an empty entry on first use. It is filled before the lock is
    // released, because searches over sections_ dereference every holder without a test.
    Holder<ResourceSection>& unnamed = sections_[kUnnamedSection];
    if (!unnamed) {
        unnamed = new ResourceSection(kUnnamedSection, false);
    }
    unnamed->addResource(resource, makeUniqueNameLocked());
}

std::string ResourceManager::makeUniqueName() {
    Lock lock(lock_);
    return makeUniqueNameLocked();
}

std::string ResourceManager::makeUniqueNameLocked() {
    return "UNIQUE_" + std::to_string(uniqueCounter_++);
}

// `use` runs under the lock, so it must not call a manager method that takes the lock, or the
// thread blocks itself. The result true means that `use` ran, not that the load succeeded.
bool ResourceManager::useEqualResource(const Resource& probe,
                                       const std::function<void(Resource&)>& use) {
    Lock lock(lock_);
    Holder<Resource> held(findEqualResourceLocked(probe));
    if (!held || held->isBusy()) {
        return false;
    }
    loadNowLocked(lock, *held);
    // The lock is held again here, so no unload can take the object away while `use` reads it.
    use(*held);
    return true;
}

std::vector<std::string> ResourceManager::requestQueue() {
    Lock lock(lock_);
    return requestQueue_;
}

std::vector<std::string> ResourceManager::autoQueue() {
    Lock lock(lock_);
    return autoQueue_;
}

int ResourceManager::totalWeight() {
    Lock lock(lock_);
    return totalWeight_;
}

int ResourceManager::doneWeight() {
    Lock lock(lock_);
    return doneWeight_;
}

// Waiting comes before the loaded test, so a thread that waited for another's load finds it done
// and returns. If that load failed, it tries again itself. The lock is released in between, so
// callers must not rely on sections or queues looked up earlier.
void ResourceManager::loadNowLocked(Lock& lock, Resource& resource) {
    waitWhileBusy(lock, resource);
    if (resource.isLoaded()) {
        return;
    }
    // The caller holds a reference, so the resource outlives its section meanwhile.
    resource.setBusy(true);
    lock.unlock();
    resource.load();
    lock.lock();
    resource.setBusy(false);
    // All waiters are woken because they share one condition variable whatever resource they wait
    // for; each tests its own again.
    loadEnded_.notify_all();
}

// Unlike a load, the unload runs with the lock held, so it must not call back into a method that
// takes it.
void ResourceManager::unloadNowLocked(Lock& lock, Resource& resource) {
    waitWhileBusy(lock, resource);
    if (resource.isLoaded()) {
        resource.unload();
    }
}

// The lock is free during the wait, so the caller must hold a reference to the resource.
void ResourceManager::waitWhileBusy(Lock& lock, const Resource& resource) {
    loadEnded_.wait(lock, [&] { return !resource.isBusy(); });
}

ResourceSection* ResourceManager::findSectionLocked(const std::string& name) const {
    const auto found = sections_.find(name);
    return found == sections_.end() ? nullptr : found->second.get();
}

Resource* ResourceManager::findResourceLocked(const std::string& resourceName,
                                              const std::string& sectionName) const {
    ResourceSection* section = findSectionLocked(sectionName);
    return section ? section->findResource(resourceName) : nullptr;
}

Resource* ResourceManager::findEqualResourceLocked(const Resource& resource) const {
    for (const auto& [sectionName, section] : sections_) {
        for (const auto& [name, held] : section->resources()) {
            if (held->equals(resource)) {
                return held.get();
            }
        }
    }
    return nullptr;
}

// An empty section has nothing unloaded, so it is never queued and requestSection answers false
// for it.
bool ResourceManager::hasUnloadedResourceLocked(const ResourceSection& section) const {
    for (const auto& [name, resource] : section.resources()) {
        if (resource->loadState() != Resource::LoadState::Loaded) {
            return true;
        }
    }
    return false;
}
