/*
 * Keeps the login state and carries batches and fetches between the models' queues and the data
 * server. Login must succeed before Post or HttpGet sends anything. Both build a request through
 * HttpManager, add the headers in Prepare and hand it to the transport; the answer is decoded by
 * DataInfo and counts only when its code is 1. LoadData joins these steps: fetch, local read and
 * merge, the caller's callback, then the start of the queues.
 */
#include "game/core/data/sync/DataServerLink.h"

#include "game/core/data/IAssemble.h"
#include "game/core/data/sync/HttpManager.h"
#include "game/core/data/sync/HttpRequest.h"

#include "platform/engine/Log.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace Tolvane::DataCenter {

using Utility::Json;

namespace {

bool HoldsControl(std::string_view text) {
    // The cast matters where char is signed: bytes of 0x80 and above would be negative there and
    // count as control characters.
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

void ReadLocal(const DataServerLink::StoreList& stores) {
    for (IAssemble* store : stores)
        if (store) store->ReadLocalData();
}

} // namespace

// _self holds a pointer back to this object. LoadData's callback keeps it weakly, so the pointer
// can't be locked once the link is destroyed.
DataServerLink::DataServerLink(IHttpTransport* transport, std::string appVersion)
    : _transport(transport), _appVersion(std::move(appVersion)), _self(std::make_shared<DataServerLink*>(this)) {}

DataServerLink::~DataServerLink() { WipeToken(); }

bool DataServerLink::IsSecureAddress(std::string_view url) {
    if (url.empty() || HoldsControl(url) || url.find(' ') != url.npos) return false;
    const std::string lower = Lower(url);
    bool plain = false;
    std::string_view rest;
    if (lower.starts_with("https://")) {
        rest = std::string_view(lower).substr(8);
    } else if (lower.starts_with("http://")) {
        rest = std::string_view(lower).substr(7);
        plain = true;
    } else {
        return false;
    }
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    // Credentials in the address would end up wherever addresses are shown.
    if (authority.empty() || authority.find('@') != authority.npos) return false;
    if (!plain) return true;
    std::string_view host = authority;
    // An IPv6 host has colons of its own, so it is cut after the bracket: "[::1]:80" gives
    // "[::1]". Without a closing bracket, npos + 1 wraps to 0 and the empty host is refused.
    if (host.starts_with("[")) {
        host = host.substr(0, host.find(']') + 1);
    } else {
        host = host.substr(0, host.find(':'));
    }
    return host == "localhost" || host == "127.0.0.1" || host == "[::1]";
}

bool DataServerLink::Login(std::string urlHot, std::string token) {
    // Logging out first means a refused login leaves no earlier address or token in use.
    Logout();
    // Neither the address nor the token is quoted: either may hold secrets.
    if (!IsSecureAddress(urlHot)) {
        pk::Log::Error("DataServerLink: the data server address is not https; staying logged out");
        std::fill(token.begin(), token.end(), '\0');
        return false;
    }
    if (token.empty() || HoldsControl(token)) {
        pk::Log::Error("DataServerLink: the token is empty or holds a control character; staying logged out");
        std::fill(token.begin(), token.end(), '\0');
        return false;
    }
    _urlHot = std::move(urlHot);
    _token = std::move(token);
    _logined = true;
    return true;
}

void DataServerLink::Logout() {
    _logined = false;
    _urlHot.clear();
    WipeToken();
}

void DataServerLink::WipeToken() {
    // The fill must come before clear, since afterwards the range would be empty.
    std::fill(_token.begin(), _token.end(), '\0');
    _token.clear();
}

// Changes the request passed in and returns the same one, so that Post can chain SetBody. The
// token is a parameter because HttpGet can be given one other than _token.
std::shared_ptr<HttpRequest> DataServerLink::Prepare(std::shared_ptr<HttpRequest> request,
                                                     std::string_view token) const {
    request->AddHeader("client-version", _appVersion)
        .AddHeader("Content-Type", "application/json")
        .AddHeader("Authorization", "Bearer " + std::string(token));
    return request;
}

bool DataServerLink::SendPrepared(const std::shared_ptr<HttpRequest>& request) const {
    if (!_transport) {
        pk::Log::Error("DataServerLink: no HTTP transport; nothing was sent");
        return false;
    }
    request->Send(*_transport);
    return true;
}

std::shared_ptr<HttpRequest> DataServerLink::Post(std::string_view dbname, const DataInfo& info,
                                                  std::function<void(bool)> cbFinish) const {
    // The refusal reaches cbFinish before Post returns. ServerPlant allows for this: it schedules
    // its retry and then ignores the null request.
    if (!_logined || !_transport) {
        if (!_transport) pk::Log::Error("DataServerLink: no HTTP transport; the batch stays queued");
        if (cbFinish) cbFinish(false);
        return nullptr;
    }
    // Starting from an empty object keeps members of the previous batch out of this one.
    _dictPostData = Json::object();
    // The body stays flat: dbname "Bag" with key "gold.free" gives the member "Bag.gold.free".
    const std::string prefix = std::string(dbname) + ".";
    for (const auto& [key, value] : info.data) _dictPostData[prefix + key] = value;

    // The callback captures cbFinish but not this, so it doesn't depend on the link still
    // existing. A null response counts as a refusal.
    auto request = HttpManager::Post(_urlHot, [cbFinish](const HttpRequest&, const HttpResponse* response) {
        bool accepted = false;
        if (response) {
            std::string why;
            if (auto answer = DataInfo::Decode(response->DataAsText, why))
                accepted = answer->code == 1;
            else
                pk::Log::Error("DataServerLink.Post: " + why + "; the batch stays queued");
        }
        if (cbFinish) cbFinish(accepted);
    });
    Prepare(request, _token)->SetBody(CompactJson(_dictPostData));
    SendPrepared(request);
    return request;
}

std::shared_ptr<HttpRequest> DataServerLink::HttpGet(DataCallback cbFinish) const {
    return HttpGet(_token, std::move(cbFinish));
}

// The token view need only last for this call, as Prepare copies it into the header.
std::shared_ptr<HttpRequest> DataServerLink::HttpGet(std::string_view token, DataCallback cbFinish) const {
    if (!_logined || !_transport) {
        if (!_transport) pk::Log::Error("DataServerLink: no HTTP transport; nothing fetched");
        if (cbFinish) cbFinish(std::nullopt);
        return nullptr;
    }
    auto request = HttpManager::Get(_urlHot, [cbFinish](const HttpRequest&, const HttpResponse* response) {
        std::optional<DataInfo::Map> data;
        if (response) {
            std::string why;
            if (auto answer = DataInfo::Decode(response->DataAsText, why)) {
                // An answer with code 1 but no data gives an empty map, not nothing, so ApplyFetch
                // treats it as a successful fetch with no entries.
                if (answer->code == 1) data = std::move(answer->data);
            } else {
                pk::Log::Error("DataServerLink.HttpGet: " + why + "; nothing merged");
            }
        }
        if (cbFinish) cbFinish(std::move(data));
    });
    Prepare(request, token);
    SendPrepared(request);
    return request;
}

void DataServerLink::LoadData(const StoreList& stores, std::function<void()> callback) {
    if (!_logined) {
        ReadLocal(stores);
        if (callback) callback();
        // This starts queues only if the callback has logged in meanwhile; otherwise
        // DequeueEnabled returns at once.
        DequeueEnabled(stores);
        return;
    }
    const std::weak_ptr<DataServerLink*> guard = _self;
    HttpGet([guard, stores, callback](std::optional<DataInfo::Map> data) {
        auto self = guard.lock();
        // If the link is gone, nothing is read and the caller's callback is not run.
        if (!self) return;
        (*self)->ApplyFetch(stores, data);
        if (callback) callback();
        (*self)->DequeueEnabled(stores);
    });
}

void DataServerLink::ApplyFetch(const StoreList& stores, const std::optional<DataInfo::Map>& data) {
    if (!data) {
        ReadLocal(stores);
        return;
    }
    for (IAssemble* store : stores) {
        if (!store) continue;
        store->ReadLocalData();
        const Json* entry = data->Find(store->DBName());
        if (!entry) continue;
        // An entry may be an object or JSON text, and GetRemoteData parses text. Text is passed on
        // unchanged, because CompactJson would quote it and the result would no longer parse as an
        // object.
        const std::string body = entry->is_string() ? entry->get<std::string>() : CompactJson(*entry);
        // With the entry {"gold":5} and a queued gold of 7, {"gold":7} is kept. If the merge gives
        // nothing, an earlier result for this model stays.
        if (auto merged = store->GetServer().GetRemoteData(body)) _mergedData[store->DBName()] = std::move(*merged);
    }
}

void DataServerLink::DequeueEnabled(const StoreList& stores) const {
    if (!_logined) return;
    // Repeated calls do no harm: a plant awaiting an answer, or with a retry pending on the
    // current list, returns without posting.
    for (IAssemble* store : stores)
        if (store) store->GetServer().DequeueEnabled();
}

} // namespace Tolvane::DataCenter
