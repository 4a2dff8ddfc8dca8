#pragma once

#include "game/core/data/IDispatchServlet.h"
#include "game/core/data/PrefCodec.h"
#include "game/core/data/sync/DataInfo.h"
#include "game/core/data/sync/IHttpTransport.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tolvane::DataCenter {

class IAssemble;
class HttpRequest;

// The data center's side of the data server: the login state, the posts of
// the models' batches, the fetch of the player's data and the logged-in load.
// Nothing logs in yet, so every queue stays idle and the load is the local one.
//
// The bearer token lives only in memory: it is never logged, written to the
// preference store or handed out, and it is wiped on logout.
class DataServerLink final : public IDispatchServlet {
public:
    using StoreList = std::vector<IAssemble*>;
    using DataCallback = std::function<void(std::optional<DataInfo::Map>)>;

    // transport may be nullptr: then every post is refused and the batch
    // stays queued. appVersion goes out as the header "client-version".
    DataServerLink(IHttpTransport* transport, std::string appVersion);
    ~DataServerLink() override;
    DataServerLink(const DataServerLink&) = delete;
    DataServerLink& operator=(const DataServerLink&) = delete;

    // The hook a login would call; the address comes from the settings.
    // The token would otherwise travel in the clear, so the address must be
    // https (http only to this machine); the token must be non-empty and
    // free of line breaks. Otherwise false after a logged error, logged out.
    bool Login(std::string urlHot, std::string token);
    void Logout();

    bool Logined() const override { return _logined; }
    // POSTs the batch to the data server as one JSON object of
    // "<dbname>.<key>" members; the answer is the server's code == 1.
    std::shared_ptr<HttpRequest> Post(std::string_view dbname, const DataInfo& info,
                                      std::function<void(bool)> cbFinish) const override;
    // Fetches all of the player's data; cbFinish gets the data map, or
    // nothing when the fetch failed or the server's code is not 1.
    std::shared_ptr<HttpRequest> HttpGet(DataCallback cbFinish) const;
    std::shared_ptr<HttpRequest> HttpGet(std::string_view token, DataCallback cbFinish) const;

    // Reads every store, then callback, then DequeueEnabled. Logged in, the
    // player's data is fetched first and each model's entry is merged with
    // its queued changes (kept in MergedData; the models keep their local
    // values); a failed fetch falls back to the local load. The stores must
    // outlive the fetch.
    void LoadData(const StoreList& stores, std::function<void()> callback);
    // When logged in, starts every queue that is not being worked.
    void DequeueEnabled(const StoreList& stores) const;

    // Per model, its server data with its unsent changes written over it.
    const std::map<std::string, std::string>& MergedData() const { return _mergedData; }

    static bool IsSecureAddress(std::string_view url);

private:
    std::shared_ptr<HttpRequest> Prepare(std::shared_ptr<HttpRequest> request, std::string_view token) const;
    bool SendPrepared(const std::shared_ptr<HttpRequest>& request) const;
    void ApplyFetch(const StoreList& stores, const std::optional<DataInfo::Map>& data);
    void WipeToken();

    IHttpTransport* _transport;
    std::string _appVersion;
    bool _logined = false;
    std::string _token;
    std::string _urlHot;
    mutable Utility::Json _dictPostData;  // the body being built, reused
    std::map<std::string, std::string> _mergedData;
    std::shared_ptr<DataServerLink*> _self;
};

} // namespace Tolvane::DataCenter
