#pragma once
/// Text the user typed, as it appears inside a one-line message.

#include <cstddef>
#include <string>
#include <string_view>

namespace tf {

/// `text` cut to `max` bytes (at a character boundary, "..." marks the cut), with
/// control characters shown as '?': a pasted 400-digit number or a file name holding a
/// newline still gives one short line.
std::string oneLine(std::string_view text, std::size_t max);

/// `oneLine(text, max)` in double quotes, for quoting a value in a message.
std::string inQuotes(std::string_view text, std::size_t max = 40);

}  // namespace tf
