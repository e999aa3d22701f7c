#pragma once

// Registers with the class registry every widget class that definition files create by name.
// Start-up calls it after registerCoreClasses, and so do tests; calling it again only
// registers the same creators again.
void registerWidgetClasses();
