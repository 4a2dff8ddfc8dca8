#pragma once

#include "game/core/util/ActionExtend.h"
#include "platform/net/HttpClient.h"

#include <any>
#include <memory>
#include <string>
#include <string_view>

enum class RequestState { Success = 0, Aborted = 1, Fail = 2 };

// What one request ended with.
struct ResultInfo {
    std::string Key;
    std::any Tag;
    RequestState State = RequestState::Fail;
    std::shared_ptr<const pk::HttpResponse> Response;  // none for a transport failure, an abort or a deadline
    // Why a request that did not succeed failed, fit for a log: the status or
    // the client's reason, never anything the server sent beyond its status.
    std::string Error;

    // The response's bytes as text (empty without a response).
    std::string_view Text() const { return Response ? std::string_view(Response->body) : std::string_view(); }
};

// One request of the device's HTTP client, built fluently, sent once, and
// answered by one ResultInfo on the main thread (during the platform events
// of a frame). The client holds the request until it has answered, so the
// caller need not keep it.
//
//   SingleHttp::CreateGet(url, [](const ResultInfo& r) { ... })->Timeout(10).Send();
class SingleHttp : public std::enable_shared_from_this<SingleHttp> {
public:
    using ResultCallback = Callback<void(const ResultInfo&)>;

    static std::shared_ptr<SingleHttp> CreateGet(std::string url, ResultCallback callback);
    static std::shared_ptr<SingleHttp> CreatePost(std::string url, ResultCallback callback);
    // Any method, with the header "client-version" carrying the app's version.
    static std::shared_ptr<SingleHttp> Create(pk::HttpMethod type, std::string url, ResultCallback callback);
    static std::string AppVersion();

    SingleHttp& AddHeader(std::string key, std::string value);
    // The raw body: the bytes of the text.
    SingleHttp& AddParameter(std::string_view body);
    // A URL-encoded form field; with isLastOne the form becomes the body.
    SingleHttp& AddParameter(std::string_view key, std::string_view value, bool isLastOne = false);
    SingleHttp& AddKey(std::string value);
    SingleHttp& AddTag(std::any value);
    SingleHttp& AddCustomTimeout(float value);
    SingleHttp& Timeout(double seconds);
    SingleHttp& ConnectTimeout(double seconds);
    SingleHttp& KeepAlive(bool value);
    SingleHttp& DisableCache(bool value);

    // Sends through the current client. A request already requesting is not
    // sent again.
    void Send();
    // Aborts the client request if it is requesting; the answer is Aborted.
    void ForceAbort();

    const pk::HttpRequest& Request() const { return _request; }
    bool IsRequesting() const { return _isRequesting; }
    // Managers route results through their own callback.
    void SetCallback(ResultCallback callback) { _callback = std::move(callback); }

    std::string Key;
    std::any Tag;
    pk::HttpMethod Type = pk::HttpMethod::Get;
    float CustomTimeout = 100;

    explicit SingleHttp(pk::HttpMethod type, std::string url, ResultCallback callback);

private:
    void OnComplete(const pk::HttpResult& result);
    // Diagnostics of failed requests go here and nowhere else: answers may carry
    // what must not reach a log.
    static void Debug(std::string_view) {}

    bool _isKeepAlive = false;
    bool _disableCache = true;
    double _timeout = 60;
    double _connectTimeout = 20;
    bool _isRequesting = false;
    pk::HttpRequest _request;
    std::string _encodedForm;
    bool _hasForm = false;
    ResultCallback _callback;
    std::weak_ptr<pk::HttpClient> _client;  // the one it was sent through
    pk::HttpRequestId _id = 0;
};
