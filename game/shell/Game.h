#pragma once

// Start-up, the main loop and shut-down; returns the process exit code (0 on every path).
int runGame();
