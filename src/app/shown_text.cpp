/*
 * Makes typed text fit for a one-line message, cutting it before the control bytes are replaced,
 * so the work is bounded by `max` however long the input is.
 */
#include "app/shown_text.h"

namespace tf {

std::string oneLine(std::string_view text, std::size_t max) {
    bool cut = false;
    if (text.size() > max) {
        std::size_t end = max;
        // Never split a UTF-8 sequence: back up over its continuation bytes.
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
        text = text.substr(0, end);
        cut = true;
    }
    std::string out;
    out.reserve(text.size() + 3);
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        out += u < 0x20 || u == 0x7F ? '?' : c;
    }
    // The dots come on top of `max`, so a cut result can reach max + 3 bytes.
    if (cut) out += "...";
    return out;
}

std::string inQuotes(std::string_view text, std::size_t max) {
    return "\"" + oneLine(text, max) + "\"";
}

}  // namespace tf
