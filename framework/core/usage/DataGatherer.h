#pragma once

#include <memory>
#include <string>
#include <vector>

// One playing session: when it started and ended (seconds since 1970; end 0 while it is
// open), the game mode and player count its caller gave, and the display at its start.
struct SessionRecord {
    int startTime = 0;
    int endTime = 0;
    int gameMode = 0;
    int numPlayers = 0;
    bool fullScreen = false;
    int bitDepth = 0;    // bits per pixel of the screen
    int screenWidth = 0; // the desktop's size
    int screenHeight = 0;
};

// The usage data: a description of the computer and a record of every playing session, kept
// in the file "gd.xml" in the per-user folder. The collector gathers the sessions of one run
// and at shut-down merges them into the file, which grows by the sessions of every run and
// keeps whatever else it held. The file's path is recorded in the registry, under
// "Software\Brelt\Games\<game id>\bqv" as "dgfilename", so other programs on the machine can
// find it; when that cannot be recorded, the file is not written at all.
//
// One collector per run, made by init and ended by finish; not reference counted.
class DataGatherer {
public:
    static constexpr const char* kRegistryValueName = "dgfilename";

    // Makes the collector (replacing an earlier one, whose sessions are dropped) and records
    // the file's path in the registry at once. Beta builds keep "gd_beta.xml" under a key
    // with "beta\" before the game id.
    static DataGatherer* init(const std::string& gameId, bool beta);
    static DataGatherer* get();
    // Writes the file, then ends the collector. Nothing without one.
    static void finish();

    ~DataGatherer();
    DataGatherer(const DataGatherer&) = delete;
    DataGatherer& operator=(const DataGatherer&) = delete;

    // Opens a session now with the display as it is. A session still open stays in the list
    // with end time 0.
    void startSession(int gameMode, int numPlayers);
    // Closes the open session now; nothing when none is open.
    void endSession();
    bool isSessionOpen() const { return !sessionClosed_; }

    // Merges this run's sessions and the machine's description into the file: what the file
    // held is kept, its description replaced and the sessions appended, oldest first. A file
    // that is missing, malformed or holds no usage data starts afresh. True when the file was
    // written; never when the registry could not record its path.
    bool write();
    // Records the file's path in the registry; a failure stops the file being written.
    bool writeRegistry();

    const std::string& gameId() const { return gameId_; }
    const std::string& registryKey() const { return registryKey_; }
    const std::string& filePath() const { return filePath_; }
    const std::vector<SessionRecord>& sessions() const { return sessions_; }
    bool registryFailed() const { return registryFailed_; }

private:
    DataGatherer(const std::string& gameId, bool beta);

    std::string gameId_;
    std::string registryKey_;
    std::string filePath_;
    std::vector<SessionRecord> sessions_;
    bool sessionClosed_ = true;
    bool registryFailed_ = false;
};

// What the play screens call around a puzzle: open a session with the game mode and the
// number of players, and close it again. Both do nothing while no collector runs.
void startUsageSession(int gameMode, int numPlayers);
void endUsageSession();
