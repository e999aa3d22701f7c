#include "framework/core/config/ClassRegistry.h"
#include "framework/core/files/FileSystem.h"
#include "framework/core/players/PlayerManager.h"
#include "framework/core/settings/GameSettings.h"
#include "framework/core/settings/SettingsStore.h"
#include "game/jigsaw/savegame/ClassicSaveGame.h"
#include "game/jigsaw/savegame/SaveGamePath.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

// Every file the game writes, written over and over by a child process that the test kills at
// random moments. Each file is written with a generation number in its content; after a kill
// it must hold the generation last written in full or the one being written, and read back
// through the game's own reader.
//
// A file kind is one entry of durableFiles(): how to write generation g of it, and how to
// read back which generation it holds.

namespace {

const char* const kSettingsKey = "Software\\brelt\\Games\\killtest\\";

// A player whose generation travels in both the players file and its own file.
class GenerationPlayer : public Player {
public:
    explicit GenerationPlayer(const ConfigNode& node)
        : Player(node)
        , listedGeneration(node.findChild("generation") ? node.getLeaf("generation")->toInt()
                                                        : -1) {}
    explicit GenerationPlayer(std::string name)
        : Player(std::move(name)) {}
    void initFromNode(ConfigNode&) {}

    void writeTo(ConfigValue& node) override {
        Player::writeTo(node);
        node.asNode()->setTypeWord("GenerationPlayer");
        node.asNode()->addChild(new ConfigLeaf("generation", "", generation));
    }
    void save(ConfigNode& node) override {
        Player::save(node);
        node.addChild(new ConfigLeaf("generation", "Integer", generation));
        // Enough text that a write takes more than one block.
        node.addChild(new ConfigLeaf("padding", "String", std::string(6000, 'x')));
    }
    void load(ConfigNode& node) override {
        Player::load(node);
        generation = node.findChild("generation") ? node.getLeaf("generation")->toInt() : -1;
    }

    int generation = 0;
    int listedGeneration = -1;
};

// The six settings of a generation: every one differs between neighbouring generations.
void setSettings(GameSettings& settings, int generation) {
    settings.setFullScreen(generation % 2 == 1);
    settings.setFullScreenWarning(generation % 2 == 0);
    settings.setUseHardware(generation % 2 == 1);
    settings.setUseHints(generation % 2 == 0);
    settings.setSoundVolume(generation % 200);
    settings.setMusicVolume((generation + 7) % 200);
}

// Which generation of `candidates` the settings read are, value by value; each value is
// written on its own, so a kill between two leaves some of each.
bool settingsAreOf(const GameSettings& settings, std::initializer_list<int> candidates) {
    for (int value = 0; value < 6; ++value) {
        bool matches = false;
        for (int generation : candidates) {
            Holder<ConfigNode> expected(new ConfigNode("", ""));
            GameSettings made;
            setSettings(made, generation);
            const int got[] = {settings.getFullScreen(),  settings.getFullScreenWarning(),
                               settings.getUseHardware(), settings.getUseHints(),
                               settings.getSoundVolume(), settings.getMusicVolume()};
            const int want[] = {made.getFullScreen(),  made.getFullScreenWarning(),
                                made.getUseHardware(), made.getUseHints(),
                                made.getSoundVolume(), made.getMusicVolume()};
            matches = matches || got[value] == want[value];
        }
        if (!matches) {
            return false;
        }
    }
    return true;
}

// Anna's save game of a puzzle, where the game keeps it.
constexpr const char* kSavedPuzzle = "killtest_puzzle";

std::string savedPuzzlePath() {
    Holder<PlayerManager> manager(PlayerManager::get() ? PlayerManager::get()
                                                       : PlayerManager::create());
    return saveGameFilePath(*manager, kSavedPuzzle, "Anna");
}

// The largest classic puzzle, every piece and decoy a group of its own: some 6 KB, more than one
// block. The seed, the play time and every group's place follow the generation, so a file
// mixing two generations is told from either.
SavedClassicGame savedGameOf(int generation) {
    SavedClassicGame game;
    game.options.pieceSize = 1;
    game.options.pieceShape = 5;
    game.options.decoys = true;
    game.options.seed = generation;
    setGridFromPieceSize(game.options);
    game.elapsedMs = generation;
    const int pieces = game.options.columns * game.options.rows;
    const int decoys = (game.options.columns - 1) * (game.options.rows - 1);
    for (int i = 0; i < pieces + decoys; ++i) {
        SavedClassicGroup& group = game.groups.emplace_back();
        group.x = (generation + i) % 1000;
        group.y = i;
        const bool decoy = i >= pieces;
        group.pieces.push_back({decoy ? pieces - 500 + (i - pieces) : i, 0, 0, decoy});
    }
    return game;
}

bool isGeneration(const SavedClassicGame& game, int generation) {
    const SavedClassicGame expected = savedGameOf(generation);
    if (game.options.seed != generation || game.elapsedMs != generation ||
        game.groups.size() != expected.groups.size()) {
        return false;
    }
    for (std::size_t i = 0; i < game.groups.size(); ++i) {
        if (game.groups[i].x != expected.groups[i].x ||
            game.groups[i].pieces.front().id != expected.groups[i].pieces.front().id) {
            return false;
        }
    }
    return true;
}

// One kind of file the game writes.
struct DurableFile {
    const char* name;
    // Writes generation g (in the child).
    std::function<void(int generation)> write;
    // Reads the file back as the game does: true when it holds one of the generations given.
    std::function<bool(int done, int writing, std::string& found)> holds;
};

std::vector<DurableFile> durableFiles() {
    return {
        {"players file and player files",
         [](int generation) {
             PlayerManager& manager = *PlayerManager::get();
             for (const auto& player : manager.players()) {
                 static_cast<GenerationPlayer&>(*player).generation = generation;
                 player->setModified();
             }
             // The players file, then the current player's file.
             manager.savePlayers();
             // And the other player's file, as selecting it does.
             manager.players().back()->saveToFile(manager);
         },
         [](int done, int writing, std::string& found) {
             Holder<PlayerManager> manager(PlayerManager::create());
             manager->loadPlayers();
             if (manager->players().size() != 2) {
                 found = std::to_string(manager->players().size()) + " players";
                 return false;
             }
             auto ok = [&](int generation) { return generation == done || generation == writing; };
             auto& anna = static_cast<GenerationPlayer&>(*manager->players()[0]);
             auto& bert = static_cast<GenerationPlayer&>(*manager->players()[1]);
             manager->selectPlayer("Bert"); // reads Bert's file
             found = "listed " + std::to_string(anna.listedGeneration) + ", Anna " +
                     std::to_string(anna.generation) + ", Bert " + std::to_string(bert.generation);
             const bool result = ok(anna.listedGeneration) && ok(bert.listedGeneration) &&
                                 ok(anna.generation) && ok(bert.generation);
             PlayerManager::releaseInstance();
             return result;
         }},
        {"settings store",
         [](int generation) {
             SettingsStore& store = *SettingsStore::get();
             setSettings(store.settings(), generation);
             store.saveToRegistry();
         },
         [](int done, int writing, std::string& found) {
             Holder<SettingsStore> store(SettingsStore::create(new GameSettings()));
             store->setKeyPath(kSettingsKey);
             store->loadFromRegistry();
             found = "volumes " + std::to_string(store->settings().getSoundVolume()) + " and " +
                     std::to_string(store->settings().getMusicVolume());
             const bool result = settingsAreOf(store->settings(), {done, writing});
             SettingsStore::releaseInstance();
             return result;
         }},
        {"save game",
         [](int generation) {
             BinaryFile file;
             writeClassicSaveGame(file, savedPuzzlePath(), savedGameOf(generation));
         },
         [](int done, int writing, std::string& found) {
             BinaryFile file;
             const std::optional<SavedClassicGame> game =
                 readClassicSaveGame(file, savedPuzzlePath());
             if (!game) {
                 found = "a save game the reader refuses";
                 return false;
             }
             found = "play time " + std::to_string(game->elapsedMs);
             return isGeneration(*game, done) || isGeneration(*game, writing);
         }},
    };
}

int killCount() {
    const char* asked = std::getenv("JIGSAW_KILLS");
    return asked ? std::max(1, std::atoi(asked)) : 25;
}

class KillTest : public testing::Test {
protected:
    void SetUp() override {
        ClassRegistry::create();
        ClassRegistry::get()->registerCreator("GenerationPlayer",
                                              createFromDefinition<GenerationPlayer>);
        FileSystem::create("", kModePlainFile);
        // Generation counters the child keeps where the parent can read them after the kill.
        shared_ = static_cast<std::atomic<int>*>(
            mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
        ASSERT_NE(shared_, MAP_FAILED);
        files_ = durableFiles();
        for (std::size_t i = 0; i < files_.size(); ++i) {
            new (&shared_[i]) std::atomic<int>(0);
        }
        // Generation 0 of every file, written in full before the first kill.
        startWriters();
        for (const DurableFile& file : files_) {
            file.write(0);
        }
        stopWriters();
    }
    void TearDown() override {
        munmap(shared_, 4096);
        FileSystem::releaseInstance();
        ClassRegistry::releaseInstance();
    }

    static void startWriters() {
        PlayerManager* manager = PlayerManager::create();
        manager->loadPlayers();
        if (manager->players().empty()) {
            manager->addPlayer(new GenerationPlayer("Anna"));
            manager->addPlayer(new GenerationPlayer("Bert"));
        }
        SettingsStore::create(new GameSettings())->setKeyPath(kSettingsKey);
    }
    static void stopWriters() {
        SettingsStore::releaseInstance();
        PlayerManager::releaseInstance();
    }

    // The child: writes every file's next generation, file after file, until it is killed.
    // Each child starts at another file, so that the kills, which mostly come early, fall in
    // the writes of every file alike.
    [[noreturn]] void writeForever(std::size_t first) {
        startWriters();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            for (std::size_t k = 0; k < files_.size(); ++k) {
                const std::size_t i = (first + k) % files_.size();
                const int next = shared_[i].load() + 1;
                files_[i].write(next);
                shared_[i].store(next); // only once the write has returned
            }
        }
        _exit(0);
    }

    std::atomic<int>* shared_ = nullptr;
    std::vector<DurableFile> files_;
    ScratchFolder scratch;
};

TEST_F(KillTest, EveryFileHoldsItsOldOrItsNewContentAfterAKill) {
    std::mt19937 random(20261219);
    std::uniform_int_distribution<int> moment(0, 40000); // microseconds
    const int kills = killCount();
    for (int kill = 0; kill < kills; ++kill) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            writeForever(static_cast<std::size_t>(kill) % files_.size());
        }
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended before it was killed";

        for (std::size_t i = 0; i < files_.size(); ++i) {
            const int done = shared_[i].load();
            std::string found;
            ASSERT_TRUE(files_[i].holds(done, done + 1, found))
                << files_[i].name << " after kill " << kill << ": generation " << done
                << " was written in full, " << done + 1 << " under way; found " << found;
            // A generation the reader saw but the child had not counted yet is the new one:
            // the next child goes on from there, so the two stay in step.
        }
    }
    RecordProperty("kills", kills);
    std::string generations;
    for (std::size_t i = 0; i < files_.size(); ++i) {
        generations += std::string(i > 0 ? ", " : "") + files_[i].name + " " +
                       std::to_string(shared_[i].load());
    }
    RecordProperty("generations", generations);
    std::printf("%d kills; generations written: %s\n", kills, generations.c_str());
}

} // namespace
