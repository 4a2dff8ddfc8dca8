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
    std::ofstream(root / "LevelData" / "Level1.json") << "{}";
    pk::Resources::SetRoot(root);

    EXPECT_EQ(pk::Resources::LoadText("LevelData/Level1"), "{}");
    EXPECT_FALSE(pk::Resources::LoadText("LevelData/Level2"));
    pk::Log::Capture capture;
    EXPECT_FALSE(pk::Resources::LoadText("../" + root.filename().string() + "/LevelData/Level1"));
    EXPECT_TRUE(capture.Contains("refused resource path", pk::LogLevel::Error));

    std::filesystem::remove_all(root);
}
