#pragma once

#include "framework/graphics/pixels/Geometry.h"
#include "framework/graphics/pixels/PixelBuffer.h"

// Scan conversion of piece outlines into coverage masks. The mask has the size of the target
// being drawn on, and mask coordinates are target coordinates: 255 is inside, 0 outside and
// values in between partly covered edge pixels. Pixels are sampled at their centres; the
// polygon's last point joins its first. Both functions clear the whole mask first; a polygon
// of fewer than three points, or one with a point at infinity or not a number, leaves it empty.

// Inside pixels only, with hard edges.
void fillPolygonPlain(const Polygon& polygon, ByteMask& mask);

// The plain fill, then a second walk over the same edges that shades the pixels along each
// span's left and right edge by how much of them the outline covers.
void fillPolygonCoverage(const Polygon& polygon, ByteMask& mask);
