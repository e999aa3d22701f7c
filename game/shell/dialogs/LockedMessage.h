#pragma once

// The message a locked tile or button gives: a plain message dialog (DialogSpecial) whose text
// the screen that shows it may set before adding it.
namespace lockedmessage {
inline constexpr const char* kDefinition = "DIALOGLOCKEDBUTTON";
inline constexpr const char* kTextLabel = "CATEGORY_TEXT";
} // namespace lockedmessage
