/*
 * Keeps the state shared by all loadable files: path, access mode, flags and weight. A derived
 * load ends in loadFinished, and unload resets the flags so that the resource can load again.
 * While the manager has marked a resource busy, that mark decides the reported state.
 */
#include "framework/core/resources/Resource.h"

#include "framework/core/config/ConfigValue.h"
#include "framework/core/files/FilePaths.h"
#include "framework/core/files/FileSystem.h"
#include "framework/core/resources/ResourceManager.h"

JIGSAW_DEFINE_CLASS_INFO(Resource, Object)

Resource::Resource(const std::string& fileName)
    : file_(normaliseResourcePath(fileName)) {}

Resource::Resource(ConfigNode& definition)
    : file_(normaliseResourcePath(definition.getLeaf("file")->narrowValue()))
    , archiveMode_(archiveModeFromWord(definition.getLeaf("archive")->narrowValue())) {}

int Resource::archiveModeFromWord(const std::string& word) {
    if (word == "file") {
        return kModePlainFile;
    }
    if (word == "zip") {
        return kModeArchive;
    }
    if (word == "encryptfile") {
        return kModeScrambledFile;
    }
    if (word == "encryptzip") {
        return kModeScrambledArchive;
    }
    return kModeDefault;
}

void Resource::setFile(const std::string& fileName) {
    file_ = normaliseResourcePath(fileName);
}

void Resource::unload() {
    wakeLoaderThread();
    loaded_ = false;
    error_ = false;
    loadedWeight_ = 0;
}

// Both names went through normaliseResourcePath when they were set, so the exact comparison works
// on normalised paths. The archive mode plays no part.
bool Resource::equals(const Resource& other) const {
    return file_ == other.file_;
}

// The error flag is left alone, so after a failed load the resource is both loaded and in error.
void Resource::loadFinished() {
    loadedWeight_ = weight_;
    loaded_ = true;
}

void Resource::initFromNode(ConfigNode&) {}

Resource::LoadState Resource::loadState() const {
    // Tested first, so loaded_ is not read while a loading thread may be changing it.
    if (busy_) {
        return LoadState::Loading;
    }
    return loaded_ ? LoadState::Loaded : LoadState::Idle;
}

void Resource::wakeLoaderThread() {
    // Does nothing while no manager exists, so a resource can be unloaded without one.
    if (ResourceManager* manager = ResourceManager::get()) {
        manager->wakeLoader();
    }
}

std::string Resource::describe() const {
    return Object::describe() + "Has Error: " + (error_ ? "true" : "false") +
           "; Is Loaded: " + (loaded_ ? "true" : "false") + "; File Name: " + file_ + ";\n\t\t\t";
}
