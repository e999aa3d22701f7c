#pragma once

#include "framework/core/objects/Object.h"

#include <string>

class ConfigNode;

// Base of everything "resources.xml" names: a picture, a sound sample, a bitmap font or an XML
// file, read from one data file and loaded and unloaded by the resource manager, on the main
// thread or on its loader thread.
//
// A resource that belongs to the manager is loaded and unloaded only through the manager: it
// marks the resource busy while one thread loads it, and keeps every other thread away from
// the resource's state until the load is over.
class Resource : public Object {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    enum class LoadState { Idle, Loading, Loaded };

    // A resource for one file in the file system's own mode (mask pictures are made so).
    explicit Resource(const std::string& fileName);
    // Reads "file" and "archive" from a definition.
    explicit Resource(ConfigNode& definition);

    // Reads the file and builds the object. Always ends with loadFinished, also after a
    // failure, which sets the error flag instead of making an object.
    virtual void load() = 0;
    // The loaded object, or null; never loads.
    virtual Object* getObject() const = 0;
    // Drops the object and clears the loaded and error flags; the resource can load again.
    virtual void unload();
    // Two resources are equal when they read the same file (compared exactly).
    virtual bool equals(const Resource& other) const;
    virtual void loadFinished();
    // The creator's hook after construction; the kinds read everything in their constructors.
    virtual void initFromNode(ConfigNode& definition);

    std::string describe() const override;

    const std::string& file() const { return file_; }
    int archiveMode() const { return archiveMode_; }
    bool isLoaded() const { return loaded_; }
    bool hasError() const { return error_; }
    int weight() const { return weight_; }
    int loadedWeight() const { return loadedWeight_; }

    // Loading while a thread loads the resource through the manager. Read only under the
    // manager's lock.
    LoadState loadState() const;

    // The access mode an "archive" word names: "file" 1, "zip" 2, "encryptfile" 3,
    // "encryptzip" 4; any other word, capitals included, is 0 (the file system's own mode).
    static int archiveModeFromWord(const std::string& word);

protected:
    void setFile(const std::string& fileName);
    void setError() { error_ = true; }
    // Tells the loader thread that a resource became unloaded, so sections it serves are
    // loaded again.
    static void wakeLoaderThread();

private:
    friend class ResourceManager;
    // Set by the manager, under its lock, while one thread loads the resource: every other
    // thread then keeps away from the flags and the object until the load is over.
    bool isBusy() const { return busy_; }
    void setBusy(bool busy) { busy_ = busy; }

    std::string file_;
    int archiveMode_ = 0;
    bool loaded_ = false;
    bool error_ = false;
    int weight_ = 1;
    int loadedWeight_ = 0;
    bool busy_ = false;
};
