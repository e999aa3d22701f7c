#pragma once

#include "framework/core/config/ConfigDocument.h"
#include "framework/core/objects/Holder.h"
#include "framework/core/resources/Resource.h"

// An XML definition file loaded as a value tree. It is always read in the file system's own
// mode: the "archive" attribute is not used for this kind. A missing file loads as an empty
// document, not as an error.
class Xmlfile : public Resource {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    explicit Xmlfile(ConfigNode& definition);
    ~Xmlfile() override;

    void load() override;
    // The ConfigDocument, or null.
    Object* getObject() const override;
    void unload() override;
    std::string describe() const override;

    ConfigDocument* document() const { return document_.get(); }

private:
    Holder<ConfigDocument> document_;
};
