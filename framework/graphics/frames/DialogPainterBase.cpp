/*
 * Keeps the section and image names from the definition and turns them into images on request.
 * getImage runs lookUpImages before it answers, so a pointer from an earlier call may no longer be
 * the current image.
 */
#include "framework/graphics/frames/DialogPainterBase.h"

#include "framework/core/config/ConfigValue.h"
#include "framework/core/resources/ResourceManager.h"
#include "framework/graphics/pixels/PixelBuffer.h"

JIGSAW_DEFINE_CLASS_INFO(DialogPainterBase, Object)

DialogPainterBase::DialogPainterBase(ConfigNode& definition)
    : section_(definition.getLeaf("section")->narrowValue()) {
    const ConfigVector* images = definition.getVector("images");
    names_.reserve(static_cast<std::size_t>(images->size()));
    for (int i = 0; i < images->size(); ++i) {
        names_.push_back(images->leafAt(i)->narrowValue());
    }
}

DialogPainterBase::~DialogPainterBase() = default;

void DialogPainterBase::initFromNode(ConfigNode& /*definition*/) {}

PixelBuffer* DialogPainterBase::getImage(int index) {
    lookUpImages();
    // A definition may list fewer than nine images; the parts beyond its list come back null.
    if (index < 0 || index >= static_cast<int>(images_.size())) {
        return nullptr;
    }
    return images_[static_cast<std::size_t>(index)].get();
}

void DialogPainterBase::lookUpImages() {
    if (names_.empty()) {
        return;
    }
    images_.resize(names_.size());
    ResourceManager* resources = ResourceManager::get();
    for (std::size_t i = 0; i < names_.size(); ++i) {
        Object* found = nullptr;
        if (resources && !names_[i].empty()) {
            found = resources->getResource(names_[i], section_);
        }
        // A name can belong to another kind of resource, so the kind is checked before the cast.
        // Storing null also drops the image held from the last lookup.
        images_[i] = isKindOf<PixelBuffer>(found) ? static_cast<PixelBuffer*>(found) : nullptr;
    }
}
