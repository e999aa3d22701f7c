/*
 * Defines the class info of SceneHandler, naming Object as its base.
 */
#include "framework/core/SceneHandler.h"

JIGSAW_DEFINE_CLASS_INFO(SceneHandler, Object)
