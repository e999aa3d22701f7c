/*
 * Keeps declared needs in two lists, one keyed by definition id and one by class descriptor. Each
 * declaration searches its list first, so a repeat extends the entry already there, and hands back
 * a reference on which component calls are chained.
 */
#include "framework/core/config/DefinitionNeeds.h"

#include <algorithm>

DefinitionNeed& DefinitionNeed::component(const std::string& name, const NeededKind& kind) {
    auto found = std::find_if(components.begin(), components.end(),
                              [&](const ComponentNeed& need) { return need.name == name; });
    if (found != components.end()) {
        found->kind = kind;
    } else {
        components.push_back({name, kind});
    }
    return *this;
}

DefinitionNeed& DefinitionNeeds::definition(const std::string& id, const NeededKind& kind) {
    auto found = std::find_if(definitions_.begin(), definitions_.end(),
                              [&](const DefinitionNeed& need) { return need.id == id; });
    if (found != definitions_.end()) {
        found->kind = kind;
        return *found;
    }
    // The reference points into the vector, so adding another id may move the entry and leave it
    // dangling; chain the component calls at once.
    return definitions_.emplace_back(DefinitionNeed{id, kind, {}});
}

DefinitionNeed& DefinitionNeeds::everyDefinitionOf(const NeededKind& kind) {
    auto found = std::find_if(kinds_.begin(), kinds_.end(), [&](const DefinitionNeed& need) {
        // Kinds match by descriptor address alone, so a differing name still finds the entry.
        return need.kind.info == kind.info;
    });
    if (found != kinds_.end()) {
        return *found;
    }
    return kinds_.emplace_back(DefinitionNeed{"", kind, {}});
}

void DefinitionNeeds::clear() {
    definitions_.clear();
    kinds_.clear();
}

DefinitionNeeds& definitionNeeds() {
    static DefinitionNeeds needs;
    return needs;
}
