#include "platform/engine/SharedLibrary.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(SharedLibraryTest, opens_a_library_by_soname_and_finds_its_functions_by_name) {
    std::string error;
    auto libc = pk::SharedLibrary::Open("libc.so.6", error);
    ASSERT_TRUE(libc) << error;
    decltype(&std::strlen) length = nullptr;
    ASSERT_TRUE(libc->Resolve(length, "strlen", error)) << error;
    EXPECT_EQ(length("four"), 4u);

    decltype(&std::strlen) missing = &std::strlen;
    EXPECT_FALSE(libc->Resolve(missing, "pk_no_such_function", error));
    EXPECT_EQ(missing, nullptr);
    EXPECT_EQ(error, "libc.so.6 has no pk_no_such_function");
}

TEST(SharedLibraryTest, a_missing_library_is_an_error_naming_it) {
    std::string error;
    EXPECT_FALSE(pk::SharedLibrary::Open("libpk-no-such-library.so.7", error));
    EXPECT_NE(error.find("cannot load libpk-no-such-library.so.7: "), std::string::npos) << error;
}

} // namespace
