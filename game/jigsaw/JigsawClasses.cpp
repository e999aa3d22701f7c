#include "game/jigsaw/JigsawClasses.h"

#include "framework/core/config/ClassRegistry.h"
#include "game/jigsaw/screens/MainPuzzleScreen.h"

void registerJigsawClasses() {
    ClassRegistry& registry = *ClassRegistry::get();
    registry.registerCreator("MainPuzzleScreen", &createFromDefinition<MainPuzzleScreen>);
}
