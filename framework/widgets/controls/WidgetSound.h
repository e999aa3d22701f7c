#pragma once

#include <string>

// Plays the sound resource `name` of section `section` once, centred, at the sample's own
// volume: the over, click and toggle sounds of buttons and switches. An empty name, a sound
// the section does not hold or has not loaded, and a game without sound output play nothing.
// The sample is looked up afresh on every play, so a widget never keeps a resource the
// manager may unload.
void playWidgetSound(const std::string& name, const std::string& section);
