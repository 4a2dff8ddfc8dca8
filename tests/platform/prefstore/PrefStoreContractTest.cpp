// The behaviour both stores share; the SQLite store is reopened before reading
// back, so its values are checked as they come off the disk.
#include "TempFolder.h"

#include "platform/storage/MemoryPrefStore.h"
#include "platform/storage/SqlitePrefStore.h"

#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <memory>
#include <variant>

namespace {

using Value = std::variant<std::int32_t, float, std::string>;

std::uint32_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }

// Names the alternative the variant holds; together with Describe it labels a failing case in the
// trace.
const char* KindName(const Value& v) {
    return std::holds_alternative<std::int32_t>(v) ? "int" : std::holds_alternative<float>(v) ? "float" : "text";
}

std::string Describe(const Value& v) {
    if (auto* i = std::get_if<std::int32_t>(&v)) return std::to_string(*i);
    // Six decimals print denorm_min as 0.000000, the same as 0.0f; the bits, 1 against 0, tell
    // them apart.
    if (auto* f = std::get_if<float>(&v))
        return std::to_string(*f) + " bits " + std::to_string(Bits(*f));
    const auto& s = std::get<std::string>(v);
    // Cut at 40 bytes so that the case of 200003 bytes doesn't flood the output; the size is still
    // given in full.
    return "text of " + std::to_string(s.size()) + " bytes: " + s.substr(0, 40);
}

// Runs each test once per store, with the store's name as the parameter. Tests go through the
// PrefStore interface only, so they can't lean on what one store does differently.
class PrefStoreContract : public ::testing::TestWithParam<std::string> {
protected:
    PrefStoreContract() { Reopen(); }

    bool OnDisk() const { return GetParam() == "sqlite"; }

    // Stands for a restart of the program. The memory store has nothing on disk, so the same
    // object is kept and its values live on; the SQLite store is really closed and opened again.
    void Reopen() {
        if (!OnDisk()) {
            if (!_store) _store = std::make_unique<pk::MemoryPrefStore>();
            return;
        }
        // The old store must close before the new one opens, so that the values come from the file
        // and not from a connection that is still open.
        _store.reset();
        auto store = std::make_unique<pk::SqlitePrefStore>(_folder.Path() / "prefs.db");
        // A store can also come up with a replaced file or in memory only, and would then still
        // accept writes. Checking the outcome keeps a test from passing on such a store.
        ASSERT_EQ(store->Outcome(), pk::SqlitePrefStore::OpenOutcome::Opened);
        _store = std::move(store);
    }

    pk::PrefStore& Store() { return *_store; }

    // Picks the setter from the exact type held in the variant, at compile time, so an int is
    // never converted and stored as a float. The result is the store's own success flag.
    bool Set(const std::string& key, const Value& v) {
        return std::visit(
            [&](const auto& x) {
                using T = std::decay_t<decltype(x)>;
                if constexpr (std::is_same_v<T, std::int32_t>) return Store().SetInt(key, x);
                else if constexpr (std::is_same_v<T, float>) return Store().SetFloat(key, x);
                else return Store().SetString(key, x);
            },
            v);
    }

    // Declared before _store and therefore destroyed after it: the store closes its file while the
    // folder object is still alive.
    TempFolder _folder;
    std::unique_ptr<pk::PrefStore> _store;
};

// Defaults no test writes, so a default is never mistaken for a stored value.
constexpr std::int32_t kIntDefault = -777;
// 77.25 is exact in binary, so comparing it with == is reliable.
constexpr float kFloatDefault = 77.25f;
const std::string kTextDefault = "(default)";

// Writes all 24 cases first, reopens once, then asks for each key as all three kinds. Case.2, for
// example, holds the integer -1: GetInt must give -1, GetFloat 77.25 and GetString "(default)".
TEST_P(PrefStoreContract, values_round_trip_and_other_kinds_read_the_default) {
    // The text with a NUL passes its length, 3 + 1 + 6 = 10, because the constructor from a plain
    // literal would stop at the NUL. The UTF-8 literal is split where a letter such as c follows a
    // \x escape, since the escape would swallow it as another hex digit.
    const Value cases[] = {
        std::int32_t{0},
        std::int32_t{1},
        std::int32_t{-1},
        std::int32_t{-123456},
        std::numeric_limits<std::int32_t>::min(),
        std::numeric_limits<std::int32_t>::max(),
        0.0f,
        -0.0f,
        1.5f,
        -3.25f,
        0.1f,
        std::numeric_limits<float>::denorm_min(),
        std::numeric_limits<float>::max(),
        std::numeric_limits<float>::lowest(),
        std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity(),
        std::numeric_limits<float>::quiet_NaN(),
        std::string(),
        std::string("plain"),
        std::string("it's \"quoted\" and 'single'"),
        std::string("\xC3\xBCn\xC3\xAF" "c\xC3\xB6" "de \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x8E\xAF"),
        std::string("nul\0inside", 10),
        std::string(R"({"Hammer":3,"Back":1})"),
        std::string(200000, 'x') + "end",
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        ASSERT_TRUE(Set("Case." + std::to_string(i), cases[i])) << Describe(cases[i]);
    Reopen();

    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto key = "Case." + std::to_string(i);
        const auto& v = cases[i];
        SCOPED_TRACE(std::string(KindName(v)) + " " + Describe(v));
        // Whatever the kind, the key counts as present; a getter of the wrong kind returning its
        // default does not mean the key is absent.
        EXPECT_TRUE(Store().HasKey(key));

        const auto asInt = Store().GetInt(key, kIntDefault);
        const auto asFloat = Store().GetFloat(key, kFloatDefault);
        const auto asText = Store().GetString(key, kTextDefault);
        if (auto* x = std::get_if<std::int32_t>(&v)) EXPECT_EQ(asInt, *x);
        else EXPECT_EQ(asInt, kIntDefault);
        // Bit patterns, so negative zero and NaN count as themselves.
        if (auto* x = std::get_if<float>(&v)) EXPECT_EQ(Bits(asFloat), Bits(*x));
        else EXPECT_EQ(asFloat, kFloatDefault);
        if (auto* x = std::get_if<std::string>(&v)) EXPECT_EQ(asText, *x);
        else EXPECT_EQ(asText, kTextDefault);
    }
}

TEST_P(PrefStoreContract, absent_key_reads_the_default) {
    EXPECT_FALSE(Store().HasKey("User.level"));
    EXPECT_EQ(Store().GetInt("User.level", 5), 5);
    EXPECT_EQ(Store().GetFloat("User.level", 2.5f), 2.5f);
    EXPECT_EQ(Store().GetString("User.level", "d"), "d");
    EXPECT_EQ(Store().GetString("User.level"), "");
}

// Checks the replacement twice, straight after the write and after reopening, so neither a stale
// value in memory nor an old row on disk goes unnoticed.
TEST_P(PrefStoreContract, a_write_replaces_value_and_kind) {
    ASSERT_TRUE(Store().SetInt("Bag.money", 10));
    EXPECT_EQ(Store().GetInt("Bag.money"), 10);
    ASSERT_TRUE(Store().SetInt("Bag.money", 25));
    EXPECT_EQ(Store().GetInt("Bag.money"), 25);
    // Text digits are not an integer: the kind follows the last write.
    ASSERT_TRUE(Store().SetString("Bag.money", "30"));
    EXPECT_EQ(Store().GetInt("Bag.money", -1), -1);
    EXPECT_EQ(Store().GetString("Bag.money"), "30");
    Reopen();
    EXPECT_EQ(Store().GetString("Bag.money"), "30");
}

TEST_P(PrefStoreContract, delete_key_and_delete_all) {
    ASSERT_TRUE(Store().SetInt("User.level", 3));
    ASSERT_TRUE(Store().SetFloat("User.volume", 0.5f));
    ASSERT_TRUE(Store().SetString("LanguageIdentify", "en"));

    EXPECT_TRUE(Store().DeleteKey("User.level"));
    EXPECT_TRUE(Store().DeleteKey("User.level")) << "deleting an absent key is no error";
    EXPECT_FALSE(Store().HasKey("User.level"));
    EXPECT_EQ(Store().GetInt("User.level", 9), 9);
    EXPECT_TRUE(Store().HasKey("User.volume"));

    // Two keys are still present at this point, so DeleteAll has real work to do, and the reopen
    // shows that the removal reached the disk.
    EXPECT_TRUE(Store().DeleteAll());
    Reopen();
    for (const char* key : {"User.level", "User.volume", "LanguageIdentify"}) EXPECT_FALSE(Store().HasKey(key)) << key;
    ASSERT_TRUE(Store().SetInt("User.level", 4)) << "the store is usable after DeleteAll";
    EXPECT_EQ(Store().GetInt("User.level"), 4);
}

TEST_P(PrefStoreContract, empty_key_is_refused) {
    EXPECT_FALSE(Store().SetInt("", 1));
    EXPECT_FALSE(Store().SetFloat("", 1.0f));
    EXPECT_FALSE(Store().SetString("", "x"));
    EXPECT_FALSE(Store().DeleteKey(""));
    EXPECT_FALSE(Store().HasKey(""));
    EXPECT_EQ(Store().GetInt("", 3), 3);
    EXPECT_EQ(Store().GetFloat("", 3.5f), 3.5f);
    EXPECT_EQ(Store().GetString("", "d"), "d");
    // A refused write must not turn up later either, so the key is looked for once more after
    // reopening.
    Reopen();
    EXPECT_FALSE(Store().HasKey(""));
}

// Keys match byte for byte: case counts, a longer key with the same beginning is another key, and
// so is one with a trailing space.
TEST_P(PrefStoreContract, keys_are_exact) {
    ASSERT_TRUE(Store().SetInt("Bag.useNum", 1));
    ASSERT_TRUE(Store().SetInt("bag.usenum", 2));
    ASSERT_TRUE(Store().SetInt("Bag.useNum.Hammer", 3));
    // Five bytes: Bag, a NUL and x. A store that cut keys at the NUL would file this under "Bag",
    // which the HasKey check below would catch.
    ASSERT_TRUE(Store().SetInt(std::string("Bag\0x", 5), 4));
    Reopen();
    EXPECT_EQ(Store().GetInt("Bag.useNum"), 1);
    EXPECT_EQ(Store().GetInt("bag.usenum"), 2);
    EXPECT_EQ(Store().GetInt("Bag.useNum.Hammer"), 3);
    EXPECT_EQ(Store().GetInt(std::string("Bag\0x", 5)), 4);
    EXPECT_FALSE(Store().HasKey("Bag"));
    EXPECT_FALSE(Store().HasKey("Bag.useNum "));
}

// What a batch leaves, read back after the store is reopened.
TEST_P(PrefStoreContract, a_batch_lands_whole_on_commit_and_not_at_all_on_rollback) {
    struct Case {
        const char* name;
        bool commit;
        std::int32_t money;
        bool hasLedger;
        std::string item;
    };
    for (const Case& c : {Case{"committed", true, 600, true, ""}, Case{"rolled back", false, 100, false, "x"}}) {
        SCOPED_TRACE(c.name);
        // Both cases use the same store, so what the first one committed must go before the second
        // starts.
        ASSERT_TRUE(Store().DeleteAll());
        ASSERT_TRUE(Store().SetInt("Bag.money", 100));
        ASSERT_TRUE(Store().SetString("Bag.item", "x"));
        {
            // The inner scope ends the batch before Reopen. In the second case nothing calls
            // Commit, so leaving the scope has to undo the three changes: money goes back from 600
            // to 100, the ledger is gone and the item is there again.
            pk::PrefBatch batch(Store());
            ASSERT_TRUE(batch.Began());
            ASSERT_TRUE(Store().SetInt("Bag.money", 600));
            ASSERT_TRUE(Store().SetString("IAP.Ledger", "[\"t1\"]"));
            ASSERT_TRUE(Store().DeleteKey("Bag.item"));
            EXPECT_EQ(Store().GetInt("Bag.money"), 600) << "reads see the batch's writes";
            EXPECT_FALSE(Store().HasKey("Bag.item"));
            if (c.commit) {
                EXPECT_TRUE(batch.Commit());
            }
        }
        Reopen();
        EXPECT_EQ(Store().GetInt("Bag.money"), c.money);
        EXPECT_EQ(Store().HasKey("IAP.Ledger"), c.hasLedger);
        EXPECT_EQ(Store().GetString("Bag.item"), c.item);
    }
}

// Follows the depth of the batches. The first inner batch is rolled back and loses only "dropped";
// the second commits "inner" into the outer batch, and both remaining values land when the depth
// returns to zero.
TEST_P(PrefStoreContract, batches_nest_and_only_the_outermost_commit_lands) {
    ASSERT_TRUE(Store().BeginBatch());
    ASSERT_TRUE(Store().SetInt("outer", 1));
    ASSERT_TRUE(Store().BeginBatch());
    ASSERT_TRUE(Store().SetInt("dropped", 2));
    ASSERT_TRUE(Store().RollbackBatch());
    ASSERT_TRUE(Store().BeginBatch());
    ASSERT_TRUE(Store().SetInt("inner", 3));
    ASSERT_TRUE(Store().CommitBatch());
    EXPECT_FALSE(Store().HasKey("dropped"));
    EXPECT_TRUE(Store().CommitBatch());
    Reopen();
    EXPECT_EQ(Store().GetInt("outer"), 1);
    EXPECT_EQ(Store().GetInt("inner"), 3);
    EXPECT_FALSE(Store().HasKey("dropped"));

    // The other way round: the inner commit of 4 succeeds, but the outer rollback takes it back to
    // the 3 already on disk.
    ASSERT_TRUE(Store().BeginBatch());
    ASSERT_TRUE(Store().BeginBatch());
    ASSERT_TRUE(Store().SetInt("inner", 4));
    ASSERT_TRUE(Store().CommitBatch());
    ASSERT_TRUE(Store().RollbackBatch());
    EXPECT_EQ(Store().GetInt("inner"), 3) << "an inner commit goes with its outer batch";

    // With no batch open both calls must fail without upsetting the depth, or the write of "after"
    // would be held back and be missing after the reopen.
    EXPECT_FALSE(Store().CommitBatch()) << "no batch is open";
    EXPECT_FALSE(Store().RollbackBatch());
    ASSERT_TRUE(Store().SetInt("after", 5));
    Reopen();
    EXPECT_EQ(Store().GetInt("after"), 5) << "writes outside a batch land on their own again";
}

// The parameter doubles as the suffix of the test name, so it must consist of letters, digits or
// underscores. OnDisk compares against the same "sqlite" spelling.
INSTANTIATE_TEST_SUITE_P(Stores, PrefStoreContract, ::testing::Values("memory", "sqlite"),
                         [](const auto& info) { return info.param; });

} // namespace
