#pragma once

// Registers with the class registry every class of the scenes layer that definition files
// create by name. Start-up calls it after registerWidgetClasses, and so do tests; calling it
// again only registers the same creators again.
void registerSceneClasses();
