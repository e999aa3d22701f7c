#pragma once

#include <string>

class GlyphSet;
class PixelBuffer;
class SoundSample;

// Widgets name their pictures, fonts and sounds by resource and section in their definitions. These
// give the loaded object, or null when there is no resource manager, the section or resource
// is unknown, it is not loaded (yet), or it is of another kind. No reference is added.
PixelBuffer* findImageResource(const std::string& name, const std::string& section);
GlyphSet* findFontResource(const std::string& name, const std::string& section);
SoundSample* findSoundResource(const std::string& name, const std::string& section);
