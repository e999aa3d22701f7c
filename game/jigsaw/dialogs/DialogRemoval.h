#pragma once

class GameNode;

// The two ways a dialog leaves the current scene. Both act only on the scene manager's current
// scene, which is the only scene whose dialogs run their animations and hear the player.

// Takes `dialog` off the current scene at once and keeps it under its name there, so the next
// Scene::getOrCreateComponent shows the same object with the state it had. Nothing happens when
// the current scene does not show it.
void removeDialogCallback(GameNode* dialog);
// The same, as the callback at the end of a closing animation: the user data is the dialog,
// queued as CallbackAction(dialog, &removeDialogCallback).
void removeDialogCallback(void* dialog, GameNode* target);

// Takes `dialog` off the current scene and forgets it, so the next opening makes a fresh one from
// its definition. Only the entry that holds this very dialog is dropped: a newer dialog opened
// under the same name in the meantime stays.
void discardDialog(GameNode* dialog);
