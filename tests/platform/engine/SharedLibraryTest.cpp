/*
 * Opens the C library by its soname, calls `strlen` through the resolved pointers and checks the
 * error texts when a library or function is missing. It needs a system that provides libc.so.6.
 * The last test covers tables that are bound once and then shared by the whole process.
 */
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

    // Starts out as a valid pointer, so the null check below proves that a failed Resolve clears
    // it.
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

struct LibcTable {
    decltype(&std::strlen) Length = nullptr;
};
struct BrokenTable {
    decltype(&std::strlen) Missing = nullptr;
};
// A global because the binder has to be captureless: `+bind` turns the lambda into a plain
// function pointer, which a capturing lambda does not allow.
int binds = 0;

TEST(SharedLibraryTest, a_function_table_is_bound_once_for_the_process) {
    const auto bind = [](const pk::SharedLibrary& so, LibcTable& t, std::string& error) {
        ++binds;
        return so.Resolve(t.Length, "strlen", error);
    };
    std::string error;
    const LibcTable* first = pk::SharedLibrary::LoadOnce<LibcTable>("libc.so.6", +bind, error);
    const LibcTable* second = pk::SharedLibrary::LoadOnce<LibcTable>("libc.so.6", +bind, error);
    ASSERT_NE(first, nullptr) << error;
    EXPECT_EQ(first, second);
    EXPECT_EQ(binds, 1);
    EXPECT_EQ(first->Length("abc"), 3u);

    // A table that cannot be bound stays unbound, with its reason each time asked.
    const auto broken = [](const pk::SharedLibrary& so, BrokenTable& t, std::string& error) {
        return so.Resolve(t.Missing, "pk_no_such_function", error);
    };
    // Each round uses a fresh string, so the second reason cannot be left over from the first.
    for (int i = 0; i < 2; ++i) {
        std::string why;
        EXPECT_EQ(pk::SharedLibrary::LoadOnce<BrokenTable>("libc.so.6", +broken, why), nullptr);
        EXPECT_EQ(why, "libc.so.6 has no pk_no_such_function");
    }
}

} // namespace
