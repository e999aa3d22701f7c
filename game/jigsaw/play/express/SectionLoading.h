#pragma once

#include <string>

// Loads every resource of the resource section `name` on this thread, now: what the loader
// thread is loading at the moment is waited for, nothing else is. Without a resource manager,
// or for a section it does not hold, nothing happens.
void loadSectionNow(const std::string& name);
