// Scene files the fuzzer found fault with, kept as plain cases.
#include <gtest/gtest.h>

#include <string>

#include "support/fixture.h"

namespace tf::testing {
namespace {

TEST(LoaderInput, AnIncludeNameTheSystemRefusesIsAnErrorNotACrash) {
    Fixture f;
    const std::string name(5000, 'x');  // longer than any file name may be
    const std::string error = f.loadError(R"({"include": [")" + name + R"("], "objects": []})");
    EXPECT_NE(error.find("include[0]: no file scenes/xxx"), std::string::npos) << error;
}

}  // namespace
}  // namespace tf::testing
