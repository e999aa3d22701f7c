#pragma once

// Start-up, the main loop and shut-down; returns the process exit code: 0, or 1 when the
// display could not start.
int runGame();
