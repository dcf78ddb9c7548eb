#include "progress/pausescript.h"

namespace tf {

TF_REGISTER_COMPONENT(pausescript);

}  // namespace tf
