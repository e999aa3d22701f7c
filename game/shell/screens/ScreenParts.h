#pragma once

#include "framework/core/actions/CallbackAction.h"
#include "framework/core/objects/Holder.h"
#include "framework/widgets/WidgetConnection.h"

#include <string>

class Button;
class GameNode;
class MainPuzzleScreen;
class PixelBuffer;
class Scene;
class Sprite;

// What the title, challenge and collection screens build alike: their pictures, the back and
// help buttons, the corner sign that flies in, the messages and helps they open, and the
// cross-fade between them.
namespace screenparts {

inline constexpr const char* kButtonSection = "defaultSection";
inline constexpr const char* kClickSound = "SOUNDFX_BUTTON_CLICK";
inline constexpr const char* kBackImage = "SCREEN_BACK";
inline constexpr const char* kHelpImage = "SCREEN_HELP";
inline constexpr int kCrossFadeMs = 900;
// The corner sign starts this far up and left of the screen, four times its size.
inline constexpr int kCornerStartX = -250;
inline constexpr int kCornerStartY = -100;
inline constexpr int kCornerGrowth = 4;
inline constexpr int kCornerFlightMs = 500;

// A sprite at (x, y) showing the picture `image` of `section`, which is loaded now when it is
// not yet; an empty sprite when there is no such picture.
Holder<Sprite> loadedPicture(const char* image, const char* section, int x, int y);
// The picture `image` of `section` as it is loaded now, never loading it; null when it is not.
PixelBuffer* lookedUpPicture(const std::string& image, const std::string& section);

// Takes `sprite` out of the tree it is in, with everything on it, and lets it go.
void release(Holder<Sprite>& sprite);

// Links the application's title bar as the last child of `parent`; nothing without one.
void linkTitleBar(GameNode& parent);

// A back or help button of a mode screen at (x, y), clicking with the game's click, linked
// under the screen's root and heard first by the screen's own group.
Holder<Button> addScreenButton(Scene& screen, int x, int y, const char* image, void* userData,
                               WidgetCallback callback);

// The corner sign flies in from the top-left, fading in and shrinking to its size over 500 ms,
// then `done` runs with `screen`.
void flyCornerIn(Sprite& corner, void* screen, CallbackAction::Function done);

// Changes to the registered screen `name` through a 900 ms cross-fade.
void crossFadeTo(const char* name);

// The message of a locked tile or button on `screen`, with `text` in place of its own when
// given. It closes on its OK button.
void showLockedMessage(Scene& screen, const std::u16string* text);

// The game's help on `screen`, opened at `page`.
void showHelp(Scene& screen, int page);

} // namespace screenparts
