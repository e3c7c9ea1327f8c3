#pragma once

#include "platform/base/geometry.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// What a player sees on the screen now. Positions are those of an `InputEvent`.
namespace ScreenContents {

struct Item {
    std::string path;
    std::string text;
    Rect rect;
    bool tappable = false;
};

/// The visible widgets and debug controls, back to front.
std::vector<Item> all();
/// Only the widgets that a touch can reach and that answer it themselves.
std::vector<Item> controls();

/// Where to touch what shows that text. The whole of a text wins over a part of one, then what
/// takes a touch over what does not, then the topmost. In another language than English, what
/// shows the language's wording of an English text shows that text.
std::optional<Vec2> findText(std::string_view text);
/// Where to touch the widget called "name", or "parent/name" with any ancestor as the parent.
std::optional<Vec2> findWidget(std::string_view path);

} // namespace ScreenContents
