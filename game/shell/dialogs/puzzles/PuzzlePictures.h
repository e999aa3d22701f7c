#pragma once

#include "framework/core/objects/Holder.h"
#include "framework/graphics/pixels/PixelBuffer.h"

#include <string>

class Puzzle;

// The puzzle's picture as the puzzle dialogs show it small, made from the picture in the
// section "manual", which is loaded for it and let go again.

inline constexpr const char* kPictureSection = "manual";

// `picture` scaled to `width` pixels wide on an opaque buffer of `width` x `height`: cut at the
// bottom when it comes out higher, black below it when lower. None for a picture without pixels
// (one that failed to load), which would give no scale to draw it with.
Holder<MemoryBuffer32> makeCutThumbnail(PixelBuffer& picture, int width, int height);

// The puzzle's picture loaded from its section, handed to `make`, and unloaded again; whatever
// `make` returns, none when the picture is not there.
template <typename Make>
Holder<MemoryBuffer32> withPuzzlePicture(const Puzzle& puzzle, Make make);
Object* loadPuzzlePicture(const Puzzle& puzzle);
void unloadPuzzlePicture(const Puzzle& puzzle);

template <typename Make>
Holder<MemoryBuffer32> withPuzzlePicture(const Puzzle& puzzle, Make make) {
    Object* loaded = loadPuzzlePicture(puzzle);
    Holder<MemoryBuffer32> made;
    if (isKindOf<PixelBuffer>(loaded)) {
        made = make(*static_cast<PixelBuffer*>(loaded));
    }
    unloadPuzzlePicture(puzzle);
    return made;
}
