/*
 * Supplies SceneHandler's class info, with Object named as its parent class.
 */
#include "framework/core/frames/SceneHandler.h"

JIGSAW_DEFINE_CLASS_INFO(SceneHandler, Object)
