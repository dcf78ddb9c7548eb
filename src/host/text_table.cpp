/*
 * Builds a language's table from its folder and fills the slots of its texts. `load` finds the
 * folder, collects and sorts the file names, then merges the files key by key; a problem adds a
 * line to `errors` and skips only the part concerned, so a partly filled table can come back.
 * `format` looks a key up with `find` and passes the text to `fillSlots`, which works on any
 * string and needs no table.
 */
#include "host/text_table.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "host/data_folder.h"
#include "host/scene_json.h"

namespace tf {

bool knownLanguage(const std::string& code) {
    return std::any_of(kLanguages.begin(), kLanguages.end(),
                       [&](const char* c) { return code == c; });
}

TextTable TextTable::load(const std::string& dataDir, const std::string& language,
                          std::vector<std::string>& errors) {
    TextTable t;
    t.language_ = language;
    const std::string folder = "assets/text/" + language;
    std::string path, error;
    std::error_code ec;
    if (locateDataFile(dataDir, "assets/text", language, path, error) != FileRead::Ok ||
        !std::filesystem::is_directory(path, ec)) {
        // `error` is still empty when the lookup succeeded but the path is not a directory, hence
        // the message made here.
        errors.push_back(error.empty() ? folder + ": no such folder" : error);
        return t;
    }
    std::vector<std::string> names;
    for (std::filesystem::directory_iterator it(path, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() > 5 && name.compare(name.size() - 5, 5, ".json") == 0)
            names.push_back(name);
    }
    // A listing that breaks off ends the loop, but the names gathered before it are still read
    // below.
    if (ec) errors.push_back(folder + ": cannot be listed: " + ec.message());
    // Directory iteration has no specified order; sorting fixes which file wins when two hold the
    // same key.
    std::sort(names.begin(), names.end());
    std::map<std::string, std::string> from;  // key → the file that gave it
    for (const std::string& name : names) {
        const std::string shown = folder + "/" + name;
        nlohmann::json doc;
        if (readDataJson(dataDir, folder, name, JsonFile::Other, doc, error) != FileRead::Ok) {
            errors.push_back(error);
            continue;
        }
        if (!doc.is_object()) {
            errors.push_back(shown + ": expected an object of key → text, got " + jsonKind(doc));
            continue;
        }
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            const std::string& key = it.key();
            if (!key.empty() && key[0] == '_') continue;  // "_about" and other notes
            if (!it->is_string()) {
                errors.push_back(shown + ": " + key + ": expected a text, got " + jsonKind(*it));
                continue;
            }
            if (const auto was = from.find(key); was != from.end()) {
                errors.push_back(shown + ": " + key + ": also in " + was->second +
                                 " (that one is kept)");
                continue;
            }
            from[key] = shown;
            t.texts_[key] = it->get<std::string>();
        }
    }
    return t;
}

bool hasTextTables(const std::string& dataDir) {
    std::error_code ec;
    return std::filesystem::is_directory(std::filesystem::path(dataDir) / "assets" / "text", ec);
}

// The pointer refers into `texts_`: adding other keys leaves it valid, but it must not outlive the
// table.
const std::string* TextTable::find(const std::string& key) const {
    const auto it = texts_.find(key);
    return it == texts_.end() ? nullptr : &it->second;
}

std::string TextTable::format(const std::string& key, const std::vector<TextSlot>& slots) const {
    const std::string* text = find(key);
    return text ? fillSlots(*text, slots) : key;
}

std::string fillSlots(const std::string& text, const std::vector<TextSlot>& slots) {
    if (slots.empty()) return text;
    std::string out;
    out.reserve(text.size() + 16);
    std::size_t i = 0;
    // For "Music {percent} %" with percent "70", `open` is 6 and `close` 14, so "Music " and "70"
    // are written and `i` becomes 15. The scan goes on in `text`, not `out`, so braces inside an
    // inserted value are never expanded.
    while (i < text.size()) {
        const std::size_t open = text.find('{', i);
        if (open == std::string::npos) break;
        const std::size_t close = text.find('}', open + 1);
        if (close == std::string::npos) break;
        out.append(text, i, open - i);
        const std::string name = text.substr(open + 1, close - open - 1);
        const auto slot = std::find_if(slots.begin(), slots.end(),
                                       [&](const TextSlot& s) { return name == s.first; });
        if (slot != slots.end())
            out += slot->second;
        else
            out.append(text, open, close - open + 1);
        i = close + 1;
    }
    // Copies the tail, here " %"; after an unclosed "{" that includes the brace itself.
    out.append(text, i, std::string::npos);
    return out;
}

}  // namespace tf
