/*
 * Finds out which play mode a save game belongs to by reading its first word, then lets that
 * mode's full reader judge the file and keeps just the mode, piece size and shape.
 */
#include "game/jigsaw/savegame/SaveGameHeader.h"

#include "game/jigsaw/savegame/ClassicSaveGame.h"
#include "game/jigsaw/savegame/ExpressSaveGame.h"
#include "platform/system/Log.h"

namespace {

template <typename SavedGame>
std::optional<SaveHeader> headerOf(const std::optional<SavedGame>& game, int playMode) {
    if (!game) {
        return std::nullopt;
    }
    return SaveHeader{playMode, game->options.pieceSize, game->options.pieceShape};
}

} // namespace

std::optional<SaveHeader> readSaveHeader(BinaryFile& file, const std::string& path) {
    if (!file.open(path, BinaryFile::kRead)) {
        return std::nullopt;
    }
    const int playMode = file.readInt32();
    // A short file reads as 0, so the failure is noted here, before the full reader's open clears
    // it.
    const bool complete = !file.failed();
    file.close();
    if (complete && playMode == savegame::kClassicPlayMode) {
        return headerOf(readClassicSaveGame(file, path), playMode);
    }
    if (complete && playMode == savegame::kExpressPlayMode) {
        return headerOf(readExpressSaveGame(file, path), playMode);
    }
    platform::logLine("save game " + path + " refused: no play mode 1 or 2");
    return std::nullopt;
}
