#pragma once

// Registers with the class registry every widget class that definition files create by name,
// and with connectWidget the connector of every widget class that takes a callback. Start-up
// calls it after registerCoreClasses, and so do tests; calling it again only registers the
// same creators and connectors again.
void registerWidgetClasses();
