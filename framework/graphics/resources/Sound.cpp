#include "framework/graphics/resources/Sound.h"

#include "framework/core/config/ConfigValue.h"
#include "framework/core/files/FileSystem.h"

JIGSAW_DEFINE_CLASS_INFO(Sound, Resource)

Sound::Sound(ConfigNode& definition)
    : Resource(definition) {
    if (definition.findChild("volume")) {
        volume_ = definition.getLeaf("volume")->toInt() & 0xFF;
    }
}

Sound::~Sound() = default;

void Sound::load() {
    Holder<SoundSample> sample(new SoundSample());
    sample->setVolume(volume_);
    // The mode goes with the call: switching the file system's own mode would change it for
    // a load on the other thread too.
    if (sample->load(FileSystem::get(), kSampleMode, file(), archiveMode()) != 0) {
        setError();
    }
    sample_ = sample.get();
    loadFinished();
}

Object* Sound::getObject() const {
    return sample_.get();
}

void Sound::unload() {
    Resource::unload();
    sample_.reset();
}

std::string Sound::describe() const {
    return Resource::describe() + "Object: " + (sample_ ? "not 0" : "NULL") +
           "; Volume: " + std::to_string(volume_) + "; ";
}
