#pragma once

#include "framework/core/objects/Holder.h"
#include "game/jigsaw/dialogs/DialogVantry.h"

#include <string>

class Button;
class ConfigNode;
class ConfigVector;
class Label;
class Scene;
class ScrollPanel;
class Sprite;

// The game's help: pages of text in a scrolling panel, a footer that says which page of how
// many is shown, PREV and NEXT to turn the pages and OK to close. The pages are text keys
// listed in the definition's vector "text", one vector per page whose element 1 is the key
// (element 0 is free); the footer is the definition's "format", or the text of its "formatid",
// filled with the page's number (from 1) and the number of pages.
//
// Each opener starts on a page of its own (the StartPage numbers): DialogHelp::show(scene,
// page) from the title, challenge and collection screens. A play screen takes the dialog from
// DialogHelp::create(scene, page), wires OK_BUTTON to its own handler and shows it.
class DialogHelp : public DialogVantry {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    static constexpr const char* kDefinitionId = "DIALOGHELP";
    static constexpr const char* kFooter = "PAGEFOOTER";
    static constexpr const char* kContent = "HELPCONTENT";
    static constexpr const char* kTextPanel = "HELPTEXT_PANEL";
    static constexpr const char* kPrevButton = "PREV_BUTTON";
    static constexpr const char* kNextButton = "NEXT_BUTTON";
    static constexpr const char* kOkButton = "OK_BUTTON";
    // Room left below the text at the end of the panel's content.
    static constexpr int kContentMargin = 10;
    // The longest footer shown.
    static constexpr std::size_t kMaxFooterLength = 127;
    enum StartPage : int {
        kTitlePage = 0,
        kChallengePage = 1,
        kCollectionPage = 2,
        kClassicPage = 3,
        kExpressPage = 4,
    };

    // Reads the pages and the footer, wires the buttons and the panel's scroll bars, and shows
    // the first page.
    explicit DialogHelp(ConfigNode& definition);
    ~DialogHelp() override;

    // Lays the text panel out again for its own size, now that the definition is read whole.
    void initFromNode(ConfigNode& definition) override;

    // The help dialog of `scene`, got or made and turned to `page`, not shown yet; null when the
    // definition makes no help dialog.
    static DialogHelp* create(Scene& scene, int page);
    // The same, shown on `scene` (unless it shows it already).
    static DialogHelp* show(Scene& scene, int page);

    // Shows the page whose number is set, from the top of its text. A page the definition
    // lacks shows an empty text.
    void showPage();
    void setPage(int page) { page_ = page; }
    int getPage() const { return page_; }
    int getPageCount() const;

    // PREV and NEXT: the page before or after, shown; the user data is the dialog.
    static void onPrev(void* dialog, Sprite* button);
    static void onNext(void* dialog, Sprite* button);

private:
    void turnTo(int page);
    std::string pageKey() const;

    Holder<ConfigVector> pages_;
    std::u16string footerFormat_;
    Label* footer_ = nullptr;
    Label* content_ = nullptr;
    ScrollPanel* textPanel_ = nullptr;
    Button* previous_ = nullptr;
    Button* next_ = nullptr;
    int page_ = 0;
};

// `node` as the help dialog, or null when it is of another kind.
DialogHelp* asDialogHelp(GameNode* node);
