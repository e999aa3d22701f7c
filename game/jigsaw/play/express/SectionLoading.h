#pragma once

#include <string>

class PixelBuffer;

// Resources the express screen needs at once, loaded on this thread: what the loader thread
// is loading at the moment is waited for, nothing else is.

// Every resource of the section `name`. Without a resource manager, or for a section it does
// not hold, nothing happens.
void loadSectionNow(const std::string& name);

// The picture `name` of `section`, loaded if it is not yet; null when there is none.
PixelBuffer* loadImageNow(const std::string& name, const std::string& section);
