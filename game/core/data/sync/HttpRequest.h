#pragma once

#include "game/core/data/sync/IHttpTransport.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Tolvane::DataCenter {

// One request to the data server: built, sent once, completed once. Its
// completion writes the outcome to the engine log and then calls the
// callback, with the response only when the server answered with a success
// status. Header values and bodies never reach the log: they carry the
// bearer token and the player's data.
class HttpRequest : public std::enable_shared_from_this<HttpRequest> {
public:
    using Header = std::pair<std::string, std::string>;
    using Callback = std::function<void(const HttpRequest&, const HttpResponse*)>;

    HttpRequest(std::string url, HttpMethod method, bool isKeepAlive, bool disableCache, Callback callback);
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // A name or value holding a line break or NUL could smuggle a header of
    // its own; it is refused and the request then fails at Send.
    HttpRequest& AddHeader(std::string name, std::string value);
    HttpRequest& SetBody(std::string bytes);

    // Hands the request to transport. A request that is not held by a
    // shared_ptr, or is sent twice, is a programming error (std::logic_error).
    void Send(IHttpTransport& transport);

    const std::string& Url() const { return _url; }
    HttpMethod Method() const { return _method; }
    bool IsKeepAlive() const { return _isKeepAlive; }
    bool DisableCache() const { return _disableCache; }
    const std::vector<Header>& Headers() const { return _headers; }
    const std::string& Body() const { return _body; }
    bool Sent() const { return _sent; }
    bool Finished() const { return _finished; }

private:
    void OnFinished(const HttpOutcome& outcome);

    std::string _url;
    HttpMethod _method;
    bool _isKeepAlive;
    bool _disableCache;
    Callback _callback;
    std::vector<Header> _headers;
    std::string _body;
    bool _badHeader = false;
    bool _sent = false;
    bool _finished = false;
};

} // namespace Tolvane::DataCenter
