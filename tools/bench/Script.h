#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace bench {

/// A width and a height, in pixels.
using Size = std::pair<int, int>;

/// The name of the picture that a journey's line takes when played in English, as bench plays them: that of
/// "picture NAME ..." or "en: picture NAME ...". Nothing for any other line.
std::optional<std::string> PictureIn(std::string_view line);

/// `step` with the pixels that it names, which are of a screen of size `written`, moved to the same places of a window
/// of size `played`: "click X Y" and "drag X Y X Y", also as steps of one language. Any other step is as it was.
std::string AtSize(std::string_view step, Size written, Size played);

}  // namespace bench
