#pragma once
/// `threeforms --check`: validates every scene of the row and every template against
/// the components' field lists. Each problem is one line
/// `file: object/path: component.field: what is wrong`.

#include <ostream>
#include <string>

namespace tf {

/// Returns the number of problems written to `out`.
int checkScenes(const std::string& dataDir, std::ostream& out);

}  // namespace tf
