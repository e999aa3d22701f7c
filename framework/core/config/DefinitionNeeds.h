#pragma once

#include "framework/core/objects/Object.h"

#include <string>
#include <vector>

// What the code asks the dialog definitions for by name: definition ids with the class each must
// make, and component names with the class each must be. The definitions file is data, so a
// renamed id or component makes a screen silently lose a part; a check holds the shipped file to
// this table instead (checkDefinitionNeeds, in the widgets layer).
//
// How to declare a need: a class that looks a definition or a component up by name declares it
// once, from its layer's class registration function, with the very constants its code uses:
//
//     DefinitionNeeds& needs = definitionNeeds();
//     needs.definition(kQuitDialogId, JIGSAW_KIND(DialogYesNo))
//         .component(DialogYesNo::kYesButton, JIGSAW_KIND(Button))
//         .component(DialogYesNo::kNoButton, JIGSAW_KIND(Button));
//     needs.everyDefinitionOf(JIGSAW_KIND(DialogSpecial))
//         .component(DialogSpecial::kOkButton, JIGSAW_KIND(Button));
//
// definition: the definition `id` of "dialogs" must make an object of that kind (or a kind
// derived from it) holding those components. everyDefinitionOf: every definition of "dialogs"
// that makes an object of that kind must hold them, for a class that looks components up in its
// own definition. Declaring the same id or kind again adds to the need already declared, and a
// component declared again replaces the earlier one, so registration may run more than once.

// A class by its descriptor, with its name for the check's report.
struct NeededKind {
    const ClassInfo* info = nullptr;
    std::string name;
};

// The kind of `Class`, named as written.
#define JIGSAW_KIND(Class) (NeededKind{&Class::kClassInfo, #Class})

struct ComponentNeed {
    std::string name;
    NeededKind kind;
};

struct DefinitionNeed {
    // Empty for a need of every definition of the kind.
    std::string id;
    NeededKind kind;
    std::vector<ComponentNeed> components;

    // Adds the component `name`, of `kind`, to the need; returns the need for the next one.
    DefinitionNeed& component(const std::string& name, const NeededKind& kind);
};

class DefinitionNeeds {
public:
    // The need of the definition `id`. Declared again with another kind, the later kind holds.
    DefinitionNeed& definition(const std::string& id, const NeededKind& kind);
    // The need of every definition whose object is of `kind`.
    DefinitionNeed& everyDefinitionOf(const NeededKind& kind);

    const std::vector<DefinitionNeed>& definitions() const { return definitions_; }
    const std::vector<DefinitionNeed>& kinds() const { return kinds_; }
    bool empty() const { return definitions_.empty() && kinds_.empty(); }
    void clear();

private:
    std::vector<DefinitionNeed> definitions_;
    std::vector<DefinitionNeed> kinds_;
};

// The game's own table, filled by the layers' class registration functions.
DefinitionNeeds& definitionNeeds();
