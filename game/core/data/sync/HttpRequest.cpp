/*
 * Collects a request's headers and body, hands it to a transport once, and turns the outcome into
 * a log line and a callback. AddHeader records a refused header only as a flag, which Send turns
 * into an Error outcome without calling the transport, so the caller learns of it through the same
 * callback as a network failure. Both paths end in OnFinished, which acts on the first outcome
 * alone.
 */
#include "game/core/data/sync/HttpRequest.h"

#include "platform/engine/Log.h"

#include <stdexcept>
#include <string_view>

namespace Tolvane::DataCenter {
namespace {

// The explicit length 3 keeps the NUL in the set; a view of the bare literal would end before it.
bool HoldsLineBreak(std::string_view text) { return text.find_first_of(std::string_view("\r\n\0", 3)) != text.npos; }

} // namespace

HttpRequest::HttpRequest(std::string url, HttpMethod method, bool isKeepAlive, bool disableCache, Callback callback)
    : _url(std::move(url)),
      _method(method),
      _isKeepAlive(isKeepAlive),
      _disableCache(disableCache),
      _callback(std::move(callback)) {}

HttpRequest& HttpRequest::AddHeader(std::string name, std::string value) {
    if (name.empty() || HoldsLineBreak(name) || HoldsLineBreak(value)) {
        _badHeader = true;
        return *this;
    }
    _headers.emplace_back(std::move(name), std::move(value));
    return *this;
}

HttpRequest& HttpRequest::SetBody(std::string bytes) {
    _body = std::move(bytes);
    return *this;
}

void HttpRequest::Send(IHttpTransport& transport) {
    if (_sent) throw std::logic_error("HttpRequest: a request is sent only once");
    // For an object that no shared_ptr owns, weak_from_this yields an empty pointer, so the error
    // can name the cause.
    std::shared_ptr<HttpRequest> self = weak_from_this().lock();
    if (!self) throw std::logic_error("HttpRequest: send a request made by HttpManager");
    // Set before anything can complete the request, so a callback that runs inside Send already
    // finds it sent.
    _sent = true;
    if (_badHeader) {
        OnFinished({HttpRequestState::Error, std::nullopt, "a header holds a line break; the request was not sent"});
        return;
    }
    // The transport's completion keeps the request alive until it has run.
    transport.Send(*this, [self](const HttpOutcome& outcome) { self->OnFinished(outcome); });
}

void HttpRequest::OnFinished(const HttpOutcome& outcome) {
    if (_finished) return;
    _finished = true;
    const HttpResponse* response = nullptr;
    switch (outcome.State) {
    case HttpRequestState::Finished:
        // Finished only means that an answer came: a 404 takes the else branch and leaves response
        // null.
        if (outcome.Response && outcome.Response->IsSuccess()) {
            pk::Log::Info("====HTTPMgr.Request finished Successfully");
            response = &*outcome.Response;
        } else {
            const HttpResponse none;
            const HttpResponse& r = outcome.Response ? *outcome.Response : none;
            // The body is left out: an error page may echo the request's
            // credentials or carry the player's data.
            pk::Log::Warning("Request finished Successfully, but the server sent an error. Status Code: " +
                             std::to_string(r.StatusCode) + "-" + r.Message + " Message: (" +
                             std::to_string(r.DataAsText.size()) + " bytes, not logged)");
        }
        break;
    case HttpRequestState::Error:
        pk::Log::Error("Request Finished with Error! " +
                       (outcome.Exception.empty() ? std::string("No Exception") : outcome.Exception));
        break;
    case HttpRequestState::Aborted: pk::Log::Warning("Request Aborted!"); break;
    case HttpRequestState::ConnectionTimedOut: pk::Log::Error("Connection Timed Out!"); break;
    case HttpRequestState::TimedOut: pk::Log::Error("Processing the request Timed Out!"); break;
    // The remaining states log nothing, but the callback still runs, with a null response.
    default: break;
    }
    // Moved out first, so what the callback holds is released when it returns.
    Callback callback = std::move(_callback);
    _callback = nullptr;
    if (callback) callback(*this, response);
}

} // namespace Tolvane::DataCenter
