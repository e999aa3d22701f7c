#pragma once

#include "framework/core/objects/Holder.h"
#include "game/jigsaw/pieces/PieceGroup.h"

#include <vector>

// Where a dropped group goes among its siblings: to the bottom of its parent's children, then
// up past every group of `groups` (taken in list order) under the same parent that holds at
// least as many pieces and lay above it. Smaller groups thus lie on top of larger ones, and a
// single piece dropped on a large group stays visible.
void reorderDroppedGroup(PieceGroup& dropped, const std::vector<Holder<PieceGroup>>& groups);
