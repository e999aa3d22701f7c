#pragma once

#include "framework/core/config/ConfigDocument.h"
#include "framework/core/objects/Holder.h"
#include "framework/core/objects/Object.h"
#include "framework/core/objects/Singleton.h"

#include <string>

// Makes screens, dialogs and their widgets by name from the dialog definitions file.
//
// The file holds a top-level node "dialogs" whose children are the creatable definitions,
// each an element named after the class to make, with its id as the name callers ask for.
// Beside "dialogs" it holds definitions that other code reads directly through document():
// frame painters named by a dialog's "painterid", and the default tooltip.
class DialogFactory : public Object, public Singleton<DialogFactory> {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    // The id of the top-level node that holds the creatable definitions.
    static constexpr const char* kDialogsNodeId = "dialogs";

    // Makes the factory for `fileName`, replacing one that exists, and loads the file.
    static DialogFactory* create(const std::string& fileName);

    // Drops every definition and reads the file again, in the file system's mode. A missing
    // or malformed file leaves the document empty.
    void reload();

    // A new object made from the definition `name` of "dialogs", with reference count 0, or
    // null when there is no such definition node or its class is not registered. Every call
    // makes a new object; the caller keeps it by adding a reference.
    Object* createDialog(const std::string& name) const;

    ConfigDocument& document() const { return *document_; }
    const std::string& fileName() const { return fileName_; }

private:
    explicit DialogFactory(std::string fileName);

    std::string fileName_;
    Holder<ConfigDocument> document_;
};
