#include "host/scene_json.h"

#include <algorithm>
#include <vector>

#include "host/data_folder.h"

namespace tf {

using json = nlohmann::json;

namespace {

// nlohmann's messages start with "[json.exception.parse_error.101] parse error at line 3,
// column 5: "; the line and column are written by us, so keep only the reason.
// Without `quote` the bytes nlohmann quotes ("; last read: '...'") are dropped, with
// whatever follows them.
std::string reason(const std::string& what, bool quote) {
    std::string r = what;
    const auto bracket = r.find("] ");
    if (bracket != std::string::npos) r = r.substr(bracket + 2);
    const auto column = r.find("column ");
    if (column != std::string::npos) {
        const auto colon = r.find(": ", column);
        if (colon != std::string::npos) r = r.substr(colon + 2);
    }
    if (!quote) {
        const auto read = r.find("; last read: ");
        if (read != std::string::npos) r.resize(read);
    }
    return r;
}

/// "FILE: line L, column C: " ("line L, column C: " without a file name) for the character at byte
/// `at` (0-based) of `text`.
std::string place(const std::string& text, const std::string& file, std::size_t at) {
    const std::size_t end = std::min(at, text.size());
    int line = 1, column = 1;
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return (file.empty() ? "" : file + ": ") + "line " + std::to_string(line) + ", column " +
           std::to_string(column) + ": ";
}

/// Byte offset of the bracket that opens nesting level `level` + 1, or npos. Strings
/// (with their escapes) are skipped; the text has already been found to be that deep.
std::size_t bracketBeyond(const std::string& text, std::size_t level) {
    std::size_t depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > level) return i;
        } else if (c == ']' || c == '}') {
            if (depth > 0) --depth;
        }
    }
    return std::string::npos;
}

/// Builds the document like nlohmann's own parser, but reports every failure (a
/// number overflow included) through `parse_error` with its position instead of
/// throwing, and stops at `kMaxJsonNesting`.
class Builder : public json::json_sax_t {
public:
    Builder(json& root, bool quote) : root_(root), quote_(quote) {}

    bool null() override { return put(nullptr); }
    bool boolean(bool v) override { return put(v); }
    bool number_integer(json::number_integer_t v) override { return put(v); }
    bool number_unsigned(json::number_unsigned_t v) override { return put(v); }
    bool number_float(json::number_float_t v, const json::string_t&) override { return put(v); }
    bool string(json::string_t& v) override { return put(std::move(v)); }
    bool binary(json::binary_t& v) override { return put(json::binary(std::move(v))); }
    bool start_object(std::size_t) override { return open(json::object()); }
    bool key(json::string_t& k) override {
        slot_ = &(*stack_.back())[k];
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(json::array()); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t position, const std::string&, const json::exception& e) override {
        failed = true;
        // `position` counts the characters read, the offending one included.
        at = position == 0 ? 0 : position - 1;
        message = reason(e.what(), quote_);
        return false;
    }

    bool failed = false;
    bool tooDeep = false;
    std::size_t at = 0;
    std::string message;

private:
    json* put(json v) {
        if (stack_.empty()) {
            root_ = std::move(v);
            return &root_;
        }
        json& top = *stack_.back();
        if (top.is_array()) {
            top.push_back(std::move(v));
            return &top.back();
        }
        *slot_ = std::move(v);
        return slot_;
    }
    bool open(json v) {
        if (stack_.size() >= kMaxJsonNesting) {
            tooDeep = true;
            return false;
        }
        stack_.push_back(put(std::move(v)));
        return true;
    }
    bool close() {
        stack_.pop_back();
        return true;
    }

    json& root_;
    const bool quote_;
    std::vector<json*> stack_;
    json* slot_ = nullptr;
};

}  // namespace

bool parseJsonText(const std::string& text, const std::string& file, json& out, std::string& error,
                   bool quote) {
    out = nullptr;
    Builder b(out, quote);
    bool ok = false;
    try {
        ok = json::sax_parse(text, &b);
    } catch (const json::exception& e) {
        // Not expected (every error goes through `parse_error`), but never let one out.
        b.failed = true;
        b.message = reason(e.what(), quote);
    }
    if (ok && !b.failed && !b.tooDeep) return true;
    out = nullptr;
    if (b.tooDeep) {
        error = place(text, file, bracketBeyond(text, kMaxJsonNesting)) +
                "bad JSON: arrays and objects nested deeper than " +
                std::to_string(kMaxJsonNesting) + " levels";
    } else {
        error = place(text, file, b.at) +
                "bad JSON: " + (b.message.empty() ? std::string("cannot be read") : b.message);
    }
    return false;
}

FileRead readDataJson(const std::string& dataDir, const std::string& folder,
                      const std::string& name, JsonFile kind, json& out, std::string& error) {
    std::string text;
    const FileRead read = readDataFile(dataDir, folder, name, kDataFileLimit, text, error);
    if (read != FileRead::Ok) return read;
    // A scene named as something else (a picture, say) is not echoed either.
    const bool named = name.size() >= 5 && name.compare(name.size() - 5, 5, ".json") == 0;
    const std::string shown = folder.empty() ? name : folder + "/" + name;
    if (!parseJsonText(text, shown, out, error, kind == JsonFile::Scene && named))
        return FileRead::Refused;
    return FileRead::Ok;
}

std::string jsonKind(const json& j) {
    switch (j.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return "a boolean";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float:
            return "a number";
        case json::value_t::string:
            return "a string";
        case json::value_t::array:
            return "an array";
        case json::value_t::object:
            return "an object";
        default:
            return "something else";
    }
}

std::string jsonText(const json& j, int indent) {
    return j.dump(indent, ' ', false, json::error_handler_t::replace);
}

}  // namespace tf
