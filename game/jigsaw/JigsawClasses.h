#pragma once

// Registers the classes of the play layer that definitions create by name (the game's screen
// base, its dialog bases and their frame painter), and declares what the layer's code asks the
// dialog definitions for (see DefinitionNeeds). Runs at start-up after registerGameDataClasses.
void registerJigsawClasses();
