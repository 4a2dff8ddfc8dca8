/*
 * Exercises MUtil::File on real folders under the system's temporary directory. Reads resolve a
 * relative name inside the overlay folder, which is a data folder plus a version set beforehand by
 * SetOverlayFolder; writes, deletes and moves are given their folder in the call. The same name
 * check guards both groups. Failures come back as false or an empty result, mostly with a logged
 * error, while ReadLocalText and SetOverlayFolder throw FileError.
 */
#include "game/core/util/MUtilFile.h"

#include "platform/engine/Log.h"
#include "tests/support/FileText.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;
using pk::test::Put;
using pk::test::Slurp;

namespace {

class MUtilFileTest : public ::testing::Test {
protected:
    // The process id and the test name keep parallel runs and neighbouring tests out of each
    // other's folders.
    fs::path root = fs::temp_directory_path() /
                    ("pk_mutil_" + std::to_string(::getpid()) + "_" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override {
        // A process id can come round again, so remains of an interrupted run are cleared first.
        fs::remove_all(root);
        fs::create_directories(root);
        MUtil::File::SetOverlayFolder(root / "data", "1.2.3");
    }
    void TearDown() override { fs::remove_all(root); }
};

TEST_F(MUtilFileTest, reads_overlay_files_of_the_running_version) {
    Put(root / "data/1.2.3/Json/cfgGift.json", "{\"a\":1}");
    EXPECT_EQ(MUtil::File::GetPersistentPath("Json/cfgGift.json"), root / "data/1.2.3/Json/cfgGift.json");
    EXPECT_TRUE(MUtil::File::IsExistsByLocal("Json/cfgGift.json"));
    EXPECT_EQ(MUtil::File::ReadLocalText("Json/cfgGift.json"), "{\"a\":1}");
    // The text {"a":1} is 7 bytes long.
    EXPECT_EQ(MUtil::File::ReadFile("Json/cfgGift.json")->size(), 7u);

    EXPECT_FALSE(MUtil::File::IsExistsByLocal("Json/missing.json"));
    // A missing file is an ordinary outcome for ReadFile, which returns nothing, but an error for
    // ReadLocalText, which throws.
    EXPECT_FALSE(MUtil::File::ReadFile("Json/missing.json"));
    EXPECT_THROW(MUtil::File::ReadLocalText("Json/missing.json"), MUtil::FileError);
}

TEST_F(MUtilFileTest, refuses_names_that_leave_the_folder) {
    Put(root / "data/secret.json", "x");
    Put(root / "data/1.2.3/ok.json", "x");
    // The last name points at a file that does exist in the overlay and is still refused: a name
    // has to be in plain form, not merely end up inside the folder.
    for (const char* name : {"../secret.json", "/etc/passwd", "a/../../secret.json", "a\\b", "", "./ok.json"}) {
        // A new capture for each name, so a message logged for an earlier one cannot satisfy the
        // check.
        pk::Log::Capture capture;
        EXPECT_FALSE(MUtil::File::GetPersistentPath(name)) << name;
        EXPECT_FALSE(MUtil::File::IsExistsByLocal(name)) << name;
        EXPECT_FALSE(MUtil::File::ReadFile(name)) << name;
        EXPECT_THROW(MUtil::File::ReadLocalText(name), MUtil::FileError) << name;
        EXPECT_FALSE(MUtil::File::WriteFile(root / "staging", name, "evil")) << name;
        EXPECT_TRUE(capture.Contains("refused file name", pk::LogLevel::Error)) << name;
    }
    EXPECT_EQ(Slurp(root / "data/secret.json"), "x");
    // The name is checked before any folder is made, so refused writes leave not even an empty
    // staging folder behind.
    EXPECT_FALSE(fs::exists(root / "staging"));
    // The version becomes a folder name too and is held to the same rule.
    EXPECT_THROW(MUtil::File::SetOverlayFolder(root, "../up"), MUtil::FileError);
}

TEST_F(MUtilFileTest, write_creates_folders_and_truncates) {
    ASSERT_TRUE(MUtil::File::WriteFile(root / "staging", "Json/Const/level_const.json", "long old text"));
    // The second text is shorter than the first, so any bytes left from the old content would show
    // up after "new".
    ASSERT_TRUE(MUtil::File::WriteFile(root / "staging", "Json/Const/level_const.json", "new"));
    EXPECT_EQ(Slurp(root / "staging/Json/Const/level_const.json"), "new");
    // The explicit length keeps the zero byte; built from the literal alone, the string would end
    // after "z".
    const std::string bytes("z\0ip", 4);
    ASSERT_TRUE(MUtil::File::WriteFile(root / "staging", "pack.zip", bytes));
    EXPECT_EQ(Slurp(root / "staging/pack.zip"), bytes);
}

TEST_F(MUtilFileTest, write_failure_is_reported) {
    // A plain file stands where the target folder is needed, so the folder cannot be created.
    Put(root / "blocker", "a file where a folder should be");
    pk::Log::Capture capture;
    EXPECT_FALSE(MUtil::File::WriteFile(root / "blocker", "x.json", "body"));
    EXPECT_TRUE(capture.Contains("cannot", pk::LogLevel::Error));
}

TEST_F(MUtilFileTest, delete_removes_a_file_and_nothing_else) {
    Put(root / "staging/Json/old.json", "x");
    Put(root / "staging/Json/keep.json", "y");
    EXPECT_TRUE(MUtil::File::DeleteFile(root / "staging", "Json/old.json"));
    EXPECT_FALSE(fs::exists(root / "staging/Json/old.json"));
    // The aim is that the file is absent, so deleting it a second time counts as success. A folder
    // also returns true but is left in place with its content.
    EXPECT_TRUE(MUtil::File::DeleteFile(root / "staging", "Json/old.json"));  // already gone
    EXPECT_TRUE(MUtil::File::DeleteFile(root / "staging", "Json"));           // a folder stays
    EXPECT_TRUE(fs::exists(root / "staging/Json/keep.json"));
    pk::Log::Capture capture;
    // The path would lead back to a file inside the given folder, yet the ".." alone is enough to
    // refuse it.
    EXPECT_FALSE(MUtil::File::DeleteFile(root / "staging/Json", "../Json/keep.json"));
    EXPECT_TRUE(fs::exists(root / "staging/Json/keep.json"));
}

TEST_F(MUtilFileTest, move_directory_merges_and_replaces_by_name) {
    const fs::path src = root / "staging", dest = root / "data/1.2.3";
    Put(src / "a.json", "new a");
    Put(src / "Json/b.json", "new b");
    Put(src / "Json/Deep/c.json", "new c");
    // The name a.json exists on both sides and must be replaced, while Json/keep.json exists only
    // in the destination and must survive the merge.
    Put(dest / "a.json", "old a");
    Put(dest / "Json/keep.json", "kept");

    ASSERT_TRUE(MUtil::File::MoveDirectory(src, dest));
    EXPECT_EQ(Slurp(dest / "a.json"), "new a");
    EXPECT_EQ(Slurp(dest / "Json/b.json"), "new b");
    EXPECT_EQ(Slurp(dest / "Json/Deep/c.json"), "new c");
    EXPECT_EQ(Slurp(dest / "Json/keep.json"), "kept");
    // The emptied source folders stay.
    EXPECT_TRUE(fs::is_directory(src / "Json/Deep"));
    EXPECT_TRUE(fs::is_empty(src / "Json/Deep"));
    EXPECT_FALSE(fs::exists(src / "a.json"));
}

TEST_F(MUtilFileTest, move_directory_creates_the_destination_and_keeps_what_it_cannot_move) {
    const fs::path src = root / "staging", dest = root / "fresh";
    Put(src / "a.json", "a");
    // A file cannot replace a folder of the same name, so this one entry fails while a.json still
    // moves; the result is false although part of the work is done.
    Put(src / "clash", "a file");
    Put(dest / "clash/inside.json", "a folder of the same name");

    pk::Log::Capture capture;
    EXPECT_FALSE(MUtil::File::MoveDirectory(src, dest));
    EXPECT_EQ(Slurp(dest / "a.json"), "a");
    EXPECT_EQ(Slurp(src / "clash"), "a file");  // nothing lost
    EXPECT_EQ(Slurp(dest / "clash/inside.json"), "a folder of the same name");
    EXPECT_TRUE(capture.Contains("cannot move", pk::LogLevel::Error));

    // A source folder that does not exist is a failure, not an empty move.
    EXPECT_FALSE(MUtil::File::MoveDirectory(root / "absent", dest));
}

} // namespace
