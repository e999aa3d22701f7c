#pragma once

#include "framework/core/objects/Holder.h"
#include "framework/core/objects/Object.h"
#include "framework/core/resources/Resource.h"

#include <map>
#include <string>

class ConfigNode;

// A named group of resources that is loaded and unloaded together. Sections that name the
// same file share one resource: the manager puts the resource it already holds in place of a
// new section's equal one when the section is added.
class ResourceSection : public Object {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    // Resources by their name in the section; this order is the order they load in.
    using Resources = std::map<std::string, Holder<Resource>>;

    ResourceSection(std::string name, bool autoLoad);
    // Reads "name" and "auto", and makes one resource of every child node through the class
    // registry by its element name, named by the child's "id". A child whose element name
    // has no creator is left out.
    explicit ResourceSection(ConfigNode& definition);

    // Stores `resource` under `name`, releasing one stored there before.
    void addResource(Resource* resource, const std::string& name);
    // The resource stored under `name`, or null.
    Resource* findResource(const std::string& name) const;

    const std::string& name() const { return name_; }
    bool isAuto() const { return auto_; }
    bool hasStarted() const { return started_; }
    void setStarted(bool started) { started_ = started; }
    const Resources& resources() const { return resources_; }

    // Reads every resource's flags: ask while no load of the section is under way.
    std::string describe() const override;

private:
    std::string name_;
    bool auto_ = false;
    bool started_ = false;
    Resources resources_;
};
