#pragma once

// Registers with the class registry every class of the game data that definition files
// create by name: the challenge, the collection, their parts, and the game's player. Start-up calls
// it before "challenge.xml" and "collection.xml" are instantiated, and so do tests.
void registerGameDataClasses();
