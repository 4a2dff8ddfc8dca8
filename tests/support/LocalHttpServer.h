/*
 * Answers HTTP requests from a table of routes that a test fills in, and keeps a record of what
 * was asked. The constructor opens the port and starts an accepting thread, which gives each
 * connection a worker. The worker reads the request, records it, copies the matching route and
 * sends the answer from that copy. One mutex guards the routes, the record and the list of
 * workers, so a test may change routes or read the record while requests run. An atomic flag ends
 * every waiting loop, and Stop joins the acceptor before the workers.
 */
#pragma once

// A small HTTP/1.1 server on 127.0.0.1 for tests: an ephemeral port, one
// thread per connection, every answer closes its connection. Each path is
// told how to answer: serve a body, fail with a status, stall (accept and
// never answer), cut the body short (announce more than is sent, then close,
// or hold the connection open), redirect. Unknown paths answer 404. Every request is recorded.
//
//   pk::test::LocalHttpServer server;
//   server.Serve("/a.json", R"({"x":1})", "application/json");
//   server.Stall("/slow");
//   std::string url = server.Url("/a.json");

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace pk::test {

class LocalHttpServer {
public:
    // Stall sends not even a status line. CutShort and StallMidway both send the full head and
    // part of the body, and differ in whether the connection then ends or stays open.
    enum class Mode { Answer, Stall, CutShort, StallMidway };

    struct Route {
        Mode mode = Mode::Answer;
        int status = 200;
        std::string contentType = "application/octet-stream";
        std::string body;
        std::vector<std::pair<std::string, std::string>> headers;  // extra headers
        std::size_t sendBytes = 0;  // CutShort, StallMidway: bytes of body actually sent
        bool announceLength = true;  // false: no Content-Length, the close ends the body
    };

    struct Request {
        std::string method;
        std::string target;  // path and query as sent
        std::string path;    // without the query
        // Kept in the order received, with a repeated name kept as separate entries.
        std::vector<std::pair<std::string, std::string>> headers;  // names in lower case
        std::string body;

        // Compares exactly, so the name must be given in lower case: "Content-Type" finds nothing.
        // The first of several equal names wins. An absent header and an empty one both give an
        // empty string; HasHeader tells them apart.
        std::string Header(std::string_view name) const {
            for (const auto& [k, v] : headers)
                if (k == name) return v;
            return {};
        }
        bool HasHeader(std::string_view name) const {
            return std::any_of(headers.begin(), headers.end(), [&](const auto& h) { return h.first == name; });
        }
    };

    LocalHttpServer() {
        _listen = ::socket(AF_INET, SOCK_STREAM, 0);
        if (_listen < 0) throw std::runtime_error("LocalHttpServer: no socket");
        int yes = 1;
        ::setsockopt(_listen, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system choose a free port, so servers running side by side do not
        // collide. getsockname below reads back which one it was.
        address.sin_port = 0;
        if (::bind(_listen, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(_listen, 64) != 0) {
            ::close(_listen);
            // The destructor does not run when a constructor throws, so the socket has to be
            // closed before this.
            throw std::runtime_error("LocalHttpServer: cannot listen on 127.0.0.1");
        }
        socklen_t length = sizeof address;
        ::getsockname(_listen, reinterpret_cast<sockaddr*>(&address), &length);
        _port = ntohs(address.sin_port);
        // Started last, once the socket listens and the members declared after _acceptor, which
        // the loop uses, have been constructed. Clients that connect before the first accept wait
        // in the listen queue.
        _acceptor = std::thread([this] { AcceptLoop(); });
    }

    ~LocalHttpServer() { Stop(); }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // Closes the port and every connection (stalled ones included); later
    // requests to Url() are refused by the system.
    void Stop() {
        // The first call sets the flag that all loops watch. A repeated call returns here, so the
        // destructor does nothing more after an explicit Stop.
        if (_stopping.exchange(true)) return;
        // Must end before the workers are collected: while it runs it can still add one, and a
        // joinable thread left in _workers would terminate the program when destroyed.
        if (_acceptor.joinable()) _acceptor.join();
        std::vector<std::thread> workers;
        {
            std::lock_guard lock(_mutex);
            // Taken out under the lock but joined outside it, because a worker may need _mutex in
            // Handle before it can finish.
            workers.swap(_workers);
        }
        for (std::thread& t : workers) t.join();
        if (_listen >= 0) ::close(_listen);
        _listen = -1;
    }

    std::uint16_t Port() const { return _port; }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(_port); }
    // The address of a path ("/a/b.json"); a path without a leading "/" gets one.
    std::string Url(std::string_view path = "/") const {
        std::string p(path);
        if (p.empty() || p.front() != '/') p.insert(p.begin(), '/');
        return Base() + p;
    }

    // Replaces the whole route if the path already has one. Requests already being answered keep
    // their own copy of the old route.
    void Set(std::string path, Route route) {
        std::lock_guard lock(_mutex);
        _routes[std::move(path)] = std::move(route);
    }
    void Serve(std::string path, std::string body, std::string contentType = "application/octet-stream", int status = 200) {
        Route r;
        r.body = std::move(body);
        r.contentType = std::move(contentType);
        r.status = status;
        Set(std::move(path), std::move(r));
    }
    // The file's bytes as they are now.
    void ServeFile(std::string path, const std::filesystem::path& file, std::string contentType = "application/octet-stream") {
        std::ifstream in(file, std::ios::binary);
        // Thrown in the caller's thread when the route is set up, so a missing file does not turn
        // up later as an odd answer.
        if (!in) throw std::runtime_error("LocalHttpServer: cannot read " + file.string());
        std::ostringstream bytes;
        bytes << in.rdbuf();
        Serve(std::move(path), bytes.str(), std::move(contentType));
    }
    void Html(std::string path, std::string html, int status = 200) { Serve(std::move(path), std::move(html), "text/html; charset=utf-8", status); }
    void Fail(std::string path, int status = 500) { Serve(std::move(path), "failed", "text/plain", status); }
    void Stall(std::string path) {
        Route r;
        r.mode = Mode::Stall;
        Set(std::move(path), std::move(r));
    }
    // Announces body's whole length, sends its first sendBytes, then closes.
    void CutShort(std::string path, std::string body, std::size_t sendBytes) {
        Route r;
        r.mode = Mode::CutShort;
        r.body = std::move(body);
        // Keeps the count within the body: 99 for a body of 5 bytes becomes 5, and then the whole
        // body is sent.
        r.sendBytes = std::min(sendBytes, r.body.size());
        Set(std::move(path), std::move(r));
    }
    // Announces body's whole length, sends its first sendBytes, then sends
    // nothing more while the connection stays open.
    void StallMidway(std::string path, std::string body, std::size_t sendBytes) {
        // Lets CutShort build and store the route, then changes its mode in place. The path is
        // passed as a copy because it is needed again to find the route.
        CutShort(path, std::move(body), sendBytes);
        std::lock_guard lock(_mutex);
        _routes[path].mode = Mode::StallMidway;
    }
    // The location is sent as given, so it may be a full address from Url() or a bare path. The
    // body stays empty and is announced with length 0.
    void Redirect(std::string path, std::string location, int status = 302) {
        Route r;
        r.status = status;
        r.contentType = "text/plain";
        r.headers.emplace_back("Location", std::move(location));
        Set(std::move(path), std::move(r));
    }
    void Remove(const std::string& path) {
        std::lock_guard lock(_mutex);
        _routes.erase(path);
    }
    // Forgets the routes, so every path answers 404 again; the recorded requests stay.
    void Clear() {
        std::lock_guard lock(_mutex);
        _routes.clear();
    }

    // Returns a copy, which the caller can walk through while workers go on adding requests.
    std::vector<Request> Requests() const {
        std::lock_guard lock(_mutex);
        return _requests;
    }
    // Compares the path as sent, without its query: "/a?x=1" counts for "/a", while "/a%20b"
    // counts under that spelling and not as "/a b".
    std::size_t RequestCount(std::string_view path) const {
        std::lock_guard lock(_mutex);
        return static_cast<std::size_t>(std::count_if(_requests.begin(), _requests.end(), [&](const Request& r) { return r.path == path; }));
    }
    std::size_t RequestCount() const {
        std::lock_guard lock(_mutex);
        return _requests.size();
    }

    static std::string PercentDecode(std::string_view text) {
        std::string out;
        for (std::size_t i = 0; i < text.size(); ++i) {
            // Needs two hex digits after the sign: "/a%20b" becomes "/a b", while "%2" at the end
            // and "%zz" stay as written. A "+" is left alone too.
            if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
                std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
                out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
                i += 2;
            } else {
                out += text[i];
            }
        }
        return out;
    }

private:
    // Checked before each read, for the headers and again for the body, so the data held can pass
    // it by up to one buffer.
    static constexpr std::size_t kMaxRequestBytes = 1u << 20;

    bool Stopping() const { return _stopping.load(); }

    void AcceptLoop() {
        while (!Stopping()) {
            pollfd p{_listen, POLLIN, 0};
            // The wait is cut into steps of 20 ms so that the loop soon notices Stop. A timeout
            // and a failed poll both lead back to the check of the flag.
            if (::poll(&p, 1, 20) <= 0) continue;
            const int fd = ::accept(_listen, nullptr, nullptr);
            if (fd < 0) continue;
            std::lock_guard lock(_mutex);
            // The worker owns the socket and closes it however Handle returns. Finished threads
            // stay in the list until Stop joins them.
            _workers.emplace_back([this, fd] {
                Handle(fd);
                ::close(fd);
            });
        }
    }

    // Waits for readable data while the server runs; false on stop or timeout.
    bool WaitReadable(int fd) const {
        // The ten seconds start anew with each call, so they limit the silence between two reads
        // and not the whole request.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!Stopping() && std::chrono::steady_clock::now() < deadline) {
            pollfd p{fd, POLLIN, 0};
            const int n = ::poll(&p, 1, 20);
            // A closed or broken connection also counts as ready; the recv that follows then
            // reports it.
            if (n > 0) return true;
            if (n < 0) return false;
        }
        return false;
    }

    bool ReadRequest(int fd, Request& request) const {
        std::string data;
        std::size_t headerEnd = std::string::npos;
        char buffer[8192];
        while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
            if (data.size() > kMaxRequestBytes || !WaitReadable(fd)) return false;
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) return false;
            data.append(buffer, static_cast<std::size_t>(n));
        }
        // Leaves out the blank line that ends the headers. getline splits at "\n", so the "\r" has
        // to be removed from each line.
        std::istringstream head(data.substr(0, headerEnd));
        std::string line;
        std::getline(head, line);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream first(line);
        first >> request.method >> request.target;
        // Without a "?" find returns npos, and substr then takes the whole target.
        request.path = request.target.substr(0, request.target.find('?'));
        std::size_t contentLength = 0;
        while (std::getline(head, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            const std::size_t colon = line.find(':');
            if (colon == std::string::npos) continue;
            std::string name = line.substr(0, colon);
            for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            std::string value = line.substr(colon + 1);
            value.erase(0, value.find_first_not_of(" \t"));
            if (name == "content-length") {
                try {
                    contentLength = std::stoul(value);
                } catch (const std::exception&) {
                    // A length that is not a number ends the connection without an answer, as does
                    // any other false from here.
                    return false;
                }
            }
            request.headers.emplace_back(std::move(name), std::move(value));
        }
        // A read may bring in the start of the body along with the headers, so those bytes are
        // kept; the 4 skips "\r\n\r\n". With no Content-Length the loop below does not wait for
        // more.
        request.body = data.substr(headerEnd + 4);
        while (request.body.size() < contentLength) {
            if (request.body.size() > kMaxRequestBytes || !WaitReadable(fd)) return false;
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) return false;
            request.body.append(buffer, static_cast<std::size_t>(n));
        }
        return true;
    }

    static void SendAll(int fd, std::string_view bytes) {
        while (!bytes.empty()) {
            // send may take just part of the bytes, so the loop goes on with the rest.
            // MSG_NOSIGNAL makes a closed connection an error return; otherwise SIGPIPE could end
            // the whole test program.
            const ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (n <= 0) return;
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
    }

    static std::string Reason(int status) {
        switch (status) {
        case 200: return "OK";
        case 301: return "Moved Permanently";
        case 302: return "Found";
        case 307: return "Temporary Redirect";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        case 503: return "Service Unavailable";
        default: return "Status";
        }
    }

    void Handle(int fd) {
        Request request;
        if (!ReadRequest(fd, request)) return;
        Route route;
        {
            std::lock_guard lock(_mutex);
            // Recorded before anything is sent, so a client that has its answer is already
            // counted. Stalled and unknown paths are recorded as well.
            _requests.push_back(request);
            auto it = _routes.find(request.path);
            // The path as sent is tried first, then its decoded form, so a route set as "/a b"
            // also answers "/a%20b".
            if (it == _routes.end()) it = _routes.find(PercentDecode(request.path));
            if (it == _routes.end()) {
                route.status = 404;
                route.contentType = "text/plain";
                route.body = "not found";
            } else {
                // Copied so that the slow part, sending or stalling, runs without the lock.
                route = it->second;
            }
        }
        if (route.mode == Mode::Stall) {
            while (!Stopping()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            return;
        }
        std::string head = "HTTP/1.1 " + std::to_string(route.status) + " " + Reason(route.status) + "\r\n";
        head += "Content-Type: " + route.contentType + "\r\n";
        // The length of the whole body even when less will be sent, which is how the client can
        // tell that the body was cut.
        if (route.announceLength) head += "Content-Length: " + std::to_string(route.body.size()) + "\r\n";
        head += "Connection: close\r\n";
        for (const auto& [k, v] : route.headers) head += k + ": " + v + "\r\n";
        head += "\r\n";
        SendAll(fd, head);
        // The answer to HEAD has the same headers, length included, but no body.
        if (request.method == "HEAD") return;
        const bool partial = route.mode == Mode::CutShort || route.mode == Mode::StallMidway;
        SendAll(fd, partial ? std::string_view(route.body).substr(0, route.sendBytes) : std::string_view(route.body));
        if (route.mode == Mode::StallMidway)
            while (!Stopping()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ::shutdown(fd, SHUT_WR);
    }

    int _listen = -1;
    std::uint16_t _port = 0;
    // Atomic because the loops read it without taking _mutex.
    std::atomic<bool> _stopping{false};
    std::thread _acceptor;
    // Mutable so that the const readers of the record can lock it.
    mutable std::mutex _mutex;
    std::vector<std::thread> _workers;
    std::map<std::string, Route> _routes;
    std::vector<Request> _requests;
};

} // namespace pk::test
