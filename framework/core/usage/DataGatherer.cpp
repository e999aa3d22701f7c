/*
 * Collects the playing sessions of one run in memory and merges them into an XML file at
 * shut-down. init makes the single collector and records the file's path in the registry;
 * startUsageSession and endUsageSession then add a record and stamp its end; finish writes the
 * file and drops the collector. The outcome of the registry step is kept in registryFailed_, and
 * write gives up at once when it is set. write loads the existing file first, so the sessions of
 * earlier runs stay ahead of the new ones.
 */
#include "framework/core/usage/DataGatherer.h"

#include "framework/core/config/ConfigDocument.h"
#include "framework/core/files/FileSystem.h"
#include "framework/core/objects/Holder.h"
#include "framework/core/usage/SessionDisplay.h"
#include "framework/core/usage/SystemInfo.h"
#include "platform/display/Desktop.h"
#include "platform/files/Paths.h"
#include "platform/files/RegistryStore.h"

#include <ctime>

namespace {

// Owns the collector; a pointer from init or get is dangling after finish or another init.
std::unique_ptr<DataGatherer> collector;

constexpr const char* kGathering = "DataGathering";
constexpr const char* kSystemInfo = "SystemInfo";
constexpr const char* kSessions = "PlayingSessions";

int now() {
    return static_cast<int>(std::time(nullptr));
}

ConfigNode* sessionNode(const SessionRecord& session) {
    auto* node = new ConfigNode("", "PlayingSession");
    const auto attribute = [node](const char* name, int value) {
        node->addChild(new ConfigLeaf(name, "", value));
    };
    attribute("StartTime", session.startTime);
    attribute("EndTime", session.endTime);
    attribute("GameMode", session.gameMode);
    attribute("NumOfPlayers", session.numPlayers);
    attribute("ScreenWidth", session.screenWidth);
    attribute("ScreenHeight", session.screenHeight);
    attribute("BitDepth", session.bitDepth);
    node->addChild(new ConfigLeaf("FullScreen", "", session.fullScreen ? "true" : "false"));
    // Extra values of a session would go here; the game records none.
    node->addChild(new ConfigVector("BetaData"));
    return node;
}

} // namespace

DataGatherer* DataGatherer::init(const std::string& gameId, bool beta) {
    collector.reset(new DataGatherer(gameId, beta));
    collector->writeRegistry();
    return collector.get();
}

DataGatherer* DataGatherer::get() {
    return collector.get();
}

void DataGatherer::finish() {
    if (collector) {
        collector->write();
        collector.reset();
    }
}

DataGatherer::DataGatherer(const std::string& gameId, bool beta)
    : gameId_(gameId)
    , registryKey_(std::string("Software\\Brelt\\Games\\") + (beta ? "beta\\" : "") + gameId +
                   "\\bqv")
    // Like everything the game writes, the file lives in the per-user folder: the program's
    // own folder may be read-only and is shared by every user.
    , filePath_((platform::userFolder() / (beta ? "gd_beta.xml" : "gd.xml")).string()) {}

DataGatherer::~DataGatherer() = default;

void DataGatherer::startSession(int gameMode, int numPlayers) {
    SessionRecord session;
    session.startTime = now();
    session.gameMode = gameMode;
    session.numPlayers = numPlayers;
    if (const SessionDisplay* display = SessionDisplay::current()) {
        session.fullScreen = display->isFullScreen();
        // Four bytes a pixel are recorded as 32 bits.
        session.bitDepth = display->getBytesPerPixel() * 8;
    }
    platform::DesktopMode desktop;
    // When the desktop's mode cannot be told, the size stays 0 by 0.
    if (platform::desktopMode(desktop)) {
        session.screenWidth = desktop.width;
        session.screenHeight = desktop.height;
    }
    sessions_.push_back(session);
    sessionClosed_ = false;
}

void DataGatherer::endSession() {
    // A second call must not move the end time already stamped on the last session.
    if (sessionClosed_ || sessions_.empty()) {
        return;
    }
    // Only the newest session is closed, so one left open before it keeps its end time of 0.
    sessions_.back().endTime = now();
    sessionClosed_ = true;
}

bool DataGatherer::writeRegistry() {
    registryFailed_ =
        !platform::RegistryStore().setString(registryKey_, kRegistryValueName, filePath_);
    return !registryFailed_;
}

bool DataGatherer::write() {
    if (registryFailed_) {
        return false;
    }
    Holder<ConfigDocument> document(new ConfigDocument());
    document->setAccessMode(kModePlainFile);
    document->loadFile(filePath_);

    Holder<ConfigNode> gathering(document->getNode(kGathering));
    // The shared empty node stands for a missing one, so a real node has to be made and attached
    // to the document before anything is added.
    if (gathering->isSharedEmpty()) {
        // Nothing of the file is the game's usage data: it starts afresh.
        document->removeAllChildren();
        gathering.reset(new ConfigNode(kGathering, kGathering));
        document->addChild(gathering.get());
    }
    // Measuring the speed busy-waits for up to five samples of a little over 20 ms each, so write
    // blocks for about a tenth of a second.
    gathering->addChild(systemInfoNode(SystemInfo(), measureCpuSpeed()));

    ConfigVector* sessions = gathering->getVector(kSessions);
    // A file without a session list gets one here; addChild hands back the attached child, which
    // is the vector just made.
    if (sessions->isSharedEmpty()) {
        sessions = static_cast<ConfigVector*>(gathering->addChild(new ConfigVector(kSessions)));
    }
    // sessions_ is not emptied afterwards, so a further write by the same collector would append
    // the same sessions again; finish calls it once.
    for (const SessionRecord& session : sessions_) {
        sessions->append(sessionNode(session));
    }

    document->setSaveName(filePath_);
    return document->save();
}

void startUsageSession(int gameMode, int numPlayers) {
    if (DataGatherer* usage = DataGatherer::get()) {
        usage->startSession(gameMode, numPlayers);
    }
}

void endUsageSession() {
    if (DataGatherer* usage = DataGatherer::get()) {
        usage->endSession();
    }
}
