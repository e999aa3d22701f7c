#pragma once

// Registers the classes of the game shell that definitions create by name (its dialogs), and
// declares what the shell's code asks the dialog definitions for (see DefinitionNeeds). Runs
// at start-up after registerJigsawClasses.
void registerShellClasses();

// Registers every layer's classes, from the framework core up to the shell, in layer order:
// the one registration start-up makes, before any definition file is read. A layer left out
// would leave its definitions making nothing, silently. Calling it again registers the same
// creators again.
void registerAllClasses();
