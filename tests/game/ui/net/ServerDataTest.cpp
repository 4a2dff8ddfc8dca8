/*
 * Checks how a finished request, held in a ResultInfo, becomes a typed envelope with Code, Msg,
 * Data and Tag, and how that envelope is emitted through EventMgr. The Result helper builds the
 * input by hand, so no network takes part. The parsing tests cover success, failure, abort and
 * malformed bodies; the last test follows SendListInfo through to a listener.
 */
#include "game/ui/net/SendServerDataByEvent.h"

#include "platform/engine/Log.h"

#include <gtest/gtest.h>

namespace {

struct Item {
    int id = 0;
    std::string name;
    bool operator==(const Item&) const = default;
};

// An aborted result carries no Response at all. A failed one still carries its body, with status
// 500, so a test can show that the body goes unused.
ResultInfo Result(RequestState state, std::string body = {}, std::string key = "k") {
    ResultInfo info;
    info.Key = std::move(key);
    info.Tag = 7;
    info.State = state;
    if (state != RequestState::Aborted) {
        auto response = std::make_shared<pk::HttpResponse>();
        response->statusCode = state == RequestState::Success ? 200 : 500;
        response->body = std::move(body);
        info.Response = response;
    }
    return info;
}

} // namespace

// Stands between the two unnamed namespaces because a template of pk cannot be specialised inside
// one of them.
template <>
struct pk::JsonFields<Item> {
    static void Map(pk::JsonReader& r, Item& v) {
        r.Field("id", v.id);
        r.Field("name", v.name);
    }
};

namespace {

TEST(ServerDataTest, a_success_reads_the_envelope_and_keeps_the_tag) {
    auto base = ParsingServerData::ParsingData(Result(RequestState::Success, R"({"Code":3,"Msg":"hi","Tag":"ignored"})"));
    ASSERT_TRUE(base);
    EXPECT_EQ(base->Code, 3);
    EXPECT_EQ(base->Msg, "hi");
    // The tag comes from the request: the 7 set by Result wins over the "Tag" text in the body.
    EXPECT_EQ(std::any_cast<int>(base->Tag), 7);

    auto one = ParsingServerData::ParsingData<Item>(Result(RequestState::Success, R"({"Code":0,"Data":{"id":4,"name":"a"}})"));
    ASSERT_TRUE(one);
    EXPECT_EQ(one->Data, (Item{4, "a"}));

    auto list = ParsingServerData::ParsingListData<Item>(Result(RequestState::Success, R"({"Code":0,"Data":[{"id":1},{"id":2,"name":"b"}]})"));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->Data, (std::vector<Item>{{1, ""}, {2, "b"}}));
}

TEST(ServerDataTest, a_failure_gives_the_network_message_without_reading_the_answer) {
    // Were this body read, Code would be 9 and the list would hold one item, so -1 and an empty
    // list prove that it was not.
    const ResultInfo failed = Result(RequestState::Fail, R"({"Code":9,"Msg":"server says","Data":[{"id":1}]})");
    auto base = ParsingServerData::ParsingData(failed);
    auto list = ParsingServerData::ParsingListData<Item>(failed);
    ASSERT_TRUE(base && list);
    EXPECT_EQ(base->Code, -1);
    EXPECT_EQ(base->Msg, "Please check the network\xEF\xBC\x81");
    EXPECT_EQ(list->Code, -1);
    EXPECT_TRUE(list->Data.empty());
    EXPECT_EQ(std::any_cast<int>(list->Tag), 7);
}

TEST(ServerDataTest, an_abort_gives_no_envelope) {
    EXPECT_FALSE(ParsingServerData::ParsingData(Result(RequestState::Aborted)));
    EXPECT_FALSE(ParsingServerData::ParsingListData<Item>(Result(RequestState::Aborted)));
}

TEST(ServerDataTest, an_answer_that_is_not_the_envelope_reads_as_a_failure_and_is_logged) {
    for (const char* body : {"<html>Sign in</html>", "", R"({"Code":"three"})", R"({"Code":0,"Data":{"id":"x"}})", "[1,2]"}) {
        SCOPED_TRACE(body);
        pk::Log::Capture log;
        auto one = ParsingServerData::ParsingData<Item>(Result(RequestState::Success, body));
        ASSERT_TRUE(one);
        EXPECT_EQ(one->Code, -1);
        EXPECT_EQ(one->Msg, ParsingServerData::_FailWord());
        EXPECT_FALSE(log.Entries().empty());
    }
}

TEST(ServerDataTest, send_info_emits_the_envelope_under_the_result_key) {
    std::vector<int> codes;
    // Packs each event into one number, Code * 100 + entry count: Code 2 with one entry gives 201,
    // and the failure's -1 with none gives -100. The abort and the result keyed "other" must add
    // nothing.
    const auto token = EventMgr::On("shop", [&](const ServerDataListRoot<Item>& e) { codes.push_back(e.Code * 100 + static_cast<int>(e.Data.size())); });
    const auto returned = SendServerDataByEvent::SendListInfo<Item>(Result(RequestState::Success, R"({"Code":2,"Data":[{"id":1}]})", "shop"));
    SendServerDataByEvent::SendListInfo<Item>(Result(RequestState::Fail, "", "shop"));
    SendServerDataByEvent::SendListInfo<Item>(Result(RequestState::Aborted, "", "shop"));
    SendServerDataByEvent::SendListInfo<Item>(Result(RequestState::Success, R"({"Code":5})", "other"));
    // The listener refers to the local codes, so it has to go before the test returns.
    EventMgr::Off("shop", token);
    ASSERT_TRUE(returned);
    EXPECT_EQ(returned->Code, 2);
    EXPECT_EQ(codes, (std::vector<int>{201, -100}));
}

} // namespace
