#pragma once
/// Numbers to and from text, the same on every build. The browser build's standard
/// library has no floating-point `std::from_chars` / `std::to_chars`, and a dump or a
/// log line must read the same there as on the desktop, so both builds use these.

#include <string>
#include <string_view>

namespace tf {

/// Reads all of `text` as a decimal number the way `std::from_chars` does in its general
/// format: an optional '-', digits with an optional '.', an optional exponent; no
/// leading space, no '+', no hexadecimal, no "inf" or "nan". False (and `out` untouched)
/// for anything else, and for a value beyond the range of double.
bool parseDecimal(std::string_view text, double& out);

/// The shortest text that reads back as exactly `v`, as `std::to_chars(float)` writes it:
/// "20", "0.5", "1e+20", "-0", "inf", "nan".
std::string shortestText(float v);

}  // namespace tf
