#include "framework/graphics/text/Font.h"

#include "framework/core/config/ConfigDocument.h"
#include "framework/core/config/ConfigValue.h"

JIGSAW_DEFINE_CLASS_INFO(Font, Resource)

Font::Font(ConfigNode& definition)
    : Image(definition)
    , formatFile_(definition.getLeaf("format")->narrowValue()) {
    if (!definition.findChild("format")) {
        fontSize_ = definition.getLeaf("size")->toInt();
        attachedFile_ = definition.getLeaf("attached")->narrowValue();
    }
}

Font::~Font() = default;

void Font::load() {
    if (!formatFile_.empty() && loadPicture()) {
        // The font file is read in this resource's mode, passed with the read: switching the
        // file system's own mode would switch it for a load on the other thread as well.
        Holder<ConfigDocument> definitions(new ConfigDocument(formatFile_));
        definitions->setAccessMode(archiveMode());
        definitions->loadAll();
        Holder<GlyphSet> glyphs(new GlyphSet());
        glyphs->init("", isOnlyMask(), colour(), image());
        glyphs->readDefinitions(*definitions);
        glyphSet_ = glyphs.get();
    }
    loadFinished();
}

Object* Font::getObject() const {
    return glyphSet_.get();
}

void Font::unload() {
    Image::unload();
    glyphSet_.reset();
}

std::string Font::describe() const {
    return Image::describe() + "Object: " + (image() ? "not 0" : "NULL") +
           "; Font Size: " + std::to_string(fontSize_) + "; Attached File: " + attachedFile_ +
           "; Format File: " + formatFile_ + "; ";
}
