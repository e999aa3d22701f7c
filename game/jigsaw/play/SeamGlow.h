#pragma once

#include "framework/core/objects/Holder.h"
#include "framework/graphics/pixels/PixelBuffer.h"
#include "game/jigsaw/pieces/PieceGroup.h"

#include <vector>

// The glow of a finished puzzle's seams: a white image of `width` x `height` (the picture's
// size) that is opaque along every edge of every piece and clear elsewhere. Each piece's shape
// is edge-detected where the piece lies, relative to (originX, originY) on the screen (the
// first piece's position), and the whole is blurred into a soft glow. Empty when memory runs
// out.
Holder<MemoryBuffer32> makeSeamGlow(const std::vector<Holder<PieceGroup>>& groups, int width,
                                    int height, int originX, int originY);
