/*
 * Checks which relative paths are accepted, how resources are found under a root folder, and how
 * unreadable files are reported. The tests build small folders in the temp directory and point the
 * process-wide resource root at them. The rule throughout is that an absent resource gives an
 * empty result, while one that exists but cannot be read whole throws an error naming it.
 */
#include "platform/engine/Log.h"
#include "platform/storage/Resources.h"
#include "platform/storage/SafePath.h"

#include <gtest/gtest.h>

#include <fstream>

TEST(SafePathTest, refuses_paths_that_leave_their_folder) {
    struct Case {
        std::string path;
        bool safe;
    };
    // A ".." is refused even where it would stay inside, as in "a/..". The length 3 keeps the zero
    // byte in the string; from a plain literal it would end there and become "a", which is
    // accepted.
    const Case cases[] = {
        {"LevelData/Level1", true}, {"Json/Const/level_const", true}, {"a", true},
        {"", false}, {"/etc/passwd", false}, {"../x", false}, {"a/../../x", false}, {"a/..", false},
        {"a\\b", false}, {std::string("a\0b", 3), false}, {"a//b", false}, {"./a", false}, {"a/", false},
    };
    for (const auto& c : cases) EXPECT_EQ(pk::IsSafeRelativePath(c.path), c.safe) << c.path;
}

TEST(ResourcesTest, loads_text_by_path_without_extension) {
    auto root = std::filesystem::temp_directory_path() / ("pk_res_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "LevelData");
    // The temporary stream closes at the end of the statement, so the text is on disk before it is
    // loaded.
    std::ofstream(root / "LevelData" / "Level1.json") << "{}";
    pk::Resources::SetRoot(root);

    EXPECT_EQ(pk::Resources::LoadText("LevelData/Level1"), "{}");
    EXPECT_FALSE(pk::Resources::LoadText("LevelData/Level2"));
    pk::Log::Capture capture;
    // This path leads out of the root and back to the existing Level1, so an empty result can only
    // come from the refusal, not from a missing file.
    EXPECT_FALSE(pk::Resources::LoadText("../" + root.filename().string() + "/LevelData/Level1"));
    EXPECT_TRUE(capture.Contains("refused resource path", pk::LogLevel::Error));

    std::filesystem::remove_all(root);
}

TEST(ResourcesTest, a_file_that_cannot_be_read_whole_is_an_error_naming_it) {
    namespace fs = std::filesystem;
    const auto root = fs::temp_directory_path() / ("pk_read_" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process id may have left.
    fs::remove_all(root);
    fs::create_directories(root / "folder");
    std::ofstream(root / "ten.txt") << "0123456789";
    std::ofstream(root / "huge.json") << "{}";
    fs::resize_file(root / "huge.json", pk::MaxDataFileBytes + 1);  // sparse: costs no disk

    struct Case {
        const char* name;
        fs::path file;
        std::uintmax_t cap;
        const char* error;  // nullptr: read whole
    };
    // The cap is inclusive: ten bytes pass with a cap of 10 and fail with 9. On Linux
    // /proc/self/mem opens normally, but reading at address 0 fails, which gives a read error
    // after a successful open.
    const Case cases[] = {
        {"within its cap", root / "ten.txt", 10, nullptr},
        {"one byte over its cap", root / "ten.txt", 9, "ten.txt: cannot be read: larger than 9 bytes"},
        {"missing", root / "none.txt", 100, "none.txt: cannot be read: No such file"},
        {"a folder", root / "folder", 100, "folder: cannot be read: it is a folder"},
        {"a read that fails", "/proc/self/mem", 100, "mem: cannot be read: Input/output error"},
        {"over the data cap", root / "huge.json", pk::MaxDataFileBytes, "huge.json: cannot be read: larger than 16777216 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            const std::string text = pk::ReadWholeFile(c.file, c.cap);
            EXPECT_EQ(c.error, nullptr) << "read " << text.size() << " bytes";
            EXPECT_EQ(text, "0123456789");
        } catch (const pk::FileReadError& e) {
            ASSERT_NE(c.error, nullptr) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }
    // ReadFileText gives an empty result for failures that ReadWholeFile throws on.
    for (const fs::path& file : {root / "none.txt", root / "folder", fs::path("/proc/self/mem")})
        EXPECT_FALSE(pk::ReadFileText(file)) << file;
    EXPECT_THROW(pk::ReadDataFile(root / "huge.json"), pk::FileReadError);

    // A resource that is there but is no readable file is an error, not a missing resource.
    pk::Resources::SetRoot(root);
    // A folder bearing the very file name the resource would have: something is there, so it must
    // not pass for missing.
    fs::create_directories(root / "Json" / "cfgGift.json");
    EXPECT_THROW(pk::Resources::LoadText("Json/cfgGift"), pk::FileReadError);
    EXPECT_THROW(pk::Resources::LoadText("huge"), pk::FileReadError);
    EXPECT_FALSE(pk::Resources::LoadText("Json/cfgStores"));
    // The root outlives this test, so it is moved off the folder before that is deleted.
    pk::Resources::SetRoot(PLONKIT_ASSETS_DIR);
    fs::remove_all(root);
}
