#pragma once
/// A component field written from the text of an input script's `set` line, through the
/// field list every component has (host/fields.h). The runner uses it twice: on a fresh
/// component of the type before the run, to refuse a line that could never work, and
/// on the component in the scene when the event fires.

#include <string>

namespace tf {

class Component;

/// Sets the field `field` of `c` from `text`: "true" or "false" for a flag, a whole
/// number for an int, a finite decimal within float range for a float, any text for a
/// text field. Other kinds (vectors, colours, asset names, templates, lists, references)
/// are not written. False with `error` set to one line such as
/// `"two" does not fit kod4.cansayisi, a whole number`, and `c` unchanged.
bool writeFieldText(Component& c, const std::string& field, const std::string& text,
                    std::string& error);

}  // namespace tf
