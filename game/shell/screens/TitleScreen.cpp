/*
 * Drives the main menu: its buttons, its three animated background parts, the greeting and the
 * offer to resume a bookmarked puzzle. The constructor loads the picture section before the
 * buttons are made. buildComponents() then wires the buttons and opens the dialogs, while enter()
 * and leave() create and drop the pictures on each visit. The button callbacks are static and get
 * the screen back as user data. A resume goes from the player's progress through
 * findBookmarkPlace() to resumeOn(), which works the mode screen from outside.
 */
#include "game/shell/screens/TitleScreen.h"

#include "framework/core/actions/FrameAnimationAction.h"
#include "framework/core/config/PropertyStore.h"
#include "framework/core/objects/TextConversion.h"
#include "framework/core/objects/TextFormat.h"
#include "framework/core/players/PlayerManager.h"
#include "framework/core/resources/ResourceManager.h"
#include "framework/scenes/SceneManager.h"
#include "framework/widgets/controls/Button.h"
#include "framework/widgets/text/Label.h"
#include "game/data/GameDefinitions.h"
#include "game/data/PlayerProgress.h"
#include "game/jigsaw/GameContext.h"
#include "game/jigsaw/dialogs/DialogLookup.h"
#include "game/jigsaw/dialogs/DialogSettings.h"
#include "game/jigsaw/dialogs/DialogVantry.h"
#include "game/jigsaw/play/PuzzleCompletion.h"
#include "game/jigsaw/play/express/SectionLoading.h"
#include "game/shell/app/CurrentProgress.h"
#include "game/shell/app/GameApplication.h"
#include "game/shell/buttons/PuzzleThumbButton.h"
#include "game/shell/buttons/SpecialButton.h"
#include "game/shell/buttons/StateButton.h"
#include "game/shell/dialogs/DialogNewPlayer.h"
#include "game/shell/dialogs/DialogPlayers.h"
#include "game/shell/dialogs/DialogYesNo.h"
#include "game/shell/dialogs/TitleScreenLink.h"
#include "game/shell/dialogs/puzzles/DialogPuzzleSelect.h"
#include "game/shell/dialogs/puzzles/DialogPuzzleSelectCollection.h"
#include "game/shell/screens/ChallengeScreen.h"
#include "game/shell/screens/CollectionScreen.h"
#include "game/shell/screens/ScreenParts.h"
#include "platform/system/Clock.h"

#include <vector>

JIGSAW_DEFINE_CLASS_INFO(TitleScreen, MainPuzzleScreen)

namespace {

// Where the animated parts stand on the background, how many frames each has, and how they
// play: the mouth chatters and the tail wags a few times, the glow flares once.
constexpr int kMouthX = 32;
constexpr int kMouthY = 542;
constexpr int kMouthFrames = 3;
constexpr int kGlowX = 500;
constexpr int kGlowY = 150;
constexpr int kGlowFrames = 2;
constexpr int kTailX = 542;
constexpr int kTailY = 275;
constexpr int kTailFrames = 2;
constexpr int kChatterMs = 150;
constexpr int kGlowMs = 600;

// Each timer is armed to its least plus a draw below its spread.
struct TimerRule {
    int least;
    int spread;
};
// The kFirst rules apply on each entry to the screen, the kNext rules after each start of an
// animation. kFirstTail gives 3000 to 3999 ms, kNextMouth 15000 to 24999 ms.
constexpr TimerRule kFirstTail{3000, 1000};
constexpr TimerRule kFirstGlow{4000, 1000};
constexpr TimerRule kFirstMouth{8000, 10000};
constexpr TimerRule kNextMouth{15000, 10000};
constexpr TimerRule kNextGlow{10000, 10000};
constexpr TimerRule kNextTail{3000, 1000};
// The chatter and the wag repeat 3 to 9 times.
constexpr TimerRule kRepeats{3, 7};

// The definition's buttons are made with the screen, from pictures of the screen's section:
// the section is loaded first. Leaving unloads it; the buttons keep what they took.
ConfigNode& withSectionLoaded(ConfigNode& definition) {
    // Handing the definition back lets the load run inside the constructor's initializer list,
    // ahead of the base class that reads it.
    loadSectionNow(TitleScreen::kSection);
    return definition;
}

Holder<Sprite> animatedPart(const char* image, int frames, int x, int y) {
    Holder<Sprite> part = screenparts::loadedPicture(image, TitleScreen::kSection, x, y);
    // loadedPicture() returns a sprite even when the image is missing, so no test is needed here.
    part->setupFrameStrip(frames);
    return part;
}

template <typename Screen>
Screen* registeredScreen(const char* name) {
    // A scene of another class under that name gives null, so callers have a single case to check.
    SceneManager* manager = SceneManager::get();
    Scene* scene = manager ? manager->getScene(name) : nullptr;
    return isKindOf<Screen>(scene) ? static_cast<Screen*>(scene) : nullptr;
}

bool anyPlayer() {
    const PlayerManager* players = PlayerManager::get();
    return players && !players->players().empty();
}

// The puzzle at `index` of a category's or group's list; -1 when it holds no puzzle of `id`.
int positionOfPuzzle(const PuzzleList& puzzles, int id) {
    // The result is a position in the list, not an id, and the first match counts. It later serves
    // as the thumbnail number in the selection dialog.
    for (std::size_t i = 0; i < puzzles.size(); ++i) {
        if (puzzles[i]->puzzleID == id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Opens the bookmarked puzzle's selection on its mode screen, set to go on at once, and picks
// the puzzle there; the title screen stays current and the cut runs on it.
template <typename Screen>
void resumeOn(const BookmarkPlace& place) {
    auto* modeScreen = registeredScreen<Screen>(Screen::kName);
    if (!modeScreen) {
        return;
    }
    // The context is set before the mode screen is built or its tile clicked, so both already run
    // under the bookmarked mode.
    if (theGameContext) {
        theGameContext->screenContext = place.screenContext;
    }
    // The mode screen may not have been visited yet in this run, and its dialog and tiles are
    // created by the build.
    modeScreen->ensureBuilt();
    auto* dialog = modeScreen->getSelectDialog();
    const auto& tiles = modeScreen->getTiles();
    // The cast also turns a negative tile into a huge number, so this one comparison covers both
    // ends of the list.
    if (!dialog || static_cast<std::size_t>(place.tile) >= tiles.size()) {
        return;
    }
    // Set before the click, so the flag is in place when the dialog opens and when pick() chooses
    // the puzzle. The tile handler is called directly, which takes the same path as a real click.
    dialog->resume = true;
    Screen::onTileClick(modeScreen, tiles[static_cast<std::size_t>(place.tile)].get());
    dialog->pick(place.thumbnail);
}

} // namespace

// Only the first keys after entering the screen count, as many as the word is long. Nothing is
// removed on a mistake: with a four-letter word, one wrong key makes the four collected keys
// differ, and further keys are ignored until enter() clears the string. A match is therefore
// reported at most once per visit.
bool typeSecretWordKey(std::string& typed, int virtualKey) {
    const std::string word = TitleScreen::kSecretWord;
    if (typed.size() >= word.size()) {
        return false;
    }
    typed += static_cast<char>(virtualKey);
    return typed == word;
}

// The bookmark's mode picks the list to search, and both ids of that mode must be non-negative.
// The result holds positions, not ids: a category that is third in the list with the puzzle second
// in it gives tile 2 and thumbnail 1. The first category or group with the stored id decides; if
// the puzzle is not in it, the search ends without a place. A null list for the bookmark's mode
// gives no place either.
std::optional<BookmarkPlace> findBookmarkPlace(const PlayerProgress& progress,
                                               const Challenge* challenge,
                                               const Collection* collection) {
    if (progress.bookmarkGameMode == PlayerProgress::kChallengeMode && challenge &&
        progress.bookmarkCategoryID >= 0 && progress.bookmarkPuzzleIDChallenge >= 0) {
        const auto& categories = challenge->categories;
        for (std::size_t i = 0; i < categories.size(); ++i) {
            if (categories[i]->categoryID != progress.bookmarkCategoryID) {
                continue;
            }
            const int thumbnail =
                positionOfPuzzle(categories[i]->puzzles, progress.bookmarkPuzzleIDChallenge);
            if (thumbnail < 0) {
                return std::nullopt;
            }
            return BookmarkPlace{GameContext::kChallengeContext, static_cast<int>(i), thumbnail};
        }
    } else if (progress.bookmarkGameMode == PlayerProgress::kCollectionMode && collection &&
               progress.bookmarkCollectionGroupID >= 0 &&
               progress.bookmarkPuzzleIDCollection >= 0) {
        const auto& groups = collection->collectionGroups;
        for (std::size_t i = 0; i < groups.size(); ++i) {
            if (groups[i]->collectionGroupID != progress.bookmarkCollectionGroupID) {
                continue;
            }
            const int thumbnail =
                positionOfPuzzle(groups[i]->puzzles, progress.bookmarkPuzzleIDCollection);
            if (thumbnail < 0) {
                return std::nullopt;
            }
            return BookmarkPlace{GameContext::kCollectionContext, static_cast<int>(i), thumbnail};
        }
    }
    return std::nullopt;
}

// The clock seeds the generator, so the animations are timed differently from run to run. The
// welcome hook is a plain function without user data, which is why welcome() receives the screen
// as a parameter.
TitleScreen::TitleScreen(ConfigNode& definition)
    : MainPuzzleScreen(withSectionLoaded(definition))
    , random_(platform::timeGetTime()) {
    setWelcomeHook(&welcome);
}

TitleScreen::~TitleScreen() {
    // Another function may have been hooked in since; that one is left in place.
    if (getWelcomeHook() == &welcome) {
        setWelcomeHook(nullptr);
    }
}

void TitleScreen::welcome(Scene& titleScreen, const std::u16string& playerName) {
    // The hook accepts any scene, so the class is checked before the cast and other scenes are
    // ignored.
    if (isKindOf<TitleScreen>(&titleScreen)) {
        static_cast<TitleScreen&>(titleScreen).showWelcome(playerName);
    }
}

// `range` must be above zero, as it is the divisor. The spreads passed in are constants of at
// least 7.
int TitleScreen::draw(int range) {
    return random_.rand() % range;
}

// The collection button starts disabled, with a callback that explains why it does not open;
// enter() enables it when the player has the collection. Without any player the new-player dialog
// takes the place of greeting and bookmark question, and the greeting can come later through the
// welcome hook.
void TitleScreen::buildComponents() {
    MainPuzzleScreen::buildComponents();
    if (auto* collection = findComponentOf<SpecialButton>(*this, kCollectionButton)) {
        collection->setButtonEnabled(false);
        collection->setDisabledClickCallback(&onCollectionLocked);
    }
    wireButtons();
    getRootNode()->addChild(getContainer());

    if (!anyPlayer()) {
        DialogNewPlayer::show(*this);
        return;
    }
    // anyPlayer() has just found players, so the manager is not null here.
    const PlayerManager* players = PlayerManager::get();
    if (const Player* player = players->getCurrentPlayer()) {
        showWelcome(narrowToWide(player->name()));
    }
    if (const PlayerProgress* progress = currentPlayerProgress()) {
        askBookmarkQuestion(*progress);
    }
}

// `this` is the user data, which the callbacks cast back to TitleScreen. onCollection() serves the
// enabled button; clicks on the disabled one go to onCollectionLocked().
void TitleScreen::wireButtons() {
    connect(kCollectionButton, this, &onCollection, this);
    connect(kChallengeButton, this, &onChallenge, this);
    connect(kOptionsButton, this, &onOptions, this);
    connect(kHelpButton, this, &onHelp, this);
    connect(kChangeNameButton, this, &onChangeName, this);
    connect(kQuitButton, this, &GameApplication::onQuitButton, this);
}

void TitleScreen::askBookmarkQuestion(const PlayerProgress& progress) {
    // A negative id means no puzzle, so the larger of the two tells whether either mode has one:
    // -1 and 12 give 12 and the question is asked, -1 and -1 give -1 and it is not. Whether the
    // puzzle can still be found is checked only after a yes.
    const int puzzle =
        std::max(progress.bookmarkPuzzleIDCollection, progress.bookmarkPuzzleIDChallenge);
    if (puzzle < 0 || progress.bookmarkGameMode == PlayerProgress::kNoBookmark) {
        return;
    }
    Dialog* question = asDialog(getOrCreateComponent(kBookmarkQuestion, true));
    if (!question) {
        return;
    }
    // The screen, not the dialog, is the user data here, so the handlers find the question again
    // by its name.
    question->connect(DialogYesNo::kYesButton, this, &resumeBookmark, question);
    question->connect(DialogYesNo::kNoButton, this, &onBookmarkNo, question);
    addComponent(question);
}

// Used both while the screen is built and by the welcome hook. The button for changing the name is
// shown here because it makes sense only once there is a name.
void TitleScreen::showWelcome(const std::u16string& name) {
    if (auto* welcome = findComponentOf<Label>(*this, kWelcomeLabel)) {
        welcome->setText(formatText(PropertyStore::getText(kWelcomeText), {name}, kWelcomeLength));
    }
    if (GameNode* changeName = findComponent(kChangeNameButton)) {
        changeName->setVisible(true);
    }
}

bool TitleScreen::enter() {
    MainPuzzleScreen::enter();
    // Each visit gives the secret word a fresh start.
    typed_.clear();
    // The pictures are made anew on each visit, since leave() releases them and unloads their
    // section. The three animated parts hang on the background and so come and go with it.
    background_ = screenparts::loadedPicture(kBackgroundImage, kSection, 0, 0);
    mouth_ = animatedPart(kMouthImage, kMouthFrames, kMouthX, kMouthY);
    background_->addChild(mouth_.get());
    glow_ = animatedPart(kGlowImage, kGlowFrames, kGlowX, kGlowY);
    glow_->setAnchor(Sprite::kTopLeft);
    background_->addChild(glow_.get());
    tail_ = animatedPart(kTailImage, kTailFrames, kTailX, kTailY);
    background_->addChild(tail_.get());
    // The background has to stand ahead of the container that holds the menu's components, or it
    // would cover them. If the container is not linked, the background simply goes under the root.
    if (getContainer()->getParent()) {
        getContainer()->insertBefore(background_.get());
    } else {
        getRootNode()->addChild(background_.get());
    }

    tailTimer_ = kFirstTail.least + draw(kFirstTail.spread);
    glowTimer_ = kFirstGlow.least + draw(kFirstGlow.spread);
    mouthTimer_ = kFirstMouth.least + draw(kFirstMouth.spread);

    // Linked after background and container, so the title bar ends up as the root's last child.
    screenparts::linkTitleBar(*getRootNode());
    // Without a player the button stays disabled as it was built.
    if (anyPlayer()) {
        enableCollectionButton(currentPlayerHasCollection());
    }
    return true;
}

void TitleScreen::enableCollectionButton(bool enabled) {
    auto* collection = findComponentOf<Button>(*this, kCollectionButton);
    if (!collection) {
        return;
    }
    collection->setButtonEnabled(enabled);
    // Disabling leaves the current tooltip alone; only enabling sets one.
    if (enabled) {
        collection->setTooltip(PropertyStore::getText(kCollectionTooltip));
    }
}

void TitleScreen::update(int elapsedMs) {
    MainPuzzleScreen::update(elapsedMs);
    struct Animated {
        // A reference, so that counting down in the loop below changes the screen's own timer
        // although the table is rebuilt on every call.
        int& timer;
        TimerRule next;
        Sprite* part;
        int periodMs;
        bool repeats;
    };
    const Animated parts[] = {
        {mouthTimer_, kNextMouth, mouth_.get(), kChatterMs, true},
        {glowTimer_, kNextGlow, glow_.get(), kGlowMs, false},
        {tailTimer_, kNextTail, tail_.get(), kChatterMs, true},
    };
    for (const Animated& animated : parts) {
        animated.timer -= elapsedMs;
        // A part starts only when its timer falls below zero; at exactly 0 it waits for the next
        // update. A timer of 10 after 16 ms stands at -6 and is armed afresh, without carrying the
        // 6 ms over. As it is armed when the animation starts, the interval runs from start to
        // start.
        if (animated.timer >= 0) {
            continue;
        }
        animated.timer = animated.next.least + draw(animated.next.spread);
        // The mouth and the tail draw 3 plus 0 to 6 repeats; the glow plays once and uses no draw
        // for it.
        const int repeats = animated.repeats ? kRepeats.least + draw(kRepeats.spread) : 1;
        if (animated.part) {
            animated.part->runAction(new FrameAnimationAction(animated.periodMs, repeats));
        }
    }
}

bool TitleScreen::keyUp(int virtualKey) {
    if (typeSecretWordKey(typed_, virtualKey)) {
        unlockEverything();
    }
    return true;
}

void TitleScreen::unlockEverything() {
    // Without a current player's progress nothing is unlocked, and as the typed string is then
    // full, another try needs a new visit to the screen.
    PlayerProgress* progress = currentPlayerProgress();
    if (!progress) {
        return;
    }
    progress->allLevelsUnlocked = true;
    // Saved at once, so the unlock does not depend on a later save. The button is enabled directly
    // because enter() would do so only on the next visit.
    saveProgress(*PlayerManager::get());
    enableCollectionButton(true);
}

void TitleScreen::leave() {
    MainPuzzleScreen::leave();
    // The screen lets go of the parts first, then the background leaves the tree with everything
    // on it. The section is unloaded last, when the screen no longer holds sprites showing its
    // pictures.
    mouth_.reset();
    glow_.reset();
    tail_.reset();
    screenparts::release(background_);
    if (ResourceManager* resources = ResourceManager::get()) {
        resources->unloadSection(kSection);
    }
    setState(kBuilt);
}

void TitleScreen::onChallenge(void*, Sprite*) {
    // The flag is set before the change starts, so the target finds it when it is entered. A
    // resumed bookmark does not pass through here and leaves the flag as it is.
    if (auto* challenge = registeredScreen<ChallengeScreen>(ChallengeScreen::kName)) {
        challenge->firstEntry = true;
    }
    screenparts::crossFadeTo(ChallengeScreen::kName);
}

void TitleScreen::onCollection(void*, Sprite*) {
    if (auto* collection = registeredScreen<CollectionScreen>(CollectionScreen::kName)) {
        collection->firstEntry = true;
    }
    screenparts::crossFadeTo(CollectionScreen::kName);
}

// Reached through the disabled-click callback set in buildComponents(). The text replaces the
// general wording of the locked message.
void TitleScreen::onCollectionLocked(void* screen, Sprite*) {
    const std::u16string& text = PropertyStore::getText(kCollectionLockedText);
    screenparts::showLockedMessage(*static_cast<TitleScreen*>(screen), &text);
}

void TitleScreen::onOptions(void* screen, Sprite*) {
    DialogSettings::show(*static_cast<TitleScreen*>(screen));
}

void TitleScreen::onHelp(void* screen, Sprite*) {
    screenparts::showHelp(*static_cast<TitleScreen*>(screen), kHelpPage);
}

void TitleScreen::onChangeName(void* screen, Sprite*) {
    DialogPlayers::show(*static_cast<TitleScreen*>(screen));
}

void TitleScreen::onBookmarkNo(void* screen, Sprite*) {
    auto& self = *static_cast<TitleScreen*>(screen);
    DialogVantry::close(self.getComponent(kBookmarkQuestion));
}

void TitleScreen::resumeBookmark(void* screen, Sprite*) {
    auto& self = *static_cast<TitleScreen*>(screen);
    // The place is worked out from the progress as it stands at the click, not remembered from
    // when the question was asked. If the puzzle is no longer found, nothing is resumed.
    const PlayerProgress* progress = currentPlayerProgress();
    const std::optional<BookmarkPlace> place =
        progress ? findBookmarkPlace(*progress, findChallenge(), findCollection()) : std::nullopt;
    if (place && place->screenContext == GameContext::kChallengeContext) {
        resumeOn<ChallengeScreen>(*place);
    } else if (place && place->screenContext == GameContext::kCollectionContext) {
        resumeOn<CollectionScreen>(*place);
    }
    // Runs on every path, so the question closes whether or not a puzzle was resumed.
    DialogVantry::close(self.getComponent(kBookmarkQuestion));
}
