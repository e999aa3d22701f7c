/*
 * Registers the class under DialogVantry and hands the definition on unchanged.
 */
#include "game/shell/dialogs/DialogYesNo.h"

JIGSAW_DEFINE_CLASS_INFO(DialogYesNo, DialogVantry)

DialogYesNo::DialogYesNo(ConfigNode& definition)
    : DialogVantry(definition) {}
