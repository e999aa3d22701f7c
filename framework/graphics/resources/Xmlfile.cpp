/*
 * Reads one file into a ConfigDocument and holds it as the resource's object; load fills a fresh
 * document before replacing the held one, and unload drops it after the base class's unload.
 */
#include "framework/graphics/resources/Xmlfile.h"

JIGSAW_DEFINE_CLASS_INFO(Xmlfile, Resource)

Xmlfile::Xmlfile(ConfigNode& definition)
    : Resource(definition) {}

Xmlfile::~Xmlfile() = default;

void Xmlfile::load() {
    Holder<ConfigDocument> document(new ConfigDocument(file()));
    document->loadAll();
    document_ = document.get();
    loadFinished();
}

Object* Xmlfile::getObject() const {
    return document_.get();
}

void Xmlfile::unload() {
    Resource::unload();
    document_.reset();
}

std::string Xmlfile::describe() const {
    return Resource::describe() + "Object: " + (document_ ? "not 0" : "NULL") + "; ";
}
