#pragma once

#include "framework/core/objects/Holder.h"
#include "game/jigsaw/screens/MainPuzzleScreen.h"
#include "platform/system/Random.h"

#include <optional>
#include <string>

class Category;
class Challenge;
class Collection;
class ConfigNode;
class PlayerProgress;
class Sprite;

// The game's main menu, made from its definition ("SCREEN_TITLE"), whose buttons lead to the
// challenge, the collection, the settings, the help, the players and the quit question. Over
// a background with three small animated parts it greets the current player, offers to go on
// with the puzzle played last, asks for a name when there is no player yet, and hears a typed
// word that opens everything for the current player.
//
// The collection button stays locked (and says why when pressed) until the player has finished
// the first challenge level. The word counts only when it is the first thing typed after the
// screen was entered.
class TitleScreen : public MainPuzzleScreen {
    JIGSAW_DECLARE_CLASS_INFO()

public:
    static constexpr const char* kName = "TITLE_SCREEN";
    static constexpr const char* kDefinition = "SCREEN_TITLE";
    static constexpr const char* kChallengeButton = "BUTTON_CHALLENGE";
    static constexpr const char* kCollectionButton = "BUTTON_COLLECTION";
    static constexpr const char* kOptionsButton = "BUTTON_OPTIONS";
    static constexpr const char* kHelpButton = "BUTTON_HELP";
    static constexpr const char* kChangeNameButton = "BUTTON_CHANGENAME";
    static constexpr const char* kQuitButton = "BUTTON_QUIT";
    static constexpr const char* kWelcomeLabel = "LABEL_WELKOM";
    static constexpr const char* kSection = "titleSection";
    static constexpr const char* kBackgroundImage = "TITLE_BACKGROUND";
    static constexpr const char* kMouthImage = "TITLE_MOUTH";
    static constexpr const char* kGlowImage = "TITLE_GLOW";
    static constexpr const char* kTailImage = "TITLE_TAIL";
    static constexpr const char* kBookmarkQuestion = "DIALOGBOOKMARK";
    static constexpr const char* kWelcomeText = "TITLESCREEN_WELKOM";
    static constexpr const char* kCollectionTooltip = "TOOLTIP_TITLESCREEN_COLLECTION";
    static constexpr const char* kCollectionLockedText = "COLLECTION_LOCKED";
    static constexpr const char* kSecretWord = "TRAYBLOOM";
    // The welcome text's room, without the terminating zero of its old text buffer.
    static constexpr std::size_t kWelcomeLength = 149;
    static constexpr int kHelpPage = 0;
    // Before the first entry arms them, nothing animates.
    static constexpr int kIdleTimer = 1000000;

    // The definition's components are made with the buttons' pictures loaded.
    explicit TitleScreen(ConfigNode& definition);
    ~TitleScreen() override;

    // On the first entry: wires the buttons, and asks for a name when there is no player, or
    // else greets the player and asks whether to go on with the bookmarked puzzle.
    void buildComponents() override;
    // The background with its animated parts, the title bar, and the collection button as the
    // current player may use it.
    bool enter() override;
    // Counts the animation timers down and starts each part's animation when its time comes.
    void update(int elapsedMs) override;
    // Every key goes into the typed word, which opens everything when it is complete.
    bool keyUp(int virtualKey) override;
    // Lets the background and the section's pictures go.
    void leave() override;

    // Greets `name` and shows the button to change the player.
    void showWelcome(const std::u16string& name);

    // The buttons' callbacks; the user data is the title screen.
    static void onChallenge(void* screen, Sprite* button);
    static void onCollection(void* screen, Sprite* button);
    static void onCollectionLocked(void* screen, Sprite* button);
    static void onOptions(void* screen, Sprite* button);
    static void onHelp(void* screen, Sprite* button);
    static void onChangeName(void* screen, Sprite* button);
    // The bookmark question's yes and no.
    static void resumeBookmark(void* screen, Sprite* button);
    static void onBookmarkNo(void* screen, Sprite* button);

    Sprite* getBackground() const { return background_.get(); }
    Sprite* getMouth() const { return mouth_.get(); }
    Sprite* getGlow() const { return glow_.get(); }
    Sprite* getTail() const { return tail_.get(); }
    int getMouthTimer() const { return mouthTimer_; }
    int getGlowTimer() const { return glowTimer_; }
    int getTailTimer() const { return tailTimer_; }
    const std::string& getTyped() const { return typed_; }

private:
    // How the player dialogs greet the player chosen in them.
    static void welcome(Scene& titleScreen, const std::u16string& playerName);
    void wireButtons();
    void askBookmarkQuestion(const PlayerProgress& progress);
    void enableCollectionButton(bool enabled);
    void unlockEverything();
    // A draw of the screen's own generator in 0 .. range - 1.
    int draw(int range);

    Holder<Sprite> background_;
    Holder<Sprite> mouth_;
    Holder<Sprite> glow_;
    Holder<Sprite> tail_;
    int mouthTimer_ = kIdleTimer;
    int glowTimer_ = kIdleTimer;
    int tailTimer_ = kIdleTimer;
    std::string typed_;
    // The timers draw from a generator of their own: the program-wide one must not move while
    // a puzzle is cut behind this screen.
    platform::RandomGenerator random_;
};

// The typed-word rule: `virtualKey` (a letter key gives its upper-case letter) joins `typed`,
// which holds the word's length at most; true when that key completed the word.
bool typeSecretWordKey(std::string& typed, int virtualKey);

// Where the bookmarked puzzle is found: the mode screen's context (3 challenge, 2 collection),
// the tile of its category or group and the thumbnail of the puzzle, as positions in the
// game's lists; found by their ids, so a list that lacks an entry shifts nothing.
struct BookmarkPlace {
    int screenContext = 0;
    int tile = -1;
    int thumbnail = -1;
};
// Nothing when the bookmark names no mode or an id the lists do not hold.
std::optional<BookmarkPlace> findBookmarkPlace(const PlayerProgress& progress,
                                               const Challenge* challenge,
                                               const Collection* collection);
