/*
 * Checks that player data outlives a killed process and that an account reset wipes it. The first
 * test writes through the DB models in a forked child that dies by SIGKILL, then opens the same
 * SQLite file in the parent and compares what comes back. The second resets models that work on
 * the fixture's own store. Models and LocalStoreOperator share one current store, so it is set
 * before DB::Init and LoadData run.
 */
#include "tests/game/core/data/StoreFixture.h"

#include "game/core/util/DateTimeExtend.h"
#include "game/player/DB.h"

#include "platform/storage/SqlitePrefStore.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using Tolvane::DataCenter::DataManager;
namespace fs = std::filesystem;

class PersistenceTest : public StoreFixture {
protected:
    // The process id and test name keep parallel runs apart. The folder is emptied first because
    // the system can hand out the same process id again.
    PersistenceTest() {
        _folder = fs::temp_directory_path() /
                  ("pk_player_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_folder);
        fs::create_directories(_folder);
    }
    ~PersistenceTest() override {
        // With an error_code, remove_all reports a failed delete through ec; an exception must not
        // leave a destructor.
        std::error_code ec;
        fs::remove_all(_folder, ec);
    }
    fs::path File() const { return _folder / "prefs.db"; }

    // Runs play in a child process on the store file, then kills it without
    // a flush or a destructor, as the system kills an app.
    template <class F>
    void PlayAndKill(F play) {
        // The child works on a copy of the parent's memory, so play can use the test's locals by
        // reference while the parent's store and models stay untouched. The file is opened after
        // the fork, as a SQLite connection must not be carried across one.
        const pid_t pid = ::fork();
        ASSERT_NE(pid, -1);
        if (pid == 0) {
            pk::SqlitePrefStore sqlite(File());
            LocalStoreOperator::SetStore(&sqlite);
            DataManager manager;
            DB::Init(manager);
            manager.LoadData(nullptr);
            play();
            ::raise(SIGKILL);
            ::_exit(1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        // A normal exit or a crash by another signal ends with a different status, so this passes
        // only when play ran through to the kill.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child did not get to the end";
    }

    fs::path _folder;
};

TEST_F(PersistenceTest, models_written_by_a_killed_process_read_back_on_the_next_launch) {
    const UserData::GiftData record{101, 122, false, 2, DateTimeExtend::Make(2024, 5, 3, 18, 0, 0)};
    PlayAndKill([&] {
        DB::User->MaxLv(37);
        DB::User->BVibrate(false);
        // CurLv and SumStarLevel are set to show that they do not reach the file: the parent reads
        // 0 for both and finds no key.
        DB::User->CurLv(12);
        DB::User->SumStarLevel(40);
        DB::User->PayTotalMoney(4.99f);
        DB::User->LoginTimestamp(1714564800123);
        DB::Skin->UnLockSkins.Add(4, true);
        DB::Skin->UnLockSkins.Add(1, true);
        DB::Skin->UnLockSkins.Add(9, true);
        // Starting from the default of 3 hammers, 3 + 20 - 10 leaves 13. The gain does not count
        // as use, so the total use is 10.
        DB::Bag->Modify(PropID::Hammer, 20, "AdRewardItem");
        for (int i = 0; i < 10; ++i) DB::Bag->Modify(PropID::Hammer, -1, "Game");
        DB::Bag->Modify(PropID::Money, 300, "PassLevel");
        DB::GiftStalls->RecordGiftData.Set("101", record, true);
        DB::Track->LoginTime("5/1/2024 12:00:00 PM");
    });

    pk::SqlitePrefStore sqlite(File());
    ASSERT_EQ(sqlite.Outcome(), pk::SqlitePrefStore::OpenOutcome::Opened);
    LocalStoreOperator::SetStore(&sqlite);
    DataManager manager;
    DB::Init(manager);
    manager.LoadData(nullptr);

    EXPECT_EQ(DB::User->MaxLv(), 37);
    EXPECT_FALSE(DB::User->BVibrate());
    // The flag is stored as the integer 0; a missing key would give the fallback -1 instead.
    EXPECT_EQ(sqlite.GetInt("User.bVibrate", -1), 0);
    EXPECT_FALSE(LocalStoreOperator::GetBool("User.bVibrate", true)) << "as the haptics read it";
    EXPECT_EQ(DB::User->CurLv(), 0) << "never stored";
    EXPECT_EQ(DB::User->SumStarLevel(), 0) << "never stored";
    EXPECT_FALSE(sqlite.HasKey("User.curLv"));
    EXPECT_FALSE(sqlite.HasKey("User.sumStarLevel"));
    EXPECT_EQ(DB::User->PayTotalMoney(), 4.99f);
    EXPECT_EQ(DB::User->LoginTimestamp(), 1714564800123);
    EXPECT_EQ(DB::Skin->UnLockSkins.Value(), (std::vector<std::int32_t>{4, 1, 9}));
    EXPECT_EQ(DB::Bag->GetProp(PropID::Hammer), 13);
    EXPECT_EQ(DB::Bag->GetTotalUseNum(PropID::Hammer), 10);
    EXPECT_EQ(DB::Bag->GetUseNum(PropID::Hammer), 0) << "uses of the level run are not kept";
    EXPECT_EQ(DB::Bag->GetProp(PropID::Money), 300);
    UserData::GiftData read;
    ASSERT_TRUE(DB::GiftStalls->RecordGiftData.TryGetValue("101", read));
    EXPECT_EQ(read, record);
    EXPECT_EQ(DB::Track->LoginTime(), "5/1/2024 12:00:00 PM");
    EXPECT_EQ(DB::Bag->Energy(), 5) << "an untouched field keeps its default";
    // The shared store must stop pointing at the local sqlite before that object goes out of
    // scope.
    LocalStoreOperator::SetStore(&store);
}

TEST_F(PersistenceTest, account_reset_deletes_every_key_and_restores_defaults_in_place) {
    DataManager manager;
    DB::Init(manager);
    UserData::User* const user = DB::User;
    DB::User->MaxLv(20);
    DB::Skin->UnLockSkins.Add(3, true);
    DB::Bag->Modify(PropID::Hammer, -1, "Game");
    LocalStoreOperator::SetString("LanguageIdentify", "English");
    int announced = 0;
    EventMgr::OnC<DataManager>("InitLocalDataAll", [&] { ++announced; });

    // Stored keys go first, then the models return to their defaults. The caller emits the event,
    // and a count of 1 shows that InitLocalDataAll does not emit it too.
    LocalStoreOperator::DeleteAll();
    manager.InitLocalDataAll();
    EventMgr::EmitC<DataManager>("InitLocalDataAll");

    EXPECT_EQ(announced, 1);
    for (const char* key : {"User.maxLv", "Skin.unLockSkins", "Bag.hammer", "Bag.useTotalNum", "LanguageIdentify"})
        EXPECT_FALSE(store.HasKey(key)) << key;
    EXPECT_EQ(DB::User, user) << "the models are never replaced";
    EXPECT_EQ(DB::User->MaxLv(), 1);
    EXPECT_EQ(DB::Skin->UnLockSkins.Count(), 0u);
    EXPECT_EQ(DB::Bag->GetProp(PropID::Hammer), 3);
    EXPECT_EQ(DB::Bag->GetTotalUseNum(PropID::Hammer), 0);
    EXPECT_TRUE(LocalStoreOperator::FlushPending());

    // The list was emptied in memory as well as in the store, otherwise the saved text would be
    // [3,5].
    DB::Skin->UnLockSkins.Add(5, true);
    EXPECT_EQ(store.GetString("Skin.unLockSkins"), "[5]");
    EXPECT_FALSE(store.HasKey("User.maxLv")) << "an unchanged field stays absent until it is saved";
}

} // namespace
