#pragma once

#include "framework/graphics/pixels/Geometry.h"
#include "framework/graphics/pixels/PixelBuffer.h"
#include "game/jigsaw/pieces/CutLayout.h"
#include "game/jigsaw/pieces/Piece.h"

// Cuts the piece of one outline out of the picture: an image of the outline's bounding box
// whose alpha is the outline's anti-aliased, smoothed coverage and whose colours are the
// picture's under the box (a decoy's are taken half a cell further right and down), the four
// bevel masks of that shape, and the piece holding them, numbered 0 and placed nowhere yet.
//
// `outline` is a closed piece outline in picture pixels, point 0 on the cell's top-left corner
// (CutLines::buildPieceOutline). It is left moved to where the colours were taken from, so its
// bounds are the piece's place in the picture (the centre of which finds the mask region under
// the piece). Null when the images cannot be had.
Piece* cutPieceImage(Polygon& outline, const CutLayout& layout, bool decoy,
                     const MemoryBuffer32& picture);
