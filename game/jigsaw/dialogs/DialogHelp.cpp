#include "game/jigsaw/dialogs/DialogHelp.h"

#include "framework/core/config/ConfigValue.h"
#include "framework/core/config/PropertyStore.h"
#include "framework/core/objects/TextFormat.h"
#include "framework/widgets/DefinitionReading.h"
#include "framework/widgets/controls/Button.h"
#include "framework/widgets/controls/Slider.h"
#include "framework/widgets/panels/ScrollPanel.h"
#include "framework/widgets/text/Label.h"
#include "game/jigsaw/dialogs/DialogLookup.h"

JIGSAW_DEFINE_CLASS_INFO(DialogHelp, DialogVantry)

namespace {

// The footer's format: the definition's own text, else its localised one.
std::u16string footerFormatOf(const ConfigNode& definition) {
    if (const ConfigLeaf* format = findAttribute(definition, "format")) {
        return format->wideValue();
    }
    if (const ConfigLeaf* key = findAttribute(definition, "formatid")) {
        return PropertyStore::getText(key->narrowValue());
    }
    return {};
}

// Lays the panel out again for its size. The size it is given is that of the area the text
// shows in: the panel adds its scroll bars to it, so its own size, bars and all, would push
// the bars out by their width every time.
void layOutAgain(ScrollPanel& panel) {
    const Slider* vertical = panel.getVerticalBar();
    const Slider* horizontal = panel.getHorizontalBar();
    panel.setSize(panel.getWidth() - (vertical ? vertical->getWidth() : 0),
                  panel.getHeight() - (horizontal ? horizontal->getHeight() : 0));
}

} // namespace

DialogHelp::DialogHelp(ConfigNode& definition)
    : DialogVantry(definition)
    , pages_(definition.getVector("text"))
    , footerFormat_(footerFormatOf(definition))
    , footer_(findComponentOf<Label>(*this, kFooter))
    , content_(findComponentOf<Label>(*this, kContent))
    , textPanel_(findComponentOf<ScrollPanel>(*this, kTextPanel))
    , previous_(findComponentOf<Button>(*this, kPrevButton))
    , next_(findComponentOf<Button>(*this, kNextButton)) {
    if (textPanel_) {
        textPanel_->connectScrollbars(this);
    }
    connect(kOkButton, static_cast<GameNode*>(this),
            static_cast<WidgetCallback>(&DialogVantry::close), this);
    connect(kPrevButton, this, &onPrev, this);
    connect(kNextButton, this, &onNext, this);
    showPage();
}

DialogHelp::~DialogHelp() = default;

void DialogHelp::initFromNode(ConfigNode& definition) {
    DialogVantry::initFromNode(definition);
    if (textPanel_) {
        layOutAgain(*textPanel_);
    }
}

DialogHelp* DialogHelp::create(Scene& scene, int page) {
    DialogHelp* dialog = getOrCreateDialog<DialogHelp>(scene, kDefinitionId);
    if (dialog) {
        dialog->turnTo(page);
    }
    return dialog;
}

DialogHelp* DialogHelp::show(Scene& scene, int page) {
    DialogHelp* dialog = create(scene, page);
    showDialogOnce(scene, dialog);
    return dialog;
}

int DialogHelp::getPageCount() const {
    return pages_->size();
}

std::string DialogHelp::pageKey() const {
    return pages_->vectorAt(page_)->leafAt(1)->narrowValue();
}

void DialogHelp::showPage() {
    if (content_) {
        const std::string key = pageKey();
        content_->setText(key.empty() ? std::u16string() : PropertyStore::getText(key));
        content_->fitHeightToText();
        // A label of fixed width draws its text at the height it had while fitting, the last
        // page's: drawn again at the height that holds all of it.
        content_->layout();
    }
    if (textPanel_) {
        textPanel_->setVerticalPosition(0.0f);
        textPanel_->setContentHeight((content_ ? content_->getHeight() : 0) + kContentMargin);
        layOutAgain(*textPanel_);
        textPanel_->markChanged();
    }
    if (footer_) {
        footer_->setText(formatText(footerFormat_, {page_ + 1, getPageCount()}, kMaxFooterLength));
    }
    enableButton(previous_, page_ > 0);
    enableButton(next_, page_ < getPageCount() - 1);
}

void DialogHelp::turnTo(int page) {
    page_ = page;
    showPage();
}

void DialogHelp::onPrev(void* dialog, Sprite* /*button*/) {
    auto& self = *static_cast<DialogHelp*>(dialog);
    if (self.page_ > 0) {
        self.turnTo(self.page_ - 1);
    }
}

void DialogHelp::onNext(void* dialog, Sprite* /*button*/) {
    auto& self = *static_cast<DialogHelp*>(dialog);
    if (self.page_ < self.getPageCount() - 1) {
        self.turnTo(self.page_ + 1);
    }
}

DialogHelp* asDialogHelp(GameNode* node) {
    return isKindOf<DialogHelp>(node) ? static_cast<DialogHelp*>(node) : nullptr;
}
