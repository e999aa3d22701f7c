#pragma once

#include "framework/core/objects/Holder.h"
#include "game/jigsaw/pieces/PieceGroup.h"

#include <vector>

// Joining a group the player has just put down on the classic table with the groups it fits.
//
// The first piece of the dropped group, in its order, that fits a piece of another group lying
// in the same place (the same parent, in a drawer or not alike, shown) snaps the dropped group
// flush against it, and the two become one: the smaller is absorbed by the larger, and of two
// groups as large the dropped one survives. The absorbed group leaves the group list. As a join
// may bring further neighbours within reach, the joined group is tried again until nothing more
// fits. Every join plays the fit sound and makes the joined group's pieces flash; a drop that
// joins nothing plays the wrong sound.

inline constexpr const char* kJoinSoundSection = "defaultSection";
inline constexpr const char* kFitSound = "SOUNDFX_PIECE_PUTDOWN_FITS";
inline constexpr const char* kWrongSound = "SOUNDFX_PIECE_PUTDOWN_WRONG";

// The flash of a join: the pieces dim to this alpha and come back.
inline constexpr int kFlashAlpha = 190;
inline constexpr int kFlashDimMs = 140;
inline constexpr int kFlashBackMs = 200;

struct JoinOutcome {
    // The group the dropped one has become (itself, or the group that absorbed it).
    PieceGroup* group = nullptr;
    int joins = 0;
};

// Joins `dropped`, one of `groups`, with what it fits, and takes every absorbed group out of
// `groups`. The dropped group may itself be absorbed: use the outcome's group after the call.
JoinOutcome joinDroppedGroup(PieceGroup& dropped, std::vector<Holder<PieceGroup>>& groups);
