#pragma once

#include "framework/core/objects/Holder.h"
#include "framework/core/objects/Object.h"
#include "framework/core/objects/Singleton.h"
#include "framework/core/resources/Resource.h"
#include "framework/core/resources/ResourceSection.h"

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Owns every resource of the game, in named sections read from the resource definition
// files; loads requested and auto-load sections in the background on one loader thread, loads
// single resources on demand on the calling thread, and tells how far requested loading has
// come.
//
// Threads: the main thread and the loader share the manager; one lock guards the sections,
// the queues, the weights and every resource's state. No thread loads a file while holding it:
// a resource is marked busy for the load, and whoever else wants that resource loaded or
// unloaded waits until the load is over, so no resource is ever loaded by two threads at once
// or unloaded under a load. The loader sleeps on a condition variable while there is nothing
// to load, and shutdown stops, wakes and joins it before anything is freed.
class ResourceManager : public Object, public Singleton<ResourceManager> {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    // The section mask pictures are kept in; it is never started or requested.
    static constexpr const char* kUnnamedSection = "unnamed";

    // Makes the manager and starts its loader thread, which waits until loading is enabled.
    // A manager made before is shut down first.
    static ResourceManager* create();
    // Stops and joins the loader thread (after the load it is in, if any), then releases the
    // manager with every section and resource. Does nothing without a manager.
    static void shutdown();
    // The same as shutdown: the loader must be gone before the manager is.
    static void releaseInstance() { shutdown(); }

    ~ResourceManager() override;

    // True from creation until shutdown begins.
    bool isRunning();

    // Prefixed to the definition files' names; empty at first.
    void setBasePath(const std::string& path);
    void addDefinitionFile(const std::string& name);
    // Reads the definition files (in the file system's mode) and adds every section of their
    // "Sections" vector. Missing or malformed files give no sections.
    void loadDefinitions();
    void enableLoading();

    // Stores `section` under its name, releasing one of the same name. An auto-load section
    // with something to load is queued for the loader. Resources equal to ones the manager
    // already holds are replaced by those, so one file is one resource.
    void addSection(ResourceSection* section);
    // Drops the section's name from both queues; then unloads it when asked and forgets it.
    void removeSection(const std::string& name, bool unload);
    // Unloads every loaded resource of the section; it stays and can be requested again.
    void unloadSection(const std::string& name);
    // Queues the section for the loader (once, counting its weight once) when any of its
    // resources is not loaded, and says so; false, with nothing queued, otherwise.
    bool requestSection(const std::string& name);
    // False while loading is not enabled; otherwise true once every requested section is
    // loaded.
    bool isLoadingDone();
    // Empties the request queue and sets both weights to 0.
    void clearRequests();
    // The loaded share of the weight requested since clearRequests; 1 when nothing was.
    float getProgress();

    // Loads the resource on this thread when it is not loaded (waiting for a load under way
    // on the loader instead of loading twice) and returns its object, null after a failure.
    Object* loadResource(const std::string& resourceName, const std::string& sectionName);
    // Unloads the resource when it is loaded, after any load under way.
    void unloadResource(const std::string& resourceName, const std::string& sectionName);
    // The resource's object while it is loaded, else null; never loads.
    Object* getResource(const std::string& resourceName, const std::string& sectionName);
    // The section or resource held under the name, or null (no reference for the caller).
    ResourceSection* findSection(const std::string& name);
    Resource* findResource(const std::string& resourceName, const std::string& sectionName);

    // The first resource of any section that reads the same file, or null.
    Resource* findEqualResource(const Resource& resource);
    // Keeps `resource` in the section "unnamed" under a new unique name, unless an equal
    // resource is held already.
    void addUnnamedResource(Resource* resource);
    // "UNIQUE_0", "UNIQUE_1", ... in turn.
    std::string makeUniqueName();

    // For resources that load another as a part (a picture's mask): when the manager holds a
    // resource equal to `probe` that no other load has under way, loads it on this thread if
    // needed and runs `use` on it while nothing can unload it, then returns true. False when
    // there is none or another thread is loading it; the caller then loads its own copy, so
    // two loads never wait on each other.
    bool useEqualResource(const Resource& probe, const std::function<void(Resource&)>& use);

    // Wakes the loader to look for work. Needs no lock.
    void wakeLoader();

    // The first section named in `queue` that still has something to load, after dropping
    // every name whose section is loaded (adding its weight to the done weight when
    // `countFinished`); null when none is left.
    ResourceSection* nextPendingSection(std::vector<std::string>& queue, bool countFinished);

    // Copies of the queues and the weights, for the loading screen and for tests.
    std::vector<std::string> requestQueue();
    std::vector<std::string> autoQueue();
    int totalWeight();
    int doneWeight();

private:
    using Lock = std::unique_lock<std::mutex>;

    ResourceManager() = default;

    void startLoader();
    void stopLoader();
    void loaderLoop();
    Resource* nextResourceToLoadLocked();
    ResourceSection* nextPendingSectionLocked(std::vector<std::string>& queue, bool countFinished);

    ResourceSection* findSectionLocked(const std::string& name) const;
    Resource* findResourceLocked(const std::string& resourceName,
                                 const std::string& sectionName) const;
    Resource* findEqualResourceLocked(const Resource& resource) const;
    bool hasUnloadedResourceLocked(const ResourceSection& section) const;
    void addSectionLocked(ResourceSection* section);
    void unloadSectionLocked(Lock& lock, const std::string& name);
    // Loads `resource` on this thread unless it is loaded; waits for a load under way.
    void loadNowLocked(Lock& lock, Resource& resource);
    void unloadNowLocked(Lock& lock, Resource& resource);
    void waitWhileBusy(Lock& lock, const Resource& resource);
    std::string makeUniqueNameLocked();

    std::mutex lock_;
    // The loader waits here for work or for the stop.
    std::condition_variable loaderWake_;
    // Threads waiting for a busy resource wait here for its load to end.
    std::condition_variable loadEnded_;
    std::thread loader_;

    std::map<std::string, Holder<ResourceSection>> sections_;
    std::string basePath_;
    std::vector<std::string> definitionFiles_;
    std::vector<std::string> requestQueue_;
    std::vector<std::string> autoQueue_;
    bool running_ = true;
    bool loadingEnabled_ = false;
    int totalWeight_ = 0;
    int doneWeight_ = 0;
    int uniqueCounter_ = 0;
};
