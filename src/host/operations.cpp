/*
 * Learns which operations a component class offers by running `describe` once with a visitor that
 * records only those, then answers from a table kept per class.
 */
#include "host/operations.h"

#include <functional>
#include <map>
#include <typeindex>

#include "host/component.h"
#include "host/fields.h"

namespace tf {

namespace {

class OperationReader : public FieldVisitorBase {
public:
    explicit OperationReader(std::vector<OperationInfo>& out) : out_(out) {}
    // The callback is ignored: the table describes the class, not one component.
    void operation(const char* name, const std::function<void(int)>&, bool takesInt) override {
        out_.push_back({name, takesInt});
    }

private:
    std::vector<OperationInfo>& out_;
};

}  // namespace

const std::vector<OperationInfo>& operationTable(Component& c) {
    // One entry per class (not per registered name: a class may serve several).
    static std::map<std::type_index, std::vector<OperationInfo>> tables;
    // `typeid` gives the dynamic type. Map nodes never move, so returned references survive later
    // insertions.
    const auto [it, added] = tables.try_emplace(std::type_index(typeid(c)));
    if (added) {
        OperationReader reader(it->second);
        Fields f(reader);
        c.describe(f);
    }
    return it->second;
}

int operationIndex(const std::vector<OperationInfo>& table, std::string_view name) {
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace tf
