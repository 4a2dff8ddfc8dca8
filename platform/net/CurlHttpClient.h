#pragma once

#include "platform/net/HttpClient.h"

#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

namespace pk {

struct CurlLibrary;

// HTTP over libcurl's multi interface: Poll advances every transfer without
// blocking. Only http and https, certificates and host names checked,
// redirects capped and never from https to http, connect and whole-request
// time-outs, a size cap per answer. An answer cut short (a closed connection
// before the announced length) is an Error. Headers and bodies are never
// logged, nor put into an error text.
class CurlHttpClient : public HttpClient {
public:
    CurlHttpClient();
    // Trusts only the authorities in this file (PEM) instead of the system's:
    // for servers of a test's own making.
    explicit CurlHttpClient(std::filesystem::path trustedAuthorities);
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    HttpRequestId Send(HttpRequest request, HttpDone done) override;
    bool Abort(HttpRequestId id) override;
    void Poll() override;
    std::size_t Pending() const override { return _transfers.size() + _ended.size(); }

    // Waits at most this long for network activity, for callers that have
    // nothing else to do between polls (tests, tools). Never called by the game.
    void Wait(int milliseconds);

    struct Transfer;

private:
    void Finish(Transfer& transfer, HttpResult result);

    std::filesystem::path _trusted;  // empty: the system's authorities
    const CurlLibrary* _curl = nullptr;  // loaded by the first Send
    void* _multi = nullptr;  // CURLM*
    std::unordered_map<HttpRequestId, std::unique_ptr<Transfer>> _transfers;
    std::vector<Completion> _ended;  // waiting for the next Poll
    HttpRequestId _nextId = 1;
};

} // namespace pk
