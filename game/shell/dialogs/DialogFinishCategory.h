#pragma once

#include "framework/core/objects/Holder.h"
#include "game/data/GameDefinitions.h"
#include "game/jigsaw/dialogs/DialogSpecial.h"

#include <array>
#include <string>
#include <vector>

class Label;

// The message that the challenge screen shows when the player has finished a category: the
// category's own text followed by what became of the next level, read from the current player's
// progress when the dialog is made. The dialog sizes itself to the text and stands centred near
// the top of the screen; its OK button closes it.
class DialogFinishCategory : public DialogSpecial {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    static constexpr const char* kDefinition = "DIALOGCATEGORYFINISHED";
    static constexpr const char* kTextLabel = "CATEGORY_TEXT";
    static constexpr const char* kTitle = "TITLE";

    explicit DialogFinishCategory(ConfigNode& definition);
    ~DialogFinishCategory() override;

    Label* getTextLabel() const { return text_.get(); }

private:
    void layOut();

    Holder<Label> text_;
};

// The keys of the texts the message joins, in order, for the 1-based category of the challenge
// puzzle played last: the category's own text, and for categories 2 to 8 whether the level
// after it has opened.
std::vector<std::string>
finishedCategoryTextKeys(int lastChallengePuzzlePlayed,
                         const std::array<bool, gamedata::kLevelCount>& levelsUnlocked);
