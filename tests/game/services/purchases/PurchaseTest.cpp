/*
 * Follows purchases from the tap to the saved state and compares the bag, the ledger, the store's
 * open purchases, the events and the analytics. Buy starts a purchase, and running the clock past
 * the store's answer brings it to the listener, which grants the row, records the transaction and
 * tells the store whether it is complete. The grant is committed in one batch before the store is
 * told, so the tests fail, repeat or kill the process along that path and start again on the
 * store's ledger left on disk. A test that starts more than once disposes of the live listener in
 * between.
 */
#include "tests/game/services/purchases/PurchaseFixture.h"

#include "game/core/util/DateTimeExtend.h"
#include "game/meta/rewards/RewardUnifyDialog.h"

#include "platform/engine/FaultPoint.h"
#include "platform/storage/SqlitePrefStore.h"

#include <csignal>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using Texts = std::vector<std::string>;

class PurchaseTest : public PurchaseFixture {};

// Prices are matched by product id, the part of the row's id before the bar. Rows 1 and 5 both
// name test.gold, so only row 1 takes the $1.49.
TEST_F(PurchaseTest, initialisation_copies_the_store_prices_into_the_first_row_of_each_product) {
    store = nullptr;
    storeSettings.prices = {{"test.gold", 1.49}};
    int ends = 0, removedEnds = 0;
    // I() makes the listener before Start, so the callbacks are in place when the initialisation
    // answers.
    IAPManager::I().AddInitSuccEnd([&] { ++ends; });
    // Adding returns the handle that removing takes, so this callback is gone before it could run.
    IAPManager::I().RemoveInitSuccEnd(IAPManager::I().AddInitSuccEnd([&] { ++removedEnds; }));
    Start();
    EXPECT_EQ(ends, 1) << "run after the successful initialisation";
    EXPECT_EQ(removedEnds, 0);
    EXPECT_TRUE(IAPManager::I().IsInitialized());
    EXPECT_EQ(initEvents, Texts{"IAPInitFinishedCallback"});
    EXPECT_EQ(ConfigManager::cfgStores[0].price, "$1.49");
    EXPECT_EQ(ConfigManager::cfgStores[4].price, "table price") << "a second row of the product keeps its text";
    // The row's own price is 4.99 dollars, so this text can only come from the store.
    EXPECT_EQ(ConfigManager::cfgStores[3].price, "$0.99") << "an id without \"|\" is the product id";
    // One entry per row, not per product: five rows name four products.
    ASSERT_EQ(IAPManager::I().Infos().size(), 5u);
    EXPECT_EQ(IAPManager::I().Infos()[0].ProductId, "test.gold|test.ios.gold");
}

// Buying needs a successful initialisation. The refusal comes back from Buy itself, and a null row
// is refused the same way.
TEST_F(PurchaseTest, a_failed_initialisation_keeps_the_table_prices_and_buys_nothing) {
    storeSettings.initFailure = "AppNotKnown";
    Start();
    EXPECT_FALSE(IAPManager::I().IsInitialized());
    EXPECT_TRUE(initEvents.empty());
    EXPECT_EQ(ConfigManager::cfgStores[0].price, "table price");
    EXPECT_FALSE(InternalPurchaseMgr::Buy(&ConfigManager::cfgStores[0]));
    EXPECT_EQ(WaitingDialog::Shared(), nullptr) << "the busy dialog closed at once";
    EXPECT_FALSE(InternalPurchaseMgr::Buy(nullptr));
}

// One product is missing from the store's list and the other is listed but not for sale; both are
// refused by Buy's return value, not by a later event.
TEST_F(PurchaseTest, a_purchase_the_store_cannot_start_closes_the_busy_dialog_at_once) {
    storeSettings.unlisted = {"test.bundle"};
    storeSettings.unavailable = {"test.noads"};
    Start();
    // Rows are numbered from 1 and the table from 0, hence the index - 1 here and in the helpers.
    for (int index : {2, 3}) {
        SCOPED_TRACE(index);
        EXPECT_FALSE(InternalPurchaseMgr::Buy(&ConfigManager::cfgStores[index - 1]));
        EXPECT_EQ(WaitingDialog::Shared(), nullptr);
    }
    // Runs past the 1.5 seconds of the store's answer, so that a late event would show up.
    Run(2);
    EXPECT_TRUE(heard.lines.empty()) << "no event for a purchase that never started";
}

TEST_F(PurchaseTest, without_an_answer_the_busy_dialog_goes_by_itself_after_31_seconds) {
    storeSettings.purchase = "none";
    Start();
    ASSERT_TRUE(InternalPurchaseMgr::Buy(&ConfigManager::cfgStores[0]));
    // The dialog counts as gone when it was destroyed as well as when it is only inactive.
    auto busy = [] { return WaitingDialog::Shared() && WaitingDialog::Shared()->Owner().ActiveSelf(); };
    // 30.8 and then 31.2 seconds lie on either side of the time-out, so it can be neither much
    // shorter nor longer.
    Run(30.8);
    EXPECT_TRUE(busy());
    Run(0.4);
    EXPECT_FALSE(busy()) << "hidden by its own time-out";
    EXPECT_TRUE(heard.lines.empty()) << "the screens hear nothing";
    EXPECT_EQ(Bag().Money(), 0);
}

// Every answer of the store, from tap to the state the player keeps.
TEST_F(PurchaseTest, each_answer_of_the_store_ends_in_its_own_state) {
    // Unconfirmed is what the store still holds open. A refused payment leaves nothing there,
    // while a paid one with a blank transaction id stays open although the player hears of a
    // failure.
    struct Case {
        const char* name;
        const char* answer;
        bool blank;
        Texts events;
        int money;
        bool paid;
        std::size_t unconfirmed;
    };
    for (const Case& c : {
             Case{"success", "success", false, {"BuySuccessCallBack 1"}, 500, true, 0},
             Case{"cancelled", "UserCancelled", false, {"BuyFailCallBack 1"}, 0, false, 0},
             Case{"declined", "PaymentDeclined", false, {"BuyFailCallBack 1"}, 0, false, 0},
             Case{"unavailable", "PurchasingUnavailable", false, {"BuyFailCallBack 1"}, 0, false, 0},
             Case{"signature", "SignatureInvalid", false, {"BuyFailCallBack 1"}, 0, false, 0},
             Case{"duplicate", "DuplicateTransaction", false, {"BuyFailCallBack 1"}, 0, false, 0},
             Case{"unknown", "Unknown", false, {"BuyFailCallBack 1"}, 0, false, 0},
             Case{"blank transaction id", "success", true, {"BuyFailCallBack 1"}, 0, false, 1},
         }) {
        SCOPED_TRACE(c.name);
        storeSettings.purchase = c.answer;
        storeSettings.blankTransaction = c.blank;
        // The store's ledger, the saved transactions and the player's records outlast a case. An
        // entry left over from one would be delivered or counted in the next.
        std::filesystem::remove(Ledger());
        prefs.DeleteKey(PurchaseLedger::Key);
        Bag().Money(0);
        DB::User->PaidUser(false);
        DB::Track->BuyNum(0);
        Start();

        EXPECT_TRUE(InternalPurchaseMgr::Buy(&ConfigManager::cfgStores[0]));
        ASSERT_NE(WaitingDialog::Shared(), nullptr) << "the busy dialog covers the wait";
        // The two one-second steps lie around the answer at 1.5 seconds: silence after the first,
        // the result after the second.
        Run(1);
        EXPECT_TRUE(heard.lines.empty()) << "the store has not answered yet";
        Run(1);
        EXPECT_EQ(WaitingDialog::Shared(), nullptr) << "the answer closed the busy dialog";
        EXPECT_EQ(heard.Take(), c.events);
        EXPECT_EQ(Bag().Money(), c.money);
        EXPECT_EQ(DB::User->PaidUser(), c.paid);
        EXPECT_EQ(DB::Track->BuyNum(), c.paid ? 1 : 0);
        EXPECT_EQ(store->Unconfirmed().size(), c.unconfirmed);
        EXPECT_EQ(PurchaseLedger::All().size(), c.paid ? 1u : 0u);
        // Without this the next Start would meet the listener of the case before.
        if (auto* live = Listener()) live->Dispose();
        Run(1);
    }
}

// A row whose reward list does not read, or names an item nobody can be
// given, is never confirmed: the player keeps the purchase open with the
// store and hears of a failure, and nothing at all is granted or counted.
TEST_F(PurchaseTest, a_row_that_grants_nothing_it_names_stays_unconfirmed_and_fails) {
    struct Case {
        const char* name;
        const char* item;
        const char* logged;
    };
    // In the last case the gold and the hammers are valid and only the third item is not. Granting
    // item by item would leave 500 money and 2 hammers behind, so the zeros below show that a row
    // is granted whole or not at all.
    for (const Case& c : {Case{"a count that is no number", "0,abc", "\"abc\" is not a 32-bit integer"},
                          Case{"a row too short", "0", "fewer than 2 values"},
                          Case{"the raised recovery cap", "32,1", "item 32 cannot be granted"},
                          Case{"a bundle with an unknown item", "0,500|10,2|99,1", "item 99 cannot be granted"}}) {
        SCOPED_TRACE(c.name);
        // Each case leaves its purchase open, and the next Start would deliver it again with the
        // new reward list.
        std::filesystem::remove(Ledger());
        ConfigManager::cfgStores[1].item = c.item;
        Start();
        pk::Log::Capture log;
        // True only means that the purchase started; the failure arrives with the store's answer.
        ASSERT_TRUE(BuyAndSettle(2));
        EXPECT_EQ(heard.Take(), Texts{"BuyFailCallBack 2"});
        EXPECT_TRUE(log.Contains("cfgStores row 2 (test.bundle|test.ios.bundle)", pk::LogLevel::Error));
        EXPECT_TRUE(log.Contains(c.logged, pk::LogLevel::Error));
        EXPECT_EQ(store->Unconfirmed().size(), 1u);
        EXPECT_EQ(WaitingDialog::Shared(), nullptr);
        EXPECT_EQ(Bag().Money(), 0);
        EXPECT_EQ(Bag().GetProp(PropID::Hammer), 0);
        EXPECT_FALSE(DB::User->PaidUser());
        EXPECT_EQ(DB::Track->BuyNum(), 0);
        EXPECT_TRUE(PurchaseLedger::All().empty());
        EXPECT_FALSE(Has(MainEvents(), "Shopping_Commodity_Reward"));
        if (auto* live = Listener()) live->Dispose();
        Run(1);
    }
}

TEST_F(PurchaseTest, a_grant_is_flushed_before_the_store_hears_it_is_done_and_before_any_dialog) {
    // Wraps the fixture's store, so writes still land in prefs while batches are counted and
    // flushes can be watched.
    CountingPrefStore counting(prefs);
    Store::SetStore(&counting);
    Start();
    Texts order;
    // Takes a snapshot at the moment of the flush. One open purchase there means that a crash
    // right after it loses nothing: the store would deliver again and the saved record would
    // recognise the transaction.
    counting.onFlush = [&] {
        order.push_back("flush: money " + std::to_string(Bag().Money()) +
                        ", unconfirmed " + std::to_string(store->Unconfirmed().size()) + ", dialogs " +
                        std::to_string(UIMgr::Count()));
    };
    EventMgr::OnG(InternalPurchaseMgr::BuySuccessEventKey, [&](const cfgStores*) {
        order.push_back("success: unconfirmed " + std::to_string(store->Unconfirmed().size()));
    });
    // Taken before the tap; the same count at the flush shows that no reward dialog was up yet.
    const int dialogsBefore = static_cast<int>(UIMgr::Count());
    ASSERT_TRUE(BuyAndSettle(2));
    EXPECT_EQ(counting.commits, 1) << "the bundle, its record and the statistics in one batch";
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0], "flush: money 1000, unconfirmed 1, dialogs " + std::to_string(dialogsBefore));
    EXPECT_EQ(order[1], "success: unconfirmed 1") << "confirmed after the screens heard it";
    EXPECT_TRUE(store->Unconfirmed().empty());
    EXPECT_EQ(Bag().GetProp(PropID::Hammer), 3);
    EXPECT_EQ(Bag().GetProp(PropID::Back), 2);
    EXPECT_EQ(StoreLines(), (Texts{"initiatePurchase test.bundle", "processPurchase test.bundle",
                                   "confirmPendingPurchase test.bundle"}));

    // What the player sees afterwards: the reward dialog, which grants nothing more.
    RewardUnifyDialog* dialog = Open<RewardUnifyDialog>();
    ASSERT_NE(dialog, nullptr);
    // The dialog is told that the items are already in the bag, so the click on receive below must
    // leave the money at 1000.
    EXPECT_TRUE(dialog->Granted());
    EXPECT_EQ(dialog->Sign(), "Big");
    Run(1);
    dialog->btnReceive->ClickSelf();
    Run(1);
    EXPECT_EQ(Bag().Money(), 1000);
    EXPECT_EQ(Bag().GetProp(PropID::Hammer), 3);
    // The handler refers to locals of this test, so it has to go before they do.
    EventMgr::OffG(InternalPurchaseMgr::BuySuccessEventKey);
    // The counting store is a local as well; the global pointer must not be left on it.
    Store::SetStore(&prefs);
}

// A grant the store rolls back is taken back in memory too: nothing of it is
// shown, counted or saved by a later write, the purchase stays open, and its
// delivery at the next launch grants it once.
TEST_F(PurchaseTest, a_grant_the_store_rolls_back_is_undone_and_its_next_delivery_grants_it_once) {
    // Balances start at 100 and 1, not at zero, so that going back to the earlier value can be
    // told apart from a plain reset.
    CountingPrefStore counting(prefs);
    Store::SetStore(&counting);
    counting.failCommit = true;
    Bag().Money(100);
    Bag().Hammer(1);
    Start();
    Texts shown;
    for (std::string_view key : {"Update.Money", "Update.Hammer"})
        EventMgr::OnG(key, [&shown, key](int from, int to) {
            shown.push_back(std::string(key) + " " + std::to_string(from) + "->" + std::to_string(to));
        });
    // Equal counts at the end mean that the purchase left no dialog behind.
    const auto dialogsBefore = UIMgr::Count();
    pk::Log::Capture log;
    ASSERT_TRUE(BuyAndSettle(2));
    // The failed batch is tried once and not repeated within the run.
    EXPECT_EQ(counting.commits, 1);
    EXPECT_EQ(heard.Take(), Texts{"BuyFailCallBack 2"});
    EXPECT_TRUE(log.Contains("did not reach the store", pk::LogLevel::Error));
    EXPECT_EQ(Bag().Money(), 100);
    // Reads the wrapped store directly, because the bag in memory could be right while the saved
    // value is not.
    EXPECT_EQ(prefs.GetInt("Bag.money", 0), 100);
    EXPECT_EQ(Bag().GetProp(PropID::Hammer), 1);
    EXPECT_EQ(Bag().GetProp(PropID::Back), 0);
    EXPECT_FALSE(DB::User->PaidUser()) << "a key the batch added goes back to its default";
    EXPECT_EQ(DB::Track->BuyNum(), 0);
    EXPECT_FLOAT_EQ(DB::User->PayTotalMoney(), 0);
    EXPECT_TRUE(PurchaseLedger::All().empty());
    EXPECT_EQ(store->Unconfirmed().size(), 1u) << "not confirmed with the store";
    EXPECT_EQ(UIMgr::Count(), dialogsBefore) << "no reward dialog";
    EXPECT_FALSE(Has(MainEvents(), "Shopping_Commodity_Reward"));
    EXPECT_TRUE(Last("appsflyer", "af_purchase").is_null());
    // Granting may announce counts of its own first, so only the last two are compared: 100 + 1000
    // = 1100 goes back to 100, and 1 + 3 = 4 back to 1.
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ((Texts(shown.end() - 2, shown.end())), (Texts{"Update.Money 1100->100", "Update.Hammer 4->1"}))
        << "the screens show the store's counts again";
    for (std::string_view key : {"Update.Money", "Update.Hammer"}) EventMgr::OffG(key);

    // Had the dropped 1000 stayed in memory, this write would save 1070 instead of 70.
    Bag().Modify(PropID::Money, -30, "spent");
    EXPECT_EQ(prefs.GetInt("Bag.money", 0), 70) << "a later write saves no part of the dropped grant";

    counting.failCommit = false;
    IAPManager::I().Dispose();
    Run(1);
    // The first launch delivers the open purchase: 70 + 1000 = 1070 money, 1 + 3 = 4 hammers and 2
    // backs. The second finds it confirmed, so the same numbers must hold.
    for (int launch = 0; launch < 2; ++launch) {
        SCOPED_TRACE(launch ? "and at the launch after" : "at the next launch");
        Start();
        EXPECT_EQ(Has(initEvents, "BuySuccessCallBack 2"), launch == 0);
        EXPECT_TRUE(store->Unconfirmed().empty());
        EXPECT_EQ(Bag().Money(), 1070);
        EXPECT_EQ(Bag().GetProp(PropID::Hammer), 4);
        EXPECT_EQ(Bag().GetProp(PropID::Back), 2);
        EXPECT_EQ(DB::Track->BuyNum(), 1);
        EXPECT_EQ(PurchaseLedger::All().size(), 1u);
        IAPManager::I().Dispose();
        Run(1);
    }
    Store::SetStore(&prefs);
}

// The recorded transaction id decides, not the product: the same product under a new id would be
// an ordinary second purchase.
TEST_F(PurchaseTest, a_transaction_delivered_twice_is_granted_once) {
    Start();
    ASSERT_TRUE(BuyAndSettle(1));
    EXPECT_EQ(Bag().Money(), 500);
    // Drops the event of the real purchase, so the trail below shows only what the repeated
    // delivery raised.
    heard.Take();
    pk::StoreProduct again = *store->WithID("test.gold");
    again.transactionID = PurchaseLedger::All().at(0);
    EXPECT_EQ(IAPManager::I().ProcessPurchase(again), pk::PurchaseProcessingResult::Complete)
        << "confirmed, so the store stops sending it";
    EXPECT_EQ(Bag().Money(), 500);
    EXPECT_TRUE(heard.lines.empty());
    EXPECT_EQ(DB::Track->BuyNum(), 1);
}

// A transaction id that cannot tell the purchase apart or cannot be recorded
// is refused before anything is granted; the purchase stays open.
TEST_F(PurchaseTest, an_answer_whose_transaction_id_is_blank_or_not_utf8_grants_nothing) {
    // White space alone counts as blank. The bytes FF and FE do not occur in UTF-8, and E2 82 is
    // the start of a three-byte sequence without its last byte.
    struct Case {
        const char* name;
        std::string id;
        const char* logged;
    };
    // One start serves all three cases, since a refused answer leaves no state behind that the
    // next would see.
    Start();
    for (const Case& c : {Case{"blank", " \t", "without a transaction id"},
                          Case{"raw bytes", "GPA.\xFF\xFE", "not UTF-8"},
                          Case{"a sequence cut short", "GPA.1\xE2\x82", "not UTF-8"}}) {
        SCOPED_TRACE(c.name);
        pk::StoreProduct answer = *store->WithID("test.bundle");
        answer.transactionID = c.id;
        pk::Log::Capture log;
        // Pending keeps the purchase open with the store, whereas Complete would end it with
        // nothing granted.
        EXPECT_EQ(IAPManager::I().ProcessPurchase(answer), pk::PurchaseProcessingResult::Pending);
        EXPECT_EQ(heard.Take(), Texts{"BuyFailCallBack 2"});
        EXPECT_TRUE(log.Contains(c.logged, pk::LogLevel::Error));
        EXPECT_EQ(Bag().Money(), 0);
        EXPECT_EQ(Bag().GetProp(PropID::Hammer), 0);
        EXPECT_EQ(DB::Track->BuyNum(), 0);
        EXPECT_FALSE(DB::User->PaidUser());
        EXPECT_TRUE(PurchaseLedger::All().empty());
        EXPECT_TRUE(Last("appsflyer", "af_purchase").is_null());
    }
    // The ledger itself refuses such an id without throwing.
    EXPECT_TRUE(PurchaseLedger::Add("GPA.1"));
    pk::Log::Capture log;
    // The refused id must not disturb the entry written before it, so the list still holds just
    // GPA.1.
    EXPECT_FALSE(PurchaseLedger::Add("GPA.\xFF"));
    EXPECT_EQ(PurchaseLedger::All(), Texts{"GPA.1"});
    EXPECT_TRUE(log.Contains("could not be recorded", pk::LogLevel::Error));
}

TEST_F(PurchaseTest, an_answer_for_a_product_no_row_names_is_logged_and_left_open) {
    pk::Log::Capture log;
    Start();
    ASSERT_TRUE(InternalPurchaseMgr::Buy(&ConfigManager::cfgStores[1]));
    // Removed after the purchase started and before its answer, so the product is looked up in a
    // table that no longer names it.
    ConfigManager::cfgStores.erase(ConfigManager::cfgStores.begin() + 1);  // a new table, without the bundle
    Run(2);
    // Both events carry a row, and here there is none to send, so the screens hear neither success
    // nor failure.
    EXPECT_TRUE(heard.lines.empty());
    EXPECT_EQ(Bag().Money(), 0);
    EXPECT_FALSE(DB::User->PaidUser());
    ASSERT_EQ(store->Unconfirmed().size(), 1u) << "not confirmed and dropped";
    EXPECT_TRUE(log.Contains("test.bundle", pk::LogLevel::Error));
    EXPECT_EQ(WaitingDialog::Shared(), nullptr);
}

// Unconfirmed purchases come back at the next initialisation: one the app
// never granted is granted then; one it granted is only confirmed.
TEST_F(PurchaseTest, the_next_initialisation_grants_what_was_never_granted) {
    storeSettings.purchase = "success";
    Start();
    ASSERT_TRUE(InternalPurchaseMgr::Buy(&ConfigManager::cfgStores[0]));
    // Cleared between the tap and the answer, so the store takes the payment but nobody grants or
    // confirms it.
    IAPManager::I().OnBuyCallback = nullptr;  // the answer reaches no handler
    Run(2);
    EXPECT_EQ(Bag().Money(), 0);
    ASSERT_EQ(store->Unconfirmed().size(), 1u);
    IAPManager::I().Dispose();
    Run(1);

    // A new start hands the open purchase to a working listener while initialising, without
    // another tap.
    Start();
    EXPECT_EQ(Bag().Money(), 500);
    EXPECT_TRUE(store->Unconfirmed().empty());
    EXPECT_EQ(StoreLines().back(), "confirmPendingPurchase test.gold");
}

// Purchases in a child process that dies part-way, on a store file that the
// test's next runs open again as a relaunch would.
class PurchaseKillTest : public PurchaseTest {
protected:
    // Ends the run while this class's members still exist, and puts the fixture's own store back
    // before the base destructor runs.
    ~PurchaseKillTest() override { EndRelaunch(); }

    // The child buys row index; arm decides where it dies. The simulated
    // store's own ledger (what is still unconfirmed) stays on disk too.
    void KillAPurchase(int index, const std::function<void(CountingPrefStore&)>& arm) {
        // The child gets a copy of the test's memory but works on the same files, so only what it
        // wrote to disk reaches the parent.
        const pid_t pid = ::fork();
        ASSERT_NE(pid, -1);
        if (pid == 0) {
            // Opened after the fork, because a SQLite connection must not be carried from one
            // process into another.
            pk::SqlitePrefStore sqlite(file);
            CountingPrefStore killing(sqlite);
            Store::SetStore(&killing);
            Tolvane::DataCenter::DataManager run;
            DB::Init(run);
            run.LoadData(nullptr);
            DB::Bag->Hammer(0);
            DB::Bag->Back(0);
            Start();
            // Armed only after Start, so that a write during the start cannot set off the kill.
            arm(killing);
            InternalPurchaseMgr::Buy(&ConfigManager::cfgStores[index - 1]);
            // Getting past this means that the kill did not happen. _exit then ends the child
            // without running the parent's test teardown a second time.
            Run(2);
            ::_exit(1);  // it was never killed
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        // SIGKILL cannot be caught, so no destructor or handler tidies up. A normal exit, even
        // with code 1, is not a signal and fails here.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the run did not die where it was armed";
    }
    // A fresh run on the file: the records read back from it.
    void Relaunch() {
        // The previous run must be over first, so that two runs do not hold the file at once.
        EndRelaunch();
        sqlite = std::make_unique<pk::SqlitePrefStore>(file);
        // The records load through the global store, so it has to be set before LoadData.
        Store::SetStore(sqlite.get());
        data = std::make_unique<Tolvane::DataCenter::DataManager>();
        DB::Init(*data);
        data->LoadData(nullptr);
    }
    void EndRelaunch() {
        // The records exist only between Relaunch and here, which makes a second call, or one
        // without a relaunch, do nothing.
        if (!data) return;
        // The order matters: the listener goes while records and store are still there, the global
        // store is switched back before the SQLite one closes, and the records are dropped before
        // their store.
        if (auto* live = Listener()) live->Dispose();
        Run(0.5);
        Store::SetStore(&prefs);
        ForgetRecords();  // the relaunch's records die with it
        data.reset();
        sqlite.reset();
    }

    std::filesystem::path file = folder / "prefs.sqlite";
    std::unique_ptr<pk::SqlitePrefStore> sqlite;
    std::unique_ptr<Tolvane::DataCenter::DataManager> data;
};

// The process dies inside the grant, before it was committed: the relaunch
// finds nothing of it on disk, the store delivers the purchase again, and it
// is granted exactly once, bundles whole.
TEST_F(PurchaseKillTest, a_kill_before_the_grant_is_committed_leaves_nothing_and_the_relaunch_grants_it_once) {
    // Money, hammers and backs are the totals after the redelivery, not what had been granted when
    // the process died.
    struct Case {
        const char* name;
        int row;
        std::string_view point;
        int hit;  // the how-manieth time the point is reached
        int money, hammers, backs;
    };
    // The item point is passed once per item, so hit 2 on the bundle dies with the money and the
    // hammers already granted in memory. Even then the disk must show none of it.
    const Case cases[] = {
        {"gold, after its item", 1, InternalPurchaseMgr::FaultItemGranted, 1, 500, 0, 0},
        {"gold, before its ledger entry", 1, InternalPurchaseMgr::FaultGranted, 1, 500, 0, 0},
        {"a bundle, after its first item", 2, InternalPurchaseMgr::FaultItemGranted, 1, 1000, 3, 2},
        {"a bundle, after its second item", 2, InternalPurchaseMgr::FaultItemGranted, 2, 1000, 3, 2},
        {"a bundle, before its ledger entry", 2, InternalPurchaseMgr::FaultGranted, 1, 1000, 3, 2},
        {"a bundle, after its ledger entry and statistics", 2, InternalPurchaseMgr::FaultRecorded, 1, 1000, 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Closes the database of the previous case before its file is removed.
        EndRelaunch();
        std::filesystem::remove(file);
        std::filesystem::remove(Ledger());
        KillAPurchase(c.row, [&c](CountingPrefStore&) {
            // Arming happens in the child, so the parent's own runs on the same code are not
            // killed. The inner function keeps its own copy of hit and its own counter.
            pk::FaultPoint::Arm(std::string(c.point), [hit = c.hit, n = 0]() mutable {
                if (++n == hit) ::raise(SIGKILL);
            });
        });

        Relaunch();
        EXPECT_EQ(Bag().Money(), 0) << "nothing of the grant is on disk";
        EXPECT_EQ(Bag().GetProp(PropID::Hammer), 0);
        EXPECT_EQ(Bag().GetProp(PropID::Back), 0);
        EXPECT_EQ(DB::Track->BuyNum(), 0);
        EXPECT_FALSE(DB::User->PaidUser());
        EXPECT_TRUE(PurchaseLedger::All().empty());

        // The store's ledger still lists the purchase as open, so starting is enough to have it
        // granted.
        Start();
        const std::string granted = "BuySuccessCallBack " + std::to_string(c.row);
        EXPECT_TRUE(Has(initEvents, granted)) << "delivered again";
        EXPECT_TRUE(store->Unconfirmed().empty());
        // Each pass checks the totals and then launches once more. The second pass therefore sees
        // the state after a launch that had nothing left to deliver.
        for (int launch = 0; launch < 2; ++launch) {
            SCOPED_TRACE(launch ? "and at the launch after" : "at the relaunch");
            EXPECT_EQ(Bag().Money(), c.money);
            EXPECT_EQ(Bag().GetProp(PropID::Hammer), c.hammers);
            EXPECT_EQ(Bag().GetProp(PropID::Back), c.backs);
            EXPECT_EQ(DB::Track->BuyNum(), 1);
            EXPECT_EQ(PurchaseLedger::All().size(), 1u);
            Relaunch();
            Start();
            EXPECT_FALSE(Has(initEvents, granted));
        }
    }
}

// The process dies right after the grant reached the disk, before the store
// heard the purchase was done; the next launch finds the purchase open again.
TEST_F(PurchaseKillTest, a_kill_between_the_grant_and_the_confirm_loses_nothing_and_grants_nothing_twice) {
    // The flush hook runs once the batch is on disk, which is the last moment before the screens
    // and the store would hear of it.
    KillAPurchase(2, [](CountingPrefStore& killing) { killing.onFlush = [] { ::raise(SIGKILL); }; });

    Relaunch();
    EXPECT_EQ(Bag().Money(), 1000) << "the grant was on disk";
    EXPECT_EQ(Bag().GetProp(PropID::Hammer), 3);

    Start();
    EXPECT_TRUE(store->Unconfirmed().empty()) << "confirmed at the relaunch";
    EXPECT_EQ(Bag().Money(), 1000) << "and not granted again";
    EXPECT_EQ(Bag().GetProp(PropID::Hammer), 3);
    EXPECT_EQ(DB::Track->BuyNum(), 1);
    // The ledger entry was saved in the same batch as the items, so the delivery is recognised and
    // no success is announced.
    EXPECT_FALSE(Has(initEvents, "BuySuccessCallBack 2"));
    // Only the last two lines matter: the store offered the purchase again, and the answer was a
    // confirmation.
    const auto lines = StoreLines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "processPurchase test.bundle");
    EXPECT_EQ(lines.back(), "confirmPendingPurchase test.bundle");
}

// The first purchase gives all of row 4: remove-ads, 800 money and a hammer. The second leaves the
// bag as it was, yet raises the purchase count and the amount paid, 2 * 4.99 in total.
TEST_F(PurchaseTest, remove_ads_gifts_grant_only_remove_ads_once_it_is_owned_and_still_count) {
    Start();
    ASSERT_TRUE(BuyAndSettle(4));
    EXPECT_TRUE(DB::User->AdFree());
    EXPECT_EQ(Bag().Money(), 800);
    EXPECT_EQ(Bag().GetProp(PropID::Hammer), 1);
    ASSERT_TRUE(BuyAndSettle(4));
    EXPECT_EQ(Bag().Money(), 800) << "only the remove-ads item the second time";
    EXPECT_EQ(Bag().GetProp(PropID::Hammer), 1);
    EXPECT_EQ(DB::Track->BuyNum(), 2);
    EXPECT_FLOAT_EQ(DB::User->PayTotalMoney(), 2 * 4.99f);
    // Analytics reports the items really granted, not the row's full list.
    EXPECT_EQ(Last("thinkinganalytics", "Shopping_Commodity_Reward")["properties"]["CommodityItem"], "30,1");
}

// The level is taken at the first purchase only: 7 stays although the player is at 9 for the
// second.
TEST_F(PurchaseTest, the_first_purchase_marks_a_paying_player_at_the_highest_level) {
    DB::User->MaxLv(7);
    Start();
    ASSERT_TRUE(BuyAndSettle(1));
    DB::User->MaxLv(9);
    ASSERT_TRUE(BuyAndSettle(1));
    EXPECT_TRUE(DB::User->PaidUser());
    EXPECT_EQ(DB::User->FirstConsumeLv(), 7);
    // Rows 1 and 5 share the product. Two grants of row 1 make 1000, while one of row 5 would have
    // added 9999.
    EXPECT_EQ(Bag().Money(), 1000) << "the first row of a product id grants";
}

TEST_F(PurchaseTest, repeat_time_counts_whole_days_from_the_last_purchase_day) {
    // Without an offset the local day equals the UTC day, which keeps the dates below easy to
    // follow.
    clock.SetLocalOffsetSeconds(0);
    clock.SetWall(pk::WallClock::time_point(std::chrono::seconds(1767225600 + 10 * 3600)));  // 2026-01-01 10:00 UTC
    Start();
    std::vector<std::int64_t> repeats;
    // Purchases at 10:00 and 15:00 on 1 January and 10:00 on 4 January. The last two are 67 hours
    // apart, which is only two full days; counting from the start of the purchase day gives 3.
    for (int hoursLater : {0, 5, 3 * 24}) {
        clock.SetWall(pk::WallClock::time_point(std::chrono::seconds(1767225600 + (10 + hoursLater) * 3600)));
        ASSERT_TRUE(BuyAndSettle(1));
        repeats.push_back(Last("thinkinganalytics", "Shopping_Commodity_Reward")["properties"]["RepeatTime"].get<std::int64_t>());
    }
    EXPECT_EQ(repeats, (std::vector<std::int64_t>{0, 0, 3}));
    // The stored moment is the day's midnight, not the time of the purchase.
    EXPECT_EQ(DB::Track->BuyInterval(), "20260104000000");
}

// One purchase through the facade sends, in this order, the facade's click,
// the listener's click and buy, the facade's buy and the reward, each with
// exactly the parameters of the analytics table.
TEST_F(PurchaseTest, a_purchase_sends_each_commodity_event_with_exactly_its_parameters) {
    struct Row {
        const char* event;
        const char* raisedBy;
        std::set<std::string> parameters;
    };
    const Row table[] = {
        {"Shopping_Commodity_Click", "purchase facade", {"Commodity_ID", "Commodity_State", "IsNew"}},
        {"Shopping_Commodity_Click", "store listener", {"Commodity_ID", "GameType", "Level_ID", "IsNew"}},
        {"Shopping_Commodity_Buy", "store listener", {"GameType", "Commodity_ID", "Level_ID", "IsNew"}},
        {"Shopping_Commodity_Buy", "purchase facade", {"Commodity_ID", "Commodity_State", "IsNew"}},
        {"Shopping_Commodity_Reward", "purchase granted",
         {"Commodity_ID", "GameType", "RepeatTime", "BuyNum", "CommodityItem", "Dill_ID", "Level_ID", "IsNew"}},
    };
    // Gives Level_ID a value of its own to be checked against below.
    DB::User->MaxLv(4);
    Start();
    ASSERT_TRUE(BuyAndSettle(1));
    std::vector<nlohmann::json> sent;
    for (const auto& line : Lines("thinkinganalytics"))
        if (line["event"].is_string() && line["event"].get<std::string>().starts_with("Shopping_Commodity_")) sent.push_back(line);
    // Stops here on a wrong number of events, because the loop pairs each one with a table entry
    // by position.
    ASSERT_EQ(sent.size(), std::size(table));
    for (std::size_t i = 0; i < sent.size(); ++i) {
        SCOPED_TRACE(std::string(table[i].event) + " of the " + table[i].raisedBy);
        EXPECT_EQ(sent[i]["event"], table[i].event);
        std::set<std::string> names;
        for (const auto& [name, value] : sent[i]["properties"].items()) names.insert(name);
        // Comparing whole sets catches an extra parameter as well as a missing one.
        EXPECT_EQ(names, table[i].parameters);
        EXPECT_EQ(sent[i]["properties"]["Commodity_ID"], "test.gold");
        if (table[i].parameters.contains("Commodity_State")) {
            EXPECT_EQ(sent[i]["properties"]["Commodity_State"], "Normal");
        }
        if (table[i].parameters.contains("Level_ID")) {
            EXPECT_EQ(sent[i]["properties"]["Level_ID"], 4);
        }
    }
    const auto reward = sent.back()["properties"];
    EXPECT_EQ(reward["GameType"], "Normal");
    EXPECT_EQ(reward["BuyNum"], 1);
    EXPECT_EQ(reward["CommodityItem"], "0,500");
    // The event carries the same transaction id as the ledger, so the two can be matched.
    EXPECT_EQ(reward["Dill_ID"], PurchaseLedger::All().at(0));
    for (const char* service : {"appsflyer", "firebase"})
        EXPECT_FALSE(Last(service, "Shopping_Commodity_Reward").is_null()) << service << " hears the reward too";

    const auto af = Last("appsflyer", "af_purchase");
    ASSERT_FALSE(af.is_null());
    std::set<std::string> afNames;
    for (const auto& [name, value] : af["properties"].items()) afNames.insert(name);
    EXPECT_EQ(afNames, (std::set<std::string>{"af_currency", "af_revenue", "af_quantity", "af_content_type", "af_content_id"}));
    EXPECT_EQ(af["properties"]["af_content_id"], "test.gold");
    // This field holds the transaction id, and af_content_id the product. The quantity is sent as
    // text, not as a number.
    EXPECT_EQ(af["properties"]["af_content_type"], PurchaseLedger::All().at(0));
    EXPECT_EQ(af["properties"]["af_quantity"], "1");
    EXPECT_EQ(af["properties"]["af_currency"], "USD");
}

// The store's price reaches attribution as plain decimal text, never in
// exponent form and never rounded to six digits.
TEST_F(PurchaseTest, af_revenue_is_the_price_in_plain_decimal) {
    // With six significant digits 12345.67 would become 12345.7, and 1499000 would turn into
    // 1.499e+06.
    struct Case {
        double price;
        const char* revenue;
    };
    for (const Case& c : {Case{0.99, "0.99"}, Case{12345.67, "12345.67"}, Case{1499000, "1499000"}}) {
        SCOPED_TRACE(c.revenue);
        // The price has to be set before Start, which builds a new store from these settings.
        storeSettings.prices = {{"test.gold", c.price}};
        Start();
        ASSERT_TRUE(BuyAndSettle(1));
        EXPECT_EQ(Last("appsflyer", "af_purchase")["properties"]["af_revenue"], c.revenue);
        if (auto* live = Listener()) live->Dispose();
        Run(1);
    }
}

TEST_F(PurchaseTest, store_ids_prices_and_texts) {
    EXPECT_EQ(IAPManager::ProductId("a.b|c.d"), "a.b");
    EXPECT_EQ(IAPManager::ProductId("a.b"), "a.b");
    // A bar at the front leaves an empty product id; the text behind it is not used instead.
    EXPECT_EQ(IAPManager::ProductId("|x"), "");
    // The split falls where the number begins, so a currency mark of several characters stays
    // whole.
    EXPECT_EQ(IAPManager::MoneySplit("US$1.99"), (std::pair<std::string, std::string>{"US$", "1.99"}));
    // Half of 10.00 keeps the currency mark and two decimals.
    EXPECT_EQ(IAPManager::MoneyStrSale("US$10.00", 0.5f), "US$5.00");
    const auto gold = InternalPurchaseMgr::GetCfgs(GiftType::PropMoney);
    ASSERT_EQ(gold.size(), 2u);
    EXPECT_EQ(gold[0]->index, 1);
    EXPECT_EQ(gold[1]->index, 5);
    // The result follows the order of the types asked for, not that of the table: row 3 comes
    // before rows 1 and 5.
    const auto both = InternalPurchaseMgr::GetCfgs({GiftType::Ads, GiftType::PropMoney});
    ASSERT_EQ(both.size(), 3u);
    EXPECT_EQ(both[0]->index, 3);
    EXPECT_TRUE(InternalPurchaseMgr::GetCfgs(GiftType::Pig).empty());
}

} // namespace
