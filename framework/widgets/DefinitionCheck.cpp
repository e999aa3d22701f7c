/*
 * Makes objects from dialog definitions and inspects them, gathering complaints as text instead of
 * stopping at the first. One Checker runs three passes: the definitions needed by name, then all
 * dialog definitions against each kind need, then the painterid references, which are read from
 * the definition tree and not from the made dialogs. The faults stand in that order and are moved
 * out at the end, so a Checker serves one run.
 */
#include "framework/widgets/DefinitionCheck.h"

#include "framework/core/config/ClassRegistry.h"
#include "framework/core/config/DefinitionNeeds.h"
#include "framework/core/config/DialogFactory.h"
#include "framework/graphics/frames/DialogPainterBase.h"
#include "framework/widgets/panels/Panel.h"

namespace {

class Checker {
public:
    // Keeps references into the factory and its document, so both must outlive the checker. The
    // document must have the dialogs node, which is dereferenced unchecked.
    explicit Checker(const DialogFactory& factory)
        : factory_(factory)
        , dialogs_(*factory.document().getNode(DialogFactory::kDialogsNodeId)) {}

    void checkDefinition(const DefinitionNeed& need) {
        Holder<Object> made(factory_.createDialog(need.id));
        if (!made) {
            fault(need.id, "nothing is made (no such definition, or its class is unknown)");
        } else if (!isKindOf(made.get(), need.kind.info)) {
            fault(need.id, "makes no " + need.kind.name);
        } else {
            checkComponents(need.id, *made, need);
        }
    }

    // Every definition is made once per kind need; that is cheap next to what it guards.
    void checkEveryDefinitionOf(const DefinitionNeed& need) {
        for (const auto& [id, definition] : dialogs_.children()) {
            Holder<Object> made(factory_.createDialog(id));
            // An object of another kind is passed over without a fault, since the need speaks only
            // of its own kind.
            if (isKindOf(made.get(), need.kind.info)) {
                checkComponents(id, *made, need);
            }
        }
    }

    void checkPainterIds() {
        for (const auto& [id, definition] : dialogs_.children()) {
            checkPainterIdsBelow(id, *definition);
        }
    }

    std::vector<std::string> takeFaults() { return std::move(faults_); }

private:
    void fault(const std::string& where, const std::string& what) {
        faults_.push_back(where + ": " + what);
    }

    void checkComponents(const std::string& id, Object& made, const DefinitionNeed& need) {
        // This comes before the panel test, so a need that lists no components can also be met by
        // an object that is no panel.
        if (need.components.empty()) {
            return;
        }
        // One fault stands for the whole list here; going on would need the cast to Panel below,
        // which holds only for panels.
        if (!isKindOf<Panel>(&made)) {
            fault(id, "is no panel, so it holds none of its components");
            return;
        }
        const Panel& panel = static_cast<const Panel&>(made);
        for (const ComponentNeed& component : need.components) {
            const GameNode* found = panel.findComponent(component.name);
            if (!found) {
                fault(id, "no component " + component.name);
            } else if (!isKindOf(found, component.kind.info)) {
                fault(id, "component " + component.name + " is no " + component.kind.name);
            }
        }
    }

    // Nested definitions (components, children) may name frames of their own.
    void checkPainterIdsBelow(const std::string& id, ConfigValue& value) {
        if (value.isNode()) {
            ConfigNode& node = *value.asNode();
            const ConfigValue* painterId = node.findChild("painterid");
            // A "painter" entry beside the id, whatever its type, exempts the id from the check.
            if (painterId && painterId->isLeaf() && !node.findChild("painter")) {
                checkPainter(id, static_cast<const ConfigLeaf*>(painterId)->narrowValue());
            }
            for (const auto& [childId, child] : node.children()) {
                // The dialog's own id is passed down unchanged, so a fault deep inside a nested
                // definition is reported under the top-level dialog.
                checkPainterIdsBelow(id, *child);
            }
        } else if (value.isVector()) {
            for (const Holder<ConfigValue>& element :
                 static_cast<ConfigVector&>(value).elements()) {
                checkPainterIdsBelow(id, *element);
            }
        }
    }

    void checkPainter(const std::string& id, const std::string& painterId) {
        // The lookup is in the whole document, not among the dialogs. A missing entry, one that is
        // no node and one that makes some other object all end in the same fault: for dialog "a"
        // with painterid "b", "a: painterid b names no frame painter".
        ConfigValue* definition = factory_.document().findChild(painterId);
        Holder<Object> made(definition && definition->isNode()
                                ? ClassRegistry::get()->createFromNode(definition)
                                : nullptr);
        if (!isKindOf<DialogPainterBase>(made.get())) {
            fault(id, "painterid " + painterId + " names no frame painter");
        }
    }

    const DialogFactory& factory_;
    const ConfigNode& dialogs_;
    std::vector<std::string> faults_;
};

} // namespace

std::vector<std::string> checkDefinitionNeeds(const DefinitionNeeds& needs,
                                              const DialogFactory& factory) {
    Checker checker(factory);
    // Nothing removes duplicates: a definition that is needed by name and is also of a needed kind
    // is made in both passes, and a missing component that both needs list is reported twice.
    for (const DefinitionNeed& need : needs.definitions()) {
        checker.checkDefinition(need);
    }
    for (const DefinitionNeed& need : needs.kinds()) {
        checker.checkEveryDefinitionOf(need);
    }
    checker.checkPainterIds();
    return checker.takeFaults();
}
