#pragma once

#include "game/core/data/DataModel.h"
#include "game/core/data/IDispatchServlet.h"
#include "game/core/data/LocalStoreOperator.h"
#include "game/core/data/OrderedMap.h"
#include "game/core/data/sync/DataInfo.h"
#include "game/core/data/sync/HttpRequest.h"
#include "game/core/data/sync/IHttpTransport.h"

#include "platform/engine/Engine.h"
#include "platform/storage/MemoryPrefStore.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sync_test {

using namespace Tolvane::DataCenter;
using Json = Utility::Json;

using Counts = OrderedMap<std::string, std::int32_t>;

// clang-format off
#define PK_WALLET_FIELDS(X) \
    X(VALUE, std::int32_t, money,       Money,       0,        Save, Remote, Max)   \
    X(DICT,  Counts,       useTotalNum, UseTotalNum, Counts{}, Save, Remote, Local) \
    X(VALUE, std::string,  note,        Note,        "",       Save, Local,  Local)
// clang-format on

// A model of the bag's shape: one remote value, one remote dictionary and
// one local field.
class Wallet final : public DataModel {
public:
    static constexpr std::string_view ModelName = "Bag";
    PK_DB_MODEL(Wallet, PK_WALLET_FIELDS)
};

// A servlet whose posts wait until the test answers them.
class FakeServlet final : public IDispatchServlet {
public:
    struct PostCall {
        std::string dbname;
        DataInfo::Map data;
        // Empty once the post has been answered; Answer and Waiting tell open posts from finished
        // ones by this.
        std::function<void(bool)> cbFinish;
    };

    bool Logined() const override { return logined; }
    std::shared_ptr<HttpRequest> Post(std::string_view dbname, const DataInfo& info,
                                      std::function<void(bool)> cbFinish) const override {
        posts.push_back({std::string(dbname), info.data, std::move(cbFinish)});
        // No request object stands behind a faked post, so there is none to hand out.
        return nullptr;
    }
    // Answers the oldest post that has no answer yet.
    void Answer(bool accepted) {
        for (PostCall& p : posts)
            if (p.cbFinish) {
                // Taken out of the record before it is called, because the callback may post the
                // next batch at once. That grows posts and can move its elements, so p must not be
                // used after the call.
                auto cb = std::move(p.cbFinish);
                // A moved-from std::function need not be empty, so it is emptied explicitly.
                p.cbFinish = nullptr;
                cb(accepted);
                return;
            }
        FAIL() << "no post is waiting for an answer";
    }
    std::size_t Waiting() const {
        std::size_t n = 0;
        for (const PostCall& p : posts) n += p.cbFinish ? 1 : 0;
        return n;
    }

    bool logined = true;
    // Mutable because Post is const in the interface but has to record the call.
    mutable std::vector<PostCall> posts;
};

// A transport that keeps what it was handed and ends requests when told.
class FakeTransport final : public IHttpTransport {
public:
    struct Sent {
        std::string url;
        HttpMethod method;
        bool keepAlive;
        bool disableCache;
        std::vector<HttpRequest::Header> headers;
        std::string body;
        Done done;

        // Compares names exactly and returns the first match. The marker text keeps a missing
        // header apart from one with an empty value.
        std::string Header(std::string_view name) const {
            for (const auto& [n, v] : headers)
                if (n == name) return v;
            return "<absent>";
        }
    };

    void Send(const HttpRequest& request, Done done) override {
        sent.push_back({request.Url(), request.Method(), request.IsKeepAlive(), request.DisableCache(),
                        request.Headers(), request.Body(), std::move(done)});
    }
    void End(std::size_t index, const HttpOutcome& outcome) {
        ASSERT_LT(index, sent.size());
        ASSERT_TRUE(sent[index].done) << "request " << index << " already ended";
        // Moved out and cleared before the call for the same reason as in FakeServlet::Answer:
        // done may send again and move the elements of sent.
        auto done = std::move(sent[index].done);
        sent[index].done = nullptr;
        done(outcome);
    }
    // With nothing sent the index wraps round to the largest size_t, which the range check in End
    // reports as a failure.
    void EndLast(const HttpOutcome& outcome) { End(sent.size() - 1, outcome); }

    // The state is Finished even for an error status such as 500: the exchange itself was
    // completed.
    static HttpOutcome Answer(int status, std::string body) {
        return {HttpRequestState::Finished, HttpResponse{status, status < 300 ? "OK" : "Server Error", std::move(body)},
                {}};
    }

    std::vector<Sent> sent;
};

// A headless engine on a manual clock, with an in-memory preference store.
class SyncFixture : public ::testing::Test {
protected:
    SyncFixture() { Utility::LocalStoreOperator::SetStore(&store); }
    ~SyncFixture() override { Utility::LocalStoreOperator::SetStore(nullptr); }

    void FrameAt(double now) {
        // The time is set first, so that the frame already sees it.
        clock.SetRealtime(now);
        engine.Frame();
    }

    pk::ManualClock clock;
    // Built on the clock, so it must stay declared after it.
    pk::Engine engine{clock};
    pk::MemoryPrefStore store;
};

} // namespace sync_test
