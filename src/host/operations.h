#pragma once
/// The operations of a component class (Fields::op), read once per class.
///
/// A class lists the same operations in `describe` whatever its state, so the names are
/// read from the first component of the class asked about and kept for the program's
/// life. The loader checks widget bindings and the headless runner checks input scripts
/// against this table; a pressed widget calls through `Component::operation`, which binds
/// the component's own calls once.

#include <string>
#include <string_view>
#include <vector>

namespace tf {

class Component;

struct OperationInfo {
    std::string name;
    bool takesInt = false;  ///< the bound integer argument is passed
};

/// The operations of `c`'s class, in the order its `describe` lists them.
const std::vector<OperationInfo>& operationTable(Component& c);

/// The place of `name` in `table`, or -1 when the class has no such operation.
int operationIndex(const std::vector<OperationInfo>& table, std::string_view name);

}  // namespace tf
