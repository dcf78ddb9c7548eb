#include "host/scene_json.h"

#include <fstream>
#include <sstream>

namespace tf {

namespace {
// nlohmann's messages start with "[json.exception.parse_error.101] parse error at line 3,
// column 5: "; the line and column are written by us, so keep only the reason.
std::string reason(const std::string& what) {
    std::string r = what;
    const auto bracket = r.find("] ");
    if (bracket != std::string::npos) r = r.substr(bracket + 2);
    const auto column = r.find("column ");
    if (column != std::string::npos) {
        const auto colon = r.find(": ", column);
        if (colon != std::string::npos) r = r.substr(colon + 2);
    }
    return r;
}
}  // namespace

bool parseJsonText(const std::string& text, const std::string& file, nlohmann::json& out,
                   std::string& error) {
    try {
        out = nlohmann::json::parse(text);
        return true;
    } catch (const nlohmann::json::parse_error& e) {
        // e.byte is one past the offending character (1-based); count lines up to it.
        const std::size_t end = std::min<std::size_t>(e.byte == 0 ? 0 : e.byte - 1, text.size());
        int line = 1, column = 1;
        for (std::size_t i = 0; i < end; ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        error = file + ": line " + std::to_string(line) + ", column " + std::to_string(column) +
                ": bad JSON: " + reason(e.what());
        return false;
    }
}

bool readJsonFile(const std::string& path, const std::string& file, nlohmann::json& out,
                  std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = file + ": cannot open the file";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parseJsonText(text.str(), file, out, error);
}

std::string jsonKind(const nlohmann::json& j) {
    switch (j.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::boolean:
            return "a boolean";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
        case nlohmann::json::value_t::number_float:
            return "a number";
        case nlohmann::json::value_t::string:
            return "a string";
        case nlohmann::json::value_t::array:
            return "an array";
        case nlohmann::json::value_t::object:
            return "an object";
        default:
            return "something else";
    }
}

}  // namespace tf
