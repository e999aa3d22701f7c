#pragma once

// Start-up, the main loop and shut-down; returns the process exit code: 0, also when another
// copy of the game was already running, or 1 when the display could not start.
int runGame();
