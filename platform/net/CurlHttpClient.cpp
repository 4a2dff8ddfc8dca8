/*
 * Sends http and https requests through one curl multi handle that moves only when the caller
 * drives it. Send checks a request, sets up an easy handle and keeps it in _transfers; Poll then
 * advances the transfers, and Wait can sleep between polls until there is something to do. While
 * Poll drives curl, OnHeader and OnBody fill the Transfer's response, and Judge turns curl's end
 * code into a result. Refusals, failures, aborts and finished answers alike are queued in _ended
 * and handed over by Poll, so no done is called from inside Send or Abort.
 */
#include "platform/net/CurlHttpClient.h"

#include "platform/engine/TextCompare.h"
#include "platform/net/CurlLibrary.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace pk {

// One request under way. It lives on the heap because curl holds its raw address for the
// callbacks; moving the unique_ptr into _transfers leaves that address as it was.
struct CurlHttpClient::Transfer {
    const CurlLibrary* curl = nullptr;
    HttpRequestId id = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    HttpDone done;
    HttpResponse response;
    // Most body bytes accepted, copied from the request, which does not outlive Send.
    std::size_t cap = 0;
    // Set when OnBody itself refused a chunk, so Judge can tell that from other write errors.
    bool oversized = false;

    // The easy handle goes first: curl does not copy the header list, so it must outlast the
    // handle that points to it. The handle must already be out of the multi handle.
    ~Transfer() {
        if (easy) curl->EasyCleanup(easy);
        if (headers) curl->SlistFreeAll(headers);
    }
};

namespace {
CURLM* Multi(void* handle) { return static_cast<CURLM*>(handle); }

// True for CR, LF or NUL. A NUL counts too because the text reaches curl as a C string and would
// be cut off there.
bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos || text.find('\0') != std::string_view::npos; }

// Accepts one or more printable ASCII characters other than space and colon; a colon would end the
// name early in the header line.
bool IsToken(std::string_view name) {
    if (name.empty()) return false;
    for (unsigned char c : name)
        if (c <= 0x20 || c >= 0x7f || c == ':') return false;
    return true;
}

// Rounds up and stays within 1 to 1e9, which fits even a 32-bit long: 0.0004 s gives 1, 2.5 s
// gives 2500. The negated test also sends NaN to 1.
long Milliseconds(double seconds) {
    if (!(seconds > 0)) return 1;  // curl reads 0 as "no limit": the least limit instead
    return static_cast<long>(std::min(std::ceil(seconds * 1000), 1e9));
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) s.remove_suffix(1);
    return s;
}

// Called by curl once per header line, with data that is not NUL-terminated. It returns the full
// byte count even for lines it ignores, since any other count makes curl fail the transfer.
std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto& t = *static_cast<CurlHttpClient::Transfer*>(user);
    const std::size_t n = size * count;
    std::string_view line = Trim(std::string_view(data, n));
    if (line.starts_with("HTTP/")) {
        // Each answer of a redirect chain starts over; the last one stays.
        t.response.headers.clear();
        t.response.statusMessage.clear();
        const std::size_t code = line.find(' ');
        // The reason starts after the second space: "HTTP/1.1 404 Not Found" has spaces at 8 and
        // 12 and yields "Not Found". "HTTP/2 200" has no second space, so the message stays empty.
        const std::size_t reason = code == std::string_view::npos ? code : line.find(' ', code + 1);
        if (reason != std::string_view::npos) t.response.statusMessage = std::string(Trim(line.substr(reason + 1)));
        return n;
    }
    // Skips the blank line that ends the headers and lines without a name.
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0) return n;
    std::string name(Trim(line.substr(0, colon)));
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Names are stored in lower case, so lookups must use that form. A repeated header gets an
    // entry for each occurrence, in order of arrival.
    t.response.headers.emplace_back(std::move(name), std::string(Trim(line.substr(colon + 1))));
    return n;
}

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& t = *static_cast<CurlHttpClient::Transfer*>(user);
    const std::size_t n = size * count;
    // The subtraction cannot wrap, because accepted chunks keep the body within cap. With cap 10
    // and 8 bytes held, a chunk of 2 fits and one of 3 is refused whole.
    if (n > t.cap - t.response.body.size()) {
        t.oversized = true;
        return 0;  // curl ends the transfer with a write error
    }
    t.response.body.append(data, n);
    return n;
}

HttpResult Failed(HttpOutcome outcome, std::string error) {
    HttpResult result;
    result.outcome = outcome;
    result.error = std::move(error);
    return result;
}

// Something must follow the "://".
bool HasScheme(std::string_view url, std::string_view scheme) {
    return url.size() > scheme.size() + 3 && url.substr(scheme.size(), 3) == "://" && StartsWithNoCase(url, scheme);
}

constexpr const char* kOnlyHttp = "only http and https addresses are allowed";

// Why a request cannot be sent, or empty.
std::string Refusal(const HttpRequest& request) {
    if (request.url.empty()) return "no address";
    if (HasLineBreak(request.url)) return "the address holds a line break";
    if (!HasScheme(request.url, "http") && !HasScheme(request.url, "https")) return kOnlyHttp;
    for (const auto& [name, value] : request.headers) {
        if (!IsToken(name)) return "a header name is not a plain token";
        if (HasLineBreak(value)) return "a header value holds a line break";
    }
    // curl takes -1 as unlimited redirects. Zero is allowed and makes the first redirect an error.
    if (request.maxRedirects < 0) return "a negative redirect limit";
    return {};
}
} // namespace

// The library and its TLS stack load with the first request, not with the
// program: most launches make none, or make it after the first frame.
CurlHttpClient::CurlHttpClient() = default;
CurlHttpClient::CurlHttpClient(std::filesystem::path trustedAuthorities) : _trusted(std::move(trustedAuthorities)) {}

// Easy handles must leave the multi handle before they are cleaned up, and the multi handle goes
// last. Requests still under way end here without their done being called.
CurlHttpClient::~CurlHttpClient() {
    for (auto& [id, t] : _transfers) _curl->MultiRemoveHandle(Multi(_multi), t->easy);
    _transfers.clear();
    if (_multi) _curl->MultiCleanup(Multi(_multi));
}

// Always returns a fresh id, even when the request fails at once; the failure then reaches done
// through Poll like any other result.
HttpRequestId CurlHttpClient::Send(HttpRequest request, HttpDone done) {
    const HttpRequestId id = _nextId++;
    if (std::string why = Refusal(request); !why.empty()) {
        _ended.push_back({std::move(done), Failed(HttpOutcome::Error, "refused: " + why)});
        return id;
    }
    if (!_curl) {
        std::string why;
        // After a failed load _curl stays null, so the next Send asks again.
        _curl = CurlLibrary::Load(why);
        if (!_curl) {
            _ended.push_back({std::move(done), Failed(HttpOutcome::Error, "the HTTP library is missing: " + why)});
            return id;
        }
    }
    if (!_multi) _multi = _curl->MultiInit();
    auto t = std::make_unique<Transfer>();
    t->curl = _curl;
    t->id = id;
    t->done = std::move(done);
    t->cap = request.maxResponseBytes;
    t->easy = _curl->EasyInit();
    if (!_multi || !t->easy) {
        _ended.push_back({std::move(t->done), Failed(HttpOutcome::Error, "the HTTP library could not start a transfer")});
        return id;
    }
    CURL* e = t->easy;
    _curl->EasySetopt(e, CURLOPT_URL, request.url.c_str());
    _curl->EasySetopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // What came over https stays on it: a redirect must not move it into the clear.
    _curl->EasySetopt(e, CURLOPT_REDIR_PROTOCOLS_STR, HasScheme(request.url, "https") ? "https" : "http,https");
    _curl->EasySetopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    _curl->EasySetopt(e, CURLOPT_MAXREDIRS, static_cast<long>(request.maxRedirects));
    _curl->EasySetopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    _curl->EasySetopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!_trusted.empty()) {
        // The given file replaces curl's default bundle. The directory is cleared as well, or
        // authorities from curl's built-in path would still count beside the file's.
        _curl->EasySetopt(e, CURLOPT_CAINFO, _trusted.c_str());
        _curl->EasySetopt(e, CURLOPT_CAPATH, nullptr);
    }
    // Keeps curl from using signals for its timeouts, which would affect the whole process.
    _curl->EasySetopt(e, CURLOPT_NOSIGNAL, 1L);
    _curl->EasySetopt(e, CURLOPT_TIMEOUT_MS, Milliseconds(request.timeoutSeconds));
    _curl->EasySetopt(e, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(request.connectTimeoutSeconds));
    // Lets curl stop early when the announced size is too large. OnBody still counts, since an
    // answer may announce no size, and curl reads 0 here as no limit.
    _curl->EasySetopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxResponseBytes));
    _curl->EasySetopt(e, CURLOPT_FORBID_REUSE, request.keepAlive ? 0L : 1L);
    _curl->EasySetopt(e, CURLOPT_USERAGENT, "Plonkit");
    _curl->EasySetopt(e, CURLOPT_HEADERFUNCTION, &OnHeader);
    _curl->EasySetopt(e, CURLOPT_HEADERDATA, t.get());
    _curl->EasySetopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
    _curl->EasySetopt(e, CURLOPT_WRITEDATA, t.get());
    if (request.method == HttpMethod::Post) {
        _curl->EasySetopt(e, CURLOPT_POST, 1L);
        // The size must be set before COPYPOSTFIELDS, which otherwise measures the body with
        // strlen and would stop at a NUL byte. The copy is needed because request is gone once
        // Send returns.
        _curl->EasySetopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        _curl->EasySetopt(e, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
    }
    if (request.disableCache) {
        t->headers = _curl->SlistAppend(t->headers, "Cache-Control: no-cache");
        t->headers = _curl->SlistAppend(t->headers, "Pragma: no-cache");
    }
    for (const auto& [name, value] : request.headers) {
        // "Name;" is curl's spelling of a header sent with an empty value.
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        t->headers = _curl->SlistAppend(t->headers, line.c_str());
    }
    if (t->headers) _curl->EasySetopt(e, CURLOPT_HTTPHEADER, t->headers);

    // On failure t still owns the easy handle and header list and frees them on return; only done
    // has been moved out.
    if (_curl->MultiAddHandle(Multi(_multi), e) != CURLM_OK) {
        _ended.push_back({std::move(t->done), Failed(HttpOutcome::Error, "the HTTP library could not start a transfer")});
        return id;
    }
    _transfers.emplace(id, std::move(t));
    return id;
}

// False when the id is unknown or its result is already queued; that result is then delivered
// unchanged. Otherwise done still gets called, with Aborted, at a later Poll.
bool CurlHttpClient::Abort(HttpRequestId id) {
    auto it = _transfers.find(id);
    if (it == _transfers.end()) return false;
    _curl->MultiRemoveHandle(Multi(_multi), it->second->easy);
    _ended.push_back({std::move(it->second->done), Failed(HttpOutcome::Aborted, "aborted")});
    _transfers.erase(it);
    return true;
}

void CurlHttpClient::Finish(Transfer& t, HttpResult result) { _ended.push_back({std::move(t.done), std::move(result)}); }

namespace {
// Turns curl's end code into the result for done. On success it moves the response out of t, so it
// can run only once per transfer, and before the easy handle is cleaned up.
HttpResult Judge(const CurlLibrary& curl, CURL* e, CURLcode code, CurlHttpClient::Transfer& t, std::size_t cap) {
    switch (code) {
    case CURLE_OK: break;
    case CURLE_OPERATION_TIMEDOUT: {
        // curl uses one code for both timeouts. The connect time stays 0 until a connection is
        // made, which tells them apart.
        curl_off_t connected = 0;
        curl.EasyGetinfo(e, CURLINFO_CONNECT_TIME_T, &connected);
        if (connected <= 0) return Failed(HttpOutcome::ConnectionTimedOut, "connecting timed out");
        // A server that took the request and sent nothing back has stalled; one
        // that was still sending ran out of time.
        long headerBytes = 0;
        curl.EasyGetinfo(e, CURLINFO_HEADER_SIZE, &headerBytes);
        return headerBytes > 0 ? Failed(HttpOutcome::TimedOut, "the request timed out before the answer was whole")
                               : Failed(HttpOutcome::TimedOut, "the server stalled: connected, it sent nothing in time");
    }
    case CURLE_PARTIAL_FILE: return Failed(HttpOutcome::Error, "the answer was cut short");
    case CURLE_FILESIZE_EXCEEDED: return Failed(HttpOutcome::Error, "the answer is larger than " + std::to_string(cap) + " bytes");
    case CURLE_WRITE_ERROR:
        if (t.oversized) return Failed(HttpOutcome::Error, "the answer is larger than " + std::to_string(cap) + " bytes");
        return Failed(HttpOutcome::Error, curl.EasyStrerror(code));
    // The address itself was checked before sending: this is where a redirect pointed.
    case CURLE_UNSUPPORTED_PROTOCOL:
        return Failed(HttpOutcome::Error, "a redirect was refused: an https request follows https only, an http one http or https");
    case CURLE_TOO_MANY_REDIRECTS: return Failed(HttpOutcome::Error, "too many redirects");
    case CURLE_PEER_FAILED_VERIFICATION: return Failed(HttpOutcome::Error, "the server's certificate is not trusted");
    default: return Failed(HttpOutcome::Error, curl.EasyStrerror(code));
    }
    // Any status counts as Finished, a 404 or 500 included; callers must look at statusCode.
    long status = 0;
    curl.EasyGetinfo(e, CURLINFO_RESPONSE_CODE, &status);
    // curl gives -1 when no length was announced, and the check is then skipped. With 500
    // announced and 300 received, the answer counts as cut short.
    curl_off_t announced = -1;
    curl.EasyGetinfo(e, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
    // No content coding is asked for, so the announced length is the body's.
    if (announced >= 0 && static_cast<std::uint64_t>(announced) != t.response.body.size())
        return Failed(HttpOutcome::Error, "the answer was cut short");
    HttpResult result;
    result.outcome = HttpOutcome::Finished;
    t.response.statusCode = static_cast<int>(status);
    result.response = std::make_shared<const HttpResponse>(std::move(t.response));
    return result;
}
} // namespace

void CurlHttpClient::Poll() {
    if (_multi && !_transfers.empty()) {
        int running = 0;
        // Does what can be done now without blocking; the transfers' callbacks run inside this
        // call.
        _curl->MultiPerform(Multi(_multi), &running);
        int left = 0;
        while (CURLMsg* msg = _curl->MultiInfoRead(Multi(_multi), &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            // The message is no longer valid after MultiRemoveHandle, so its handle and code are
            // copied first.
            CURL* e = msg->easy_handle;
            const CURLcode code = msg->data.result;
            auto it = std::find_if(_transfers.begin(), _transfers.end(), [e](const auto& entry) { return entry.second->easy == e; });
            if (it == _transfers.end()) continue;
            Transfer& t = *it->second;
            HttpResult result = Judge(*_curl, e, code, t, t.cap);
            _curl->MultiRemoveHandle(Multi(_multi), e);
            // Finish moves done out of t, so it must come before the erase that destroys t.
            Finish(t, std::move(result));
            _transfers.erase(it);
        }
    }
    if (_ended.empty()) return;
    // Dones may send or abort: deliver a batch taken out of the queue.
    std::vector<Completion> batch;
    // Anything queued during delivery lands in the emptied _ended, not in the batch being walked,
    // and waits for the next Poll.
    batch.swap(_ended);
    Deliver(batch);
}

// Sleeps until a transfer has activity or the time is up. Returns at once when nothing is under
// way or results are already queued. It moves no data itself, so Poll must follow.
void CurlHttpClient::Wait(int milliseconds) {
    if (!_multi || _transfers.empty() || !_ended.empty()) return;
    _curl->MultiPoll(Multi(_multi), nullptr, 0, milliseconds, nullptr);
}

} // namespace pk
