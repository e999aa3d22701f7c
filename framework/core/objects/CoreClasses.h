#pragma once

// Registers with the class registry every class of the framework core that definition files
// create by name. Start-up calls it once before any definition file is instantiated, and so
// do tests; calling it again only registers the same creators again.
//
// Each layer has one such call. Registration is explicit, not done by static initialisers,
// because a static link drops object files that nothing refers to.
void registerCoreClasses();
