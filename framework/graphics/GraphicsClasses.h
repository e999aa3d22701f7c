#pragma once

// Registers with the class registry every class of the graphics layer that definition files
// create by name: the resource kinds "Image", "Sound", "Font" and "Xmlfile". Start-up calls it
// once after registerCoreClasses, and so do tests; calling it again registers the same
// creators again.
void registerGraphicsClasses();
