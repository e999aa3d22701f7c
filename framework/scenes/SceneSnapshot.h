#pragma once

class Scene;
class Sprite;

// Paints `scene`'s node tree, as it stands now, over opaque black into the image of
// `snapshot`, which must be a 32-bit memory image (or none, which paints nothing), and marks
// both changed: the picture a transition shows of a screen it leaves or enters. A null scene
// gives black.
void paintSceneSnapshot(Sprite& snapshot, Scene* scene);
