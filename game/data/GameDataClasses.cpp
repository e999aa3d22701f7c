/*
 * Ties six element names of the definition files to the functions that build their objects, all in
 * the one shared class registry.
 */
#include "game/data/GameDataClasses.h"

#include "framework/core/config/ClassRegistry.h"
#include "game/data/GameDefinitions.h"
#include "game/data/VantryPlayer.h"

void registerGameDataClasses() {
    // The registry is dereferenced at once, so ClassRegistry::create() must have run before.
    ClassRegistry& registry = *ClassRegistry::get();
    registry.registerCreator("Challenge", createFromDefinition<Challenge>);
    registry.registerCreator("Category", createFromDefinition<Category>);
    registry.registerCreator("Collection", createFromDefinition<Collection>);
    registry.registerCreator("CollectionGroup", createFromDefinition<CollectionGroup>);
    registry.registerCreator("Puzzle", createFromDefinition<Puzzle>);
    registry.registerCreator(VantryPlayer::kClassName, createFromDefinition<VantryPlayer>);
}
