/*
 * Drives a small model through its setters, dictionary and list wrappers, and checks what reaches
 * the preference store, the log and the upload queue. The field table gives each field a kind, a
 * default, a store policy and a local or remote side, and the tests compare fields that differ in
 * these. Writes travel from the model through its Assemble object to the store under keys such as
 * "Probe.level"; loads and reloads bring them back. DataManager creates the model and runs loads
 * and resets over it. The store itself comes from StoreFixture, which installs it before the
 * manager is built.
 */
#include "StoreFixture.h"

#include "game/core/data/AssembleDB.h"
#include "game/core/data/DataManager.h"
#include "game/core/data/DataModel.h"
#include "game/core/data/LocalStoragePlant.h"

#include "platform/engine/Log.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace Tolvane::DataCenter;

using Counts = OrderedMap<std::string, std::int32_t>;
using Ids = std::vector<std::int32_t>;

// clang-format off
#define PK_PROBE_FIELDS(X) \
    X(VALUE,  std::int32_t, level,     Level,     1,        Save,      Remote, Max)   \
    X(VALUE,  std::string,  label,     Label,     "none",   Permanent, Local,  Local) \
    X(MEMORY, std::int32_t, transient, Transient, 0,        None,      Local,  Local) \
    X(VALUE,  std::int32_t, unstored,  Unstored,  7,        None,      Remote, Local) \
    X(DICT,   Counts,       totals,    Totals,    Counts{}, Save,      Remote, Local) \
    X(DICT,   Counts,       perRun,    PerRun,    Counts{}, None,      Local,  Local) \
    X(LIST,   Ids,          owned,     Owned,     Ids{},    Save,      Local,  Local)
// clang-format on

class BaseProbe : public DataModel {
    // The macro turns each row of the table into members. The third column is the name used in
    // store keys and the fourth the accessor, so level is set with Level(5) and stored as
    // "Probe.level". The alias Counts is needed in that table: the comma inside OrderedMap's
    // template arguments would otherwise split one macro argument into two.
    PK_DB_MODEL(BaseProbe, PK_PROBE_FIELDS)
};

// Adds the name and a counter to the generated fields, so tests can tell how often local data was
// read.
class Probe final : public BaseProbe {
public:
    // Becomes the key prefix when Create is given no name of its own.
    static constexpr std::string_view ModelName = "Probe";
    int readHooks = 0;
    void BeforeReadLocalData() override { ++readHooks; }
};

class DataModelTest : public StoreFixture {
protected:
    // Must stay above probe: members are initialised in the order they are declared, and probe
    // refers to the model this manager creates.
    DataManager manager;
    Probe& probe = manager.Create<Probe>();
};

TEST_F(DataModelTest, saves_follow_the_store_policy_under_model_prefixed_keys) {
    probe.Level(5);
    probe.Label("x");
    probe.Transient(3);
    probe.Unstored(9);
    EXPECT_EQ(store.GetInt("Probe.level"), 5);
    EXPECT_EQ(store.GetString("Probe.label"), "x");
    EXPECT_FALSE(store.HasKey("Probe.transient")) << "a setter that does not save";
    EXPECT_FALSE(store.HasKey("Probe.unstored")) << "store policy None";
}

TEST_F(DataModelTest, a_save_naming_an_unknown_field_throws_an_unknown_entry_is_ignored) {
    // A bare unknown name throws from Save. With a dot it counts as an entry, which Save lets pass
    // and SaveForced does not.
    EXPECT_THROW(probe.Assemble->Save("levle", 1), MissingFieldError);
    EXPECT_THROW(probe.Assemble->SaveForced("levle.x", 1, true), MissingFieldError);
    EXPECT_NO_THROW(probe.Assemble->Save("levle.x", 1));
    EXPECT_FALSE(store.HasKey("Probe.levle"));
}

TEST_F(DataModelTest, dictionary_entry_saves_rewrite_the_whole_field) {
    // The last argument asks for a save. The whole dictionary is written as one text in the order
    // of insertion, and entries get no key of their own.
    probe.Totals.Set("Hammer", 2, true);
    probe.Totals.Set("Back", 1, true);
    EXPECT_EQ(store.GetString("Probe.totals"), R"({"Hammer":2,"Back":1})");
    EXPECT_FALSE(store.HasKey("Probe.totals.Hammer"));

    // With false, or with no flag on Remove, the change stays in memory. The later Save then
    // writes both at once: Back is gone and Money is added.
    probe.Totals.Set("Money", 5, false);
    probe.Totals.Remove("Back");
    EXPECT_EQ(store.GetString("Probe.totals"), R"({"Hammer":2,"Back":1})") << "plain changes do not save";
    probe.Totals.Save();
    EXPECT_EQ(store.GetString("Probe.totals"), R"({"Hammer":2,"Money":5})");
    // Clearing with a save stores an empty dictionary and does not delete the key.
    probe.Totals.Clear(true);
    EXPECT_EQ(store.GetString("Probe.totals"), "{}");
}

TEST_F(DataModelTest, unstored_dictionary_forces_entries_under_keys_of_their_own) {
    pk::Log::Capture capture;
    // The opposite of totals: with store policy None, a forced entry gets its own integer key and
    // no text for the whole field is written.
    probe.PerRun.Set("Hammer", 3, true);
    EXPECT_EQ(store.GetInt("Probe.perRun.Hammer"), 3);
    EXPECT_FALSE(store.HasKey("Probe.perRun"));

    probe.PerRun.Clear(true);
    EXPECT_FALSE(store.HasKey("Probe.perRun"));
    // The whole field cannot be saved under this policy. The call logs an error that points to
    // saving by key, and writes nothing.
    probe.PerRun.Save();
    EXPECT_TRUE(capture.Contains("存储属性为DBStoreType.None时，请使用Save(Key)", pk::LogLevel::Error));
    EXPECT_FALSE(store.HasKey("Probe.perRun"));
}

TEST_F(DataModelTest, list_saves_rewrite_the_list_also_when_remove_finds_nothing) {
    probe.Owned.Add(4, true);
    probe.Owned.Add(1, true);
    EXPECT_EQ(store.GetString("Probe.owned"), "[4,1]");
    // Deleting the key makes the next write visible: the text can only return if Remove saves
    // although 99 is not in the list.
    store.DeleteKey("Probe.owned");
    probe.Owned.Remove(99, true);
    EXPECT_EQ(store.GetString("Probe.owned"), "[4,1]");
    // Without a save the list in memory loses 4 while the stored text still has it.
    probe.Owned.Remove(4, false);
    EXPECT_TRUE(probe.Owned.Contains(1));
    EXPECT_FALSE(probe.Owned.Contains(4));
    EXPECT_EQ(store.GetString("Probe.owned"), "[4,1]");
}

TEST_F(DataModelTest, load_replaces_stored_fields_keeps_the_rest_and_saves_nothing) {
    // The values go straight into the store, past the setters, as if an earlier run had left them.
    store.SetInt("Probe.level", 12);
    store.SetString("Probe.totals", R"({"Back":4})");
    store.SetString("Probe.owned", "");
    store.SetInt("Probe.transient", 5);  // a key the load reads, though the model never writes it
    store.SetString("Probe.label", "kept as text");
    // Taken before the load, so a flush caused by reading would show up as a difference.
    const int flushesBefore = store.FlushCount();

    manager.LoadData(nullptr);
    EXPECT_EQ(probe.Level(), 12);
    EXPECT_EQ(probe.Label(), "kept as text");
    EXPECT_EQ(probe.Totals.Get("Back"), 4);
    EXPECT_EQ(probe.Owned.Count(), 0u) << "an empty text leaves the list at its default";
    EXPECT_EQ(probe.Transient(), 5);
    // No key was stored for this field, so it keeps its default of 7.
    EXPECT_EQ(probe.Unstored(), 7);
    EXPECT_EQ(probe.readHooks, 1);
    EXPECT_FALSE(LocalStoreOperator::FlushPending()) << "reading writes nothing";
    EXPECT_EQ(store.FlushCount(), flushesBefore);
}

TEST_F(DataModelTest, undecodable_stored_text_keeps_the_field_and_is_logged) {
    // Set without saving, so the entry lives in memory alone and must survive a load that cannot
    // decode the stored text.
    probe.Totals.Set("Hammer", 1, false);
    store.SetString("Probe.totals", "{not json");
    pk::Log::Capture capture;
    manager.LoadLocalData();
    EXPECT_EQ(probe.Totals.Get("Hammer"), 1);
    EXPECT_TRUE(capture.Contains("Probe.totals", pk::LogLevel::Error));
    EXPECT_EQ(store.GetString("Probe.totals"), "{not json") << "the stored text is not lost";
}

TEST_F(DataModelTest, reset_restores_defaults_in_place_and_writes_nothing) {
    probe.Level(9);
    probe.Totals.Set("Hammer", 3, true);
    probe.Owned.Add(2, true);
    // Empties the store first. A key found after the reset could then only have been written by
    // the reset.
    store.DeleteAll();

    manager.InitLocalDataAll();
    EXPECT_EQ(probe.Level(), 1);
    EXPECT_EQ(probe.Label(), "none");
    EXPECT_EQ(probe.Totals.Count(), 0u);
    EXPECT_EQ(probe.Owned.Count(), 0u);
    EXPECT_FALSE(store.HasKey("Probe.level"));

    probe.Totals.Set("Back", 1, true);  // the wrappers still reach the same fields
    probe.Owned.Add(8, true);
    EXPECT_EQ(store.GetString("Probe.totals"), R"({"Back":1})");
    EXPECT_EQ(store.GetString("Probe.owned"), "[8]");
    // Saving totals and owned afterwards does not bring level along.
    EXPECT_FALSE(store.HasKey("Probe.level"));
}

// After a rolled-back batch the model is what the store holds: the keys the
// batch added are gone, so those fields take their defaults.
TEST_F(DataModelTest, a_reload_gives_back_the_stored_values_and_keeps_what_the_store_never_holds) {
    // Saved before the batch starts, so 4 is the value a rollback returns to.
    probe.Level(4);
    {
        // Never committed: leaving the block ends the batch and rolls the store back, while the
        // model still holds the new values until the reload.
        pk::PrefBatch batch(store);
        ASSERT_TRUE(batch.Began());
        probe.Level(9);
        probe.Label("x");
        probe.Totals.Set("Hammer", 3, true);
        probe.Owned.Add(2, true);
        probe.Transient(5);
        probe.Unstored(8);
    }
    // Fields the store is meant to hold take the stored value, or their default if the key is
    // gone: level goes from 9 back to 4 and label from "x" to "none". That differs from a plain
    // load, where a field without a key keeps what it has.
    probe.Assemble->ReloadLocalData();
    EXPECT_EQ(probe.Level(), 4);
    EXPECT_EQ(probe.Label(), "none");
    EXPECT_EQ(probe.Totals.Count(), 0u);
    EXPECT_EQ(probe.Owned.Count(), 0u);
    EXPECT_EQ(probe.Transient(), 5) << "never written to the store";
    EXPECT_EQ(probe.Unstored(), 8) << "store policy None";
    EXPECT_EQ(probe.readHooks, 1);
    probe.Owned.Add(1, true);
    EXPECT_EQ(store.GetString("Probe.owned"), "[1]") << "the wrappers still reach the same fields";
}

TEST_F(DataModelTest, a_second_store_of_the_same_name_is_refused) {
    // The name decides, not the type: the same class is accepted under another name. The refused
    // attempt leaves no trace in the count.
    EXPECT_THROW(manager.Create<Probe>(), DuplicateStoreError);
    EXPECT_NO_THROW(manager.Create<Probe>("Probe2"));
    EXPECT_EQ(manager.Count(), 2u);
}

TEST_F(DataModelTest, the_data_manager_scope_of_the_reset_event) {
    // The key is the namespace and class joined with dots, followed directly by the event name. It
    // is spelled out here so that a change to any of these shows up.
    EXPECT_EQ(EventMgr::ScopedKey<DataManager>("InitLocalDataAll"), "Tolvane.DataCenter.DataManagerInitLocalDataAll");
}

// A servlet that is logged in, so the remote queue keeps what it is handed.
class LoggedIn final : public IDispatchServlet {
public:
    bool Logined() const override { return true; }
};

TEST_F(DataModelTest, remote_fields_reach_the_server_queue_local_ones_do_not) {
    // Declared ahead of assemble, so it is destroyed after it.
    LoggedIn servlet;
    // This model is built without the manager. The name "Remote" becomes its key prefix, so it
    // does not share keys with the fixture's probe.
    AssembleDB<Probe> assemble(servlet, std::make_unique<Utility::LocalStoragePlant>(), "Remote");
    Probe& remote = assemble.RawData();
    remote.Label("local only");
    EXPECT_EQ(assemble.GetServer().CachedCount(), 0u);
    remote.Level(3);
    remote.Unstored(4);  // never stored, still uploaded
    remote.Totals.Set("Hammer", 2, true);
    ServerPlant& queue = assemble.GetServer();
    // One each for level, unstored and the Hammer entry; label is local and adds nothing.
    EXPECT_EQ(queue.CachedCount(), 3u);
    ASSERT_NE(queue.Cached("level"), nullptr);
    EXPECT_EQ(*queue.Cached("level"), 3);
    ASSERT_NE(queue.Cached("totals.Hammer"), nullptr) << "an entry goes by its entry key, with its own value";
    EXPECT_EQ(*queue.Cached("totals.Hammer"), 2);
    EXPECT_FALSE(store.HasKey("Remote.unstored"));

    // The fixture's probe has a queue of its own, so the uploads above do not appear in it.
    EXPECT_EQ(probe.Assemble->GetServer().CachedCount(), 0u);
    probe.Level(3);
    EXPECT_EQ(probe.Assemble->GetServer().CachedCount(), 0u) << "nobody is logged in to the data manager";
}

} // namespace
