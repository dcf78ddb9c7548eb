/*
 * Sets one field of a component from text, finding it by name through the component's own
 * description. writeFieldText hands a FieldWriter to describe, which visits the fields; the
 * overload for each field's type either parses the text into the live field or records why it
 * cannot. The writer's found flag and error then tell an unknown name, a refused value and a
 * success apart.
 */
#include "app/script_field.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

#include "app/shown_text.h"
#include "host/component.h"
#include "host/number_text.h"

namespace tf {

namespace {

// The whole text must be one number in int's range: "12x" stops the parser at the x and is
// refused, as is an overflow. A leading plus is cut off because from_chars does not take one.
// `out` changes only on success.
bool readWhole(std::string_view v, int& out) {
    if (!v.empty() && v.front() == '+') v.remove_prefix(1);
    int parsed = 0;
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), parsed);
    if (v.empty() || ec != std::errc() || end != v.data() + v.size()) return false;
    out = parsed;
    return true;
}

bool readFloat(std::string_view v, float& out) {
    if (!v.empty() && v.front() == '+') v.remove_prefix(1);
    double parsed = 0;
    // Parsed as a double first, so that a value too large for a float is refused here instead of
    // reaching a cast with no defined result.
    if (v.empty() || v.front() == '+' || !parseDecimal(v, parsed) || !std::isfinite(parsed) ||
        std::fabs(parsed) > std::numeric_limits<float>::max())
        return false;
    out = static_cast<float>(parsed);
    return true;
}

// Finds the named field and writes it; every kind it cannot write is reported by name.
class FieldWriter : public FieldVisitor {
public:
    FieldWriter(const std::string& type, const std::string& field, const std::string& text)
        : type_(type), field_(field), text_(text) {}

    void field(const char* n, bool& v, FieldUse) override {
        if (!mine(n)) return;
        if (text_ == "true" || text_ == "false")
            v = text_ == "true";
        else
            refuse(n, "true or false");
    }
    void field(const char* n, int& v, FieldUse) override {
        // mine comes first: it must run for every field to note its name, and its false keeps the
        // text from being parsed for other fields.
        if (mine(n) && !readWhole(text_, v)) refuse(n, "a whole number");
    }
    void field(const char* n, float& v, FieldUse) override {
        if (mine(n) && !readFloat(text_, v)) refuse(n, "a decimal number");
    }
    void field(const char* n, std::string& v, FieldUse) override {
        if (mine(n)) v = text_;
    }
    void field(const char* n, Vec2&, FieldUse) override { unwritable(n, "a 2D vector"); }
    void field(const char* n, Vec3&, FieldUse) override { unwritable(n, "a 3D vector"); }
    void field(const char* n, Color&, FieldUse) override { unwritable(n, "a colour"); }
    void field(const char* n, SpriteName&, FieldUse) override { unwritable(n, "a sprite name"); }
    void field(const char* n, ClipName&, FieldUse) override { unwritable(n, "a sound clip name"); }
    void field(const char* n, FrictionMaterial&, FieldUse) override {
        unwritable(n, "a friction material");
    }
    void field(const char* n, Template&, FieldUse) override { unwritable(n, "a template"); }
    void field(const char* n, std::vector<SpriteName>&, FieldUse) override {
        unwritable(n, "a list of sprites");
    }
    void field(const char* n, std::vector<ClipName>&, FieldUse) override {
        unwritable(n, "a list of sound clips");
    }
    void field(const char* n, std::vector<float>&, FieldUse) override {
        unwritable(n, "a list of numbers");
    }
    void ref(const char* n, RefBase&, const char*, FieldUse) override {
        unwritable(n, "a reference");
    }
    void refs(const char* n, RefList, const char*, FieldUse) override {
        unwritable(n, "a list of references");
    }

    // Set on a name match even when the value is refused, so false means that no such field was
    // visited.
    bool found = false;
    std::string error;
    std::string writable;  ///< the names of the fields that can be written, for messages

private:
    // True for the first field of that name; every writable name is noted on the way.
    bool mine(const char* n) {
        // Noted before the name is compared, so when nothing matches the list holds every writable
        // field.
        writable += (writable.empty() ? "" : ", ") + std::string(n);
        if (found || field_ != n) return false;
        found = true;
        return true;
    }
    void refuse(const char* n, const char* kind) {
        error = inQuotes(text_) + " does not fit " + type_ + "." + n + ", " + kind;
    }
    void unwritable(const char* n, const char* kind) {
        // Shares `found` with mine, so the first field of a name decides, writable or not.
        if (found || field_ != n) return;
        found = true;
        error = type_ + "." + n + " is " + kind +
                ", which set cannot write (it writes flags, whole numbers, decimals and text)";
    }

    // References, not copies: the strings must outlive the writer, which is why writeFieldText
    // keeps the type name in a local.
    const std::string& type_;
    const std::string& field_;
    const std::string& text_;
};

}  // namespace

bool writeFieldText(Component& c, const std::string& field, const std::string& text,
                    std::string& error) {
    const std::string type = c.typeName();
    FieldWriter w(type, field, text);
    Fields f(w);
    c.describe(f);
    if (!w.found) {
        error = type + " has no field " + inQuotes(field) +
                (w.writable.empty() ? " (it has none that set can write)"
                                    : " (it has " + oneLine(w.writable, 160) + ")");
        return false;
    }
    // An empty error after a match means the value was written; a refused one leaves the field as
    // it was.
    if (w.error.empty()) return true;
    error = w.error;
    return false;
}

}  // namespace tf
