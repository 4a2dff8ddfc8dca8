#include "game/ui/net/SingleHttp.h"

#ifndef PLONKIT_VERSION
#define PLONKIT_VERSION "0.0.0"
#endif

namespace {
// application/x-www-form-urlencoded: unreserved characters stay, a space is "+".
void AppendFormEncoded(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    // Read as unsigned, a byte of 0x80 or above gives a kHex index from 8 to 15; a negative char
    // would index before the array.
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            // The high four bits come first: "&" is 0x26 and becomes "%26".
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
}
} // namespace

SingleHttp::SingleHttp(pk::HttpMethod type, std::string url, ResultCallback callback)
    : Type(type), _callback(std::move(callback)) {
    _request.method = type;
    _request.url = std::move(url);
}

std::shared_ptr<SingleHttp> SingleHttp::CreateGet(std::string url, ResultCallback callback) {
    return std::make_shared<SingleHttp>(pk::HttpMethod::Get, std::move(url), std::move(callback));
}

std::shared_ptr<SingleHttp> SingleHttp::CreatePost(std::string url, ResultCallback callback) {
    return std::make_shared<SingleHttp>(pk::HttpMethod::Post, std::move(url), std::move(callback));
}

std::shared_ptr<SingleHttp> SingleHttp::Create(pk::HttpMethod type, std::string url, ResultCallback callback) {
    auto http = std::make_shared<SingleHttp>(type, std::move(url), std::move(callback));
    http->AddHeader("client-version", AppVersion());
    return http;
}

std::string SingleHttp::AppVersion() { return PLONKIT_VERSION; }

SingleHttp& SingleHttp::AddHeader(std::string key, std::string value) {
    _request.headers.emplace_back(std::move(key), std::move(value));
    return *this;
}

SingleHttp& SingleHttp::AddParameter(std::string_view body) {
    // Replaces the whole body, including a form that was already put there.
    _request.body.assign(body);
    return *this;
}

SingleHttp& SingleHttp::AddParameter(std::string_view key, std::string_view value, bool isLastOne) {
    // Fields gather in order: ("a", "1") and then ("b", "x y", true) give "a=1&b=x+y".
    if (!_encodedForm.empty()) _encodedForm += '&';
    AppendFormEncoded(_encodedForm, key);
    _encodedForm += '=';
    AppendFormEncoded(_encodedForm, value);
    if (isLastOne) {
        // The header is added once, even when several fields are marked as last.
        if (!_hasForm) AddHeader("Content-Type", "application/x-www-form-urlencoded");
        _hasForm = true;
    }
    // _hasForm stays set, so a field added after the last one still reaches the body.
    if (_hasForm) _request.body = _encodedForm;
    return *this;
}

SingleHttp& SingleHttp::AddKey(std::string value) {
    Key = std::move(value);
    return *this;
}

SingleHttp& SingleHttp::AddTag(std::any value) {
    Tag = std::move(value);
    return *this;
}

SingleHttp& SingleHttp::AddCustomTimeout(float value) {
    CustomTimeout = value;
    return *this;
}

SingleHttp& SingleHttp::Timeout(double seconds) {
    _timeout = seconds;
    return *this;
}

SingleHttp& SingleHttp::ConnectTimeout(double seconds) {
    _connectTimeout = seconds;
    return *this;
}

SingleHttp& SingleHttp::KeepAlive(bool value) {
    _isKeepAlive = value;
    return *this;
}

SingleHttp& SingleHttp::DisableCache(bool value) {
    _disableCache = value;
    return *this;
}

void SingleHttp::Send() {
    if (_isRequesting) return;
    // Set before the client is called, because OnComplete drops an answer that finds the flag
    // unset.
    _isRequesting = true;
    _request.keepAlive = _isKeepAlive;
    _request.disableCache = _disableCache;
    _request.timeoutSeconds = _timeout;
    _request.connectTimeoutSeconds = _connectTimeout;
    std::shared_ptr<pk::HttpClient> client = pk::HttpClient::Shared();
    // Kept for ForceAbort, since _id has meaning only to the client that issued it. The weak
    // pointer does not prolong that client's life.
    _client = client;
    // The client keeps the request alive until it answers.
    _id = client->Send(_request, [self = shared_from_this()](const pk::HttpResult& result) { self->OnComplete(result); });
}

void SingleHttp::ForceAbort() {
    if (!_isRequesting) return;
    // The flag is left set here, so OnComplete still accepts the client's answer to the abort.
    if (auto client = _client.lock()) client->Abort(_id);
}

void SingleHttp::OnComplete(const pk::HttpResult& result) {
    if (!_isRequesting) return;
    _isRequesting = false;
    RequestState state = RequestState::Fail;
    std::string error = result.error.empty() ? std::string(pk::HttpOutcomeName(result.outcome)) : result.error;
    switch (result.outcome) {
    case pk::HttpOutcome::Finished:
        error.clear();
        if (result.Succeeded()) {
            state = RequestState::Success;
        } else if (result.response) {
            const pk::HttpResponse& r = *result.response;
            error = "the server answered HTTP " + std::to_string(r.statusCode);
            Debug("Server sent Error:" + std::to_string(r.statusCode) + "-" + r.statusMessage + "-" + r.body);
        }
        break;
    case pk::HttpOutcome::Aborted:
        state = RequestState::Aborted;
        Debug("Request Aborted!");
        break;
    case pk::HttpOutcome::ConnectionTimedOut: Debug("Connection Timed Out!"); break;
    case pk::HttpOutcome::TimedOut: Debug("Processing the request Timed Out!"); break;
    case pk::HttpOutcome::Error: Debug("Error:" + (result.error.empty() ? std::string("No Exception") : result.error + "\n")); break;
    }
    ResultInfo info;
    info.Key = Key;
    info.Tag = Tag;
    info.State = state;
    info.Response = result.response;
    info.Error = std::move(error);
    ActionExtend::InvokeSafe(_callback, info);
}
