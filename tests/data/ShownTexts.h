#pragma once

// Which text each label of the game shows, as the code makes it: the texts the dialogs'
// definitions name, those the code puts into labels and tooltips (filled with the widest values
// it can take), and the few texts no label shows.

#include <functional>
#include <span>
#include <string>
#include <vector>

class ConfigValue;

namespace textsfit {

// The text of `key` in the texts loaded now.
const std::u16string& text(const std::string& key);

// A text as the code makes it: from the texts loaded now, of the keys it is made of.
struct MadeText {
    std::vector<std::string> keys;
    std::function<std::u16string()> make;

    // The keys, for the report.
    std::string name() const;
};

MadeText plain(const std::string& key);
// The texts of `keys` one after the other.
MadeText joined(const std::vector<std::string>& keys);

// One text as a label of a dialog shows it: the dialog (its definition id) and the component
// (a label, or a text button whose label shows it).
struct ShownText {
    std::string dialog;
    std::string component;
    MadeText text;
};

// A label of the dialogs that shows no text of the texts files: a name, a date, a number.
struct UntextedLabel {
    const char* dialog;
    const char* component;
};
std::span<const UntextedLabel> untextedLabels();

// The texts no label shows.
std::span<const char* const> textsShownNowhere();

// The dialogs' definitions in id order, so that faults come in a steady order.
std::vector<const ConfigValue*> dialogDefinitions();

// Every text a label of the dialogs shows: the definitions' own (a label's "textid", or that of
// the text button around it), and the code's.
std::vector<ShownText> everyShownText();

// Every tooltip: those the definitions name, and those the screens and dialogs give.
std::vector<MadeText> everyTooltip();

} // namespace textsfit
