#pragma once

#include "framework/core/objects/Holder.h"
#include "game/jigsaw/dialogs/DialogSpecial.h"

#include <cstddef>
#include <string>

class Label;
struct PuzzleOptions;

// The message a play screen shows before its puzzle starts: in the challenge the category's
// header and explanation, then the puzzle's options (play style, piece count, rotation, extra
// border, decoys), read from the current player's bookmark and the play screen of the play mode
// when the dialog is made. The dialog sizes itself to the text; its OK button closes it.
class DialogStartupSettings : public DialogSpecial {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    static constexpr const char* kDefinition = "DIALOGSTARTUPSETTINGS";
    static constexpr const char* kHeaderLabel = "PUZZLE_EXPLANATION_HEADER";
    static constexpr const char* kExplanationLabel = "PUZZLE_EXPLANATION";
    // The piece-count line's format holds one number; its result is cut to this length.
    static constexpr const char* kSizeFormat = "STARTUPSETTINGS_DIALOG_SIZE";
    static constexpr std::size_t kSizeLineLength = 255;

    explicit DialogStartupSettings(ConfigNode& definition);
    ~DialogStartupSettings() override;

    Label* getHeaderLabel() const { return header_.get(); }
    Label* getExplanationLabel() const { return explanation_.get(); }

private:
    void layOut();

    Holder<Label> header_;
    Holder<Label> explanation_;
};

// The options part of the message: the play style, the piece count line and the option lines,
// from the localised texts.
std::u16string puzzleOptionsText(const PuzzleOptions& options, bool classic);
