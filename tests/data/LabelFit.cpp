/*
 * Lays texts out in the real labels and measures in pixels how far each one overflows. misfits
 * finds the dialog and its label, sets the text and has misfitOf pick the measure: a label of
 * fixed size is held against itself, one that sizes itself against the button or panel around it.
 * tooltipMisfits puts each tooltip into one shared label and holds it against the screen. An empty
 * misfit text means a fit throughout. Labels are reused from text to text, so each must be
 * measured before the next text is set.
 */
#include "tests/data/LabelFit.h"

#include "framework/core/config/ClassRegistry.h"
#include "framework/core/config/DialogFactory.h"
#include "framework/core/objects/TextConversion.h"
#include "framework/graphics/frames/DialogPainterBase.h"
#include "framework/graphics/pixels/PixelBuffer.h"
#include "framework/scenes/ToolTip.h"
#include "framework/widgets/controls/TextButton.h"
#include "framework/widgets/panels/Dialog.h"
#include "framework/widgets/panels/ScrollPanel.h"
#include "framework/widgets/sprites/ResourceLookup.h"
#include "framework/widgets/text/Label.h"
#include "game/shell/screens/LoadingScreen.h"
#include "tools/screenshots/HeadlessGame.h"

#include <algorithm>

namespace textsfit {

namespace {

// A caption keeps this far from either end of its button, where the button's picture rounds
// off.
constexpr int kCaptionMargin = 8;

// The search starts at the parent, so a scroll panel does not count as scrolled by itself.
bool isScrolled(const GameNode& node) {
    for (const GameNode* up = node.getParent(); up; up = up->getParent()) {
        if (isKindOf<ScrollPanel>(up)) {
            return true;
        }
    }
    return false;
}

// The widget whose box a label that sizes itself must stay in: its text button, or the
// nearest dialog or panel around it.
const Sprite* hostOf(const Label& label) {
    // The nearest match wins: a label in a button on a dialog is held to the button, not to the
    // dialog.
    for (const GameNode* up = label.getParent(); up; up = up->getParent()) {
        if (isKindOf<TextButton>(up) || isKindOf<Panel>(up)) {
            return static_cast<const Sprite*>(up);
        }
    }
    return nullptr;
}

// How far from its sides a host keeps text: a button's rounded ends, a dialog's frame.
int sideMarginOf(const Sprite& host) {
    if (isKindOf<TextButton>(&host)) {
        return kCaptionMargin;
    }
    const DialogPainterBase* frame =
        isKindOf<Dialog>(&host) ? static_cast<const Dialog&>(host).getPainter() : nullptr;
    // The side image is the fourth name, so a shorter list has none to measure. Plain panels have
    // no painter here and get no margin either.
    if (!frame || frame->imageNames().size() < 4) {
        return 0;
    }
    // The frame's images run top left, top, top right, left, ...
    const PixelBuffer* side = findImageResource(frame->imageNames()[3], frame->section());
    return side ? side->getWidth() : 0;
}

// What is wrong with the text the label shows now: empty when it fits.
std::string misfitOf(const Label& label) {
    if (!label.isAutoFitSize()) {
        // The label keeps its size; a label that scrolls may grow down as far as it likes.
        const Rect text = label.getTextBounds();
        const int wide = text.w - label.getWidth();
        const int high = isScrolled(label) ? 0 : text.h - label.getHeight();
        std::string misfit;
        // A text 212 px wide in a label of 200 px gives "12 px too wide for its 200 px". Zero or
        // less means there is room.
        if (wide > 0) {
            misfit += std::to_string(wide) + " px too wide for its " +
                      std::to_string(label.getWidth()) + " px";
        }
        if (high > 0) {
            misfit += std::string(misfit.empty() ? "" : ", ") + std::to_string(high) +
                      " px too high for its " + std::to_string(label.getHeight()) + " px (" +
                      std::to_string(label.getLines().size()) + " lines)";
        }
        return misfit;
    }
    const Sprite* host = hostOf(label);
    if (!host) {
        // With no button or panel around it, the label has no box to leave, so it counts as
        // fitting.
        return {};
    }
    return overflowOf(boxOf(label), boxOf(*host), sideMarginOf(*host),
                      host->getName().empty() ? "its dialog" : host->getName());
}

} // namespace

// A button is answered with its inner label. A component that is neither button nor label gives
// null, which misfits reports as a missing label.
Label* labelOf(GameNode* component) {
    if (isKindOf<TextButton>(component)) {
        return static_cast<TextButton*>(component)->getLabel();
    }
    return isKindOf<Label>(component) ? static_cast<Label*>(component) : nullptr;
}

Box boxOf(const Sprite& sprite) {
    // The absolute position is that of the anchor point, so the anchor's offset, cut to whole
    // pixels, is taken off to reach the top left corner. Right and bottom lie just outside the
    // box: left 10 and width 50 give right 60.
    const int left = sprite.getAbsoluteX() - static_cast<int>(sprite.getAnchorPoint().x);
    const int top = sprite.getAbsoluteY() - static_cast<int>(sprite.getAnchorPoint().y);
    return {left, top, left + sprite.getWidth(), top + sprite.getHeight()};
}

Box inkBoxOf(const Label& label) {
    const Box box = boxOf(label);
    const auto* image = static_cast<const MemoryBuffer32*>(label.getImage());
    if (!image) {
        // Without an image the result is an empty box at the label's top left corner.
        return {box.left, box.top, box.left, box.top};
    }
    // The box starts inside out, left and top at their largest and right and bottom at 0, so the
    // first drawn pixel sets all four sides.
    Box ink{image->getWidth(), image->getHeight(), 0, 0};
    for (int y = 0; y < image->getHeight(); ++y) {
        for (int x = 0; x < image->getWidth(); ++x) {
            // A pixel counts as drawn when its top eight bits are not all zero. The + 1 keeps
            // right and bottom just outside: a lone pixel at (3, 2) gives 3, 2, 4, 3.
            if ((image->pixel(x, y) >> 24) != 0) {
                ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1),
                       std::max(ink.bottom, y + 1)};
            }
        }
    }
    return {box.left + ink.left, box.top + ink.top, box.left + ink.right, box.top + ink.bottom};
}

std::string overflowOf(const Box& used, const Box& room, int margin, const std::string& where) {
    // The overflow of both sides is added up, and the margin narrows the room only sideways. With
    // `used` from 5 to 120, `room` from 0 to 100 and a margin of 8, the left adds 3 and the right
    // 28: "31 px too wide: 115 px in the 84 px".
    const int wide = std::max(room.left + margin - used.left, 0) +
                     std::max(used.right - (room.right - margin), 0);
    const int high = std::max(room.top - used.top, 0) + std::max(used.bottom - room.bottom, 0);
    std::string misfit;
    if (wide > 0) {
        misfit = std::to_string(wide) + " px too wide: " + std::to_string(used.right - used.left) +
                 " px in the " + std::to_string(room.right - room.left - 2 * margin) +
                 " px inside " + where;
    }
    if (high > 0) {
        misfit += std::string(misfit.empty() ? "" : ", ") + std::to_string(high) +
                  " px too high: " + std::to_string(used.bottom - used.top) + " px reaching past " +
                  (used.top < room.top ? "the top" : "the bottom") + " of " + where;
    }
    return misfit;
}

std::string describeFault(const std::string& where, const MadeText& text,
                          const std::u16string& shown, const std::string& misfit) {
    return where + " showing " + text.name() + " \"" + wideToNarrow(shown) + "\": " + misfit;
}

Panel* MadeDialogs::find(const std::string& id) {
    auto found = made_.find(id);
    if (found == made_.end()) {
        // Whatever createDialog returns is kept, so an id is created once even when the result is
        // no panel and find keeps answering null.
        found = made_.emplace(id, Holder<Object>(DialogFactory::get()->createDialog(id))).first;
    }
    Object* object = found->second.get();
    return isKindOf<Panel>(object) ? static_cast<Panel*>(object) : nullptr;
}

Faults misfits(const std::vector<ShownText>& shown, const std::string& language) {
    Faults faults;
    // Lives for the whole run, so the texts of one dialog share it and the label pointers stay
    // usable between rounds.
    MadeDialogs dialogs;
    for (const ShownText& item : shown) {
        const std::string where = language + ": " + item.dialog + "/" + item.component;
        Panel* dialog = dialogs.find(item.dialog);
        Label* label = dialog ? labelOf(dialog->findComponent(item.component)) : nullptr;
        if (!label) {
            faults.push_back(where + " showing " + item.text.name() + ": no such label");
            continue;
        }
        // Checked after the lookup, so a missing label is still reported for a text that would be
        // truncated.
        if (label->getTextWrapStyle() == Label::kTextTruncated) {
            continue;
        }
        // Made once, so the text in a fault is exactly the one that was measured.
        const std::u16string shownText = item.text.make();
        label->setText(shownText);
        if (const std::string misfit = misfitOf(*label); !misfit.empty()) {
            faults.push_back(describeFault(where, item.text, shownText, misfit));
        }
    }
    return faults;
}

Faults tooltipMisfits(const std::string& language) {
    Faults faults;
    // Keeps the tooltip alive for as long as `label`, which is reached through it, is in use.
    Holder<Object> made(ClassRegistry::get()->createFromNode(
        DialogFactory::get()->document().getNode(LoadingScreen::kTooltipDefinition)));
    const auto* tooltip =
        isKindOf<ToolTip>(made.get()) ? static_cast<ToolTip*>(made.get()) : nullptr;
    Sprite* renderer = tooltip ? tooltip->getRenderer() : nullptr;
    if (!isKindOf<ToolTipLabel>(renderer)) {
        // An empty list would read as if every tooltip fitted, so a missing label is a fault of
        // its own.
        return {language + ": " + LoadingScreen::kTooltipDefinition + " makes no tooltip label"};
    }
    auto& label = static_cast<ToolTipLabel&>(*renderer);
    const Box screen{0, 0, HeadlessGame::kWidth, HeadlessGame::kHeight};
    for (const MadeText& text : everyTooltip()) {
        const std::u16string shown = text.make();
        label.setTooltip(shown);
        const int padding = label.getPadding();
        // The padding counts on both sides: a label of 300 by 40 with padding 6 takes 312 by 52.
        // The box sits at the screen's corner, so only its size is tested, not where a tooltip
        // appears.
        const Box box{0, 0, label.getWidth() + 2 * padding, label.getHeight() + 2 * padding};
        if (const std::string misfit = overflowOf(box, screen, 0, "the screen"); !misfit.empty()) {
            faults.push_back(describeFault(language + ": tooltip", text, shown, misfit));
        }
    }
    return faults;
}

} // namespace textsfit
