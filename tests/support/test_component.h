#pragma once
/// Registers a component type that only a test file knows (a probe), by its class name.
/// The line sits in the test file itself, which the test program always links, so the
/// probe is there before main() starts the first case.
///
///   class loaderprobe : public Component { TF_COMPONENT(loaderprobe) ... };
///   TF_TEST_COMPONENT(loaderprobe);

#include "host/registry.h"

#define TF_TEST_COMPONENT_NAME_INNER(a, b) a##b
#define TF_TEST_COMPONENT_NAME(a, b) TF_TEST_COMPONENT_NAME_INNER(a, b)
#define TF_TEST_COMPONENT(Type)                                                               \
    [[maybe_unused]] static const bool TF_TEST_COMPONENT_NAME(tf_test_component_, __LINE__) = \
        (::tf::ComponentRegistry::instance().add<Type>(), true)
