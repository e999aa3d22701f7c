#pragma once

// Registers the classes of the shell that definitions create by name (its screens' dialogs),
// and declares what the shell's code asks the dialog definitions for (see DefinitionNeeds).
// Runs at start-up after registerJigsawClasses.
void registerShellClasses();
