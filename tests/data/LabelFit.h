#pragma once

// How a text fits the label that shows it, measured by the label itself in its own font: a
// label that keeps its size must hold the text's lines; one that sizes itself to its text must
// stay inside what holds it.

#include "framework/core/objects/Holder.h"
#include "tests/data/ShownTexts.h"

#include <map>
#include <string>
#include <vector>

class GameNode;
class Label;
class Object;
class Panel;
class Sprite;

namespace textsfit {

using Faults = std::vector<std::string>;

struct Box {
    int left, top, right, bottom;
};

// The box a sprite covers on the screen.
Box boxOf(const Sprite& sprite);
// The box of the letters a label shows: its own box, less the rows and columns of its image
// that nothing is drawn in.
Box inkBoxOf(const Label& label);
// What is wrong with a label box `used` inside `room`, less `margin` at either side: empty
// when it lies inside.
std::string overflowOf(const Box& used, const Box& room, int margin, const std::string& where);

// The label that shows a component's text: the component itself, or a text button's label.
Label* labelOf(GameNode* component);

// "<where> showing <keys> "<text>": <misfit>".
std::string describeFault(const std::string& where, const MadeText& text,
                          const std::u16string& shown, const std::string& misfit);

// The dialogs made from their definitions, each once, with the texts loaded when it is made.
class MadeDialogs {
public:
    // The dialog of definition `id`, or null.
    Panel* find(const std::string& id);

private:
    std::map<std::string, Holder<Object>> made_;
};

// Lays every text out in its label; one fault per text that does not fit, or whose label is
// not there to show it. Labels that truncate are left to it.
Faults misfits(const std::vector<ShownText>& shown, const std::string& language);

// The tooltips in the game's tooltip label, each whole on the screen.
Faults tooltipMisfits(const std::string& language);

} // namespace textsfit
