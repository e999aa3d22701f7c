/*
 * Loads one definitions file into a document and turns a named child of its "dialogs" node into an
 * object through the class registry. The document is created once and refilled by each reload.
 */
#include "framework/core/config/DialogFactory.h"

#include "framework/core/config/ClassRegistry.h"

#include <utility>

JIGSAW_DEFINE_CLASS_INFO(DialogFactory, Object)

DialogFactory::DialogFactory(std::string fileName)
    : fileName_(std::move(fileName))
    , document_(new ConfigDocument()) {}

DialogFactory* DialogFactory::create(const std::string& fileName) {
    DialogFactory* factory = install(new DialogFactory(fileName));
    factory->reload();
    return factory;
}

void DialogFactory::reload() {
    document_->removeAllChildren();
    document_->clearFiles();
    document_->addFile(fileName_);
    document_->loadAll();
}

Object* DialogFactory::createDialog(const std::string& name) const {
    if (name.empty()) {
        return nullptr;
    }
    ConfigValue* definition = document_->getNode(kDialogsNodeId)->findChild(name);
    // A value that is not a node describes no object, so it counts as not found.
    if (!definition || !definition->isNode()) {
        return nullptr;
    }
    return ClassRegistry::get()->createFromNode(definition);
}
