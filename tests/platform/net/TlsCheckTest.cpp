/*
 * Checks how the HTTP client treats certificates and redirects, against a real openssl s_server
 * process that belongs to one test. SetUp makes a throwaway key and certificate and picks a port;
 * the test then calls Start itself, because the server mode differs between tests. Files written
 * through Answer become the server's raw replies, and Get turns the client's callback into a plain
 * return value by pumping the client. Start and Url both depend on the port SetUp chose.
 */
#include "platform/net/CurlHttpClient.h"
#include "tests/platform/net/HttpPump.h"
#include "tests/support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

extern char** environ;

namespace {
namespace fs = std::filesystem;

// The address is zeroed, so the bind asks for port 0 and the kernel picks a free one, which
// getsockname reads back. The socket is closed before returning so that openssl can bind the same
// number.
int FreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

// A completed TCP connect is enough to show that the server listens; the probe hangs up without
// starting a TLS handshake.
bool Accepting(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

// A TLS server on 127.0.0.1 with a certificate of its own making, which no
// authority signed. In "-HTTP" mode it answers a path with the file of that
// name in its folder, taken as a whole HTTP answer.
class TlsCheckTest : public ::testing::Test {
protected:
    fs::path folder = fs::temp_directory_path() / ("pk_tls_" + std::to_string(::getpid()));
    std::string cert = (folder / "cert.pem").string();
    std::string key = (folder / "key.pem").string();
    std::string port;
    // Stays 0 until Start spawns the server. TearDown signals only a positive pid, since kill with
    // pid 0 would reach the test's whole process group.
    pid_t server = 0;

    void SetUp() override {
        if (std::system("command -v openssl >/dev/null 2>&1") != 0) GTEST_SKIP() << "no openssl program to serve TLS";
        fs::create_directories(folder);
        // The URLs name the server by its IP address, so the address must stand in subjectAltName
        // as an IP entry. Without it the redirect test would fail on the name check even with the
        // certificate trusted.
        const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout " +
                                 key + " -out " + cert + " >/dev/null 2>&1";
        ASSERT_EQ(std::system(make.c_str()), 0);
        port = std::to_string(FreePort());
    }
    void TearDown() override {
        if (server > 0) {
            ::kill(server, SIGTERM);
            ::waitpid(server, nullptr, 0);
        }
        fs::remove_all(folder);
    }

    void Start(const char* mode) {
        const char* argv[] = {"openssl", "s_server", "-quiet", mode, "-cert", cert.c_str(), "-key", key.c_str(), "-accept", port.c_str(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // In "-HTTP" mode files are looked up from the working directory, so the child, and only
        // the child, changes into the folder.
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
        ASSERT_EQ(::posix_spawnp(&server, "openssl", &actions, nullptr, const_cast<char**>(argv), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        // Spawning returns before the server listens, so the port is probed every 20 ms for up to
        // ten seconds.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!Accepting(std::stoi(port)) && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    void Answer(const std::string& name, const std::string& answer) const { std::ofstream(folder / name, std::ios::binary) << answer; }
    std::string Url(const std::string& name) const { return "https://127.0.0.1:" + port + "/" + name; }

    static pk::HttpResult Get(pk::CurlHttpClient& client, const std::string& url) {
        std::optional<pk::HttpResult> got;
        pk::HttpRequest request;
        request.url = url;
        client.Send(request, [&](const pk::HttpResult& r) { got = r; });
        EXPECT_TRUE(pk::test::PumpUntil(client, [&] { return got.has_value(); }));
        return got.value_or(pk::HttpResult{});
    }
};

TEST_F(TlsCheckTest, a_server_with_an_untrusted_certificate_is_refused) {
    Start("-www");
    // No certificate is handed over here, so nothing vouches for the one the server made itself.
    pk::CurlHttpClient client;
    const pk::HttpResult got = Get(client, Url(""));
    EXPECT_EQ(got.outcome, pk::HttpOutcome::Error);
    EXPECT_EQ(got.error, "the server's certificate is not trusted");
}

TEST_F(TlsCheckTest, https_redirects_only_to_https) {
    pk::test::LocalHttpServer plain;
    plain.Serve("/in-the-clear", "ok");
    Start("-HTTP");
    const auto redirect = [](const std::string& to) {
        return "HTTP/1.0 302 Found\r\nLocation: " + to + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    };
    Answer("ok", "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
    Answer("to-https", redirect(Url("ok")));
    Answer("to-http", redirect(plain.Url("/in-the-clear")));
    // URL schemes ignore case, so the upper-case spelling must be refused just like the lower-case
    // one.
    Answer("to-HTTP", redirect("HTTP://127.0.0.1:" + std::to_string(plain.Port()) + "/in-the-clear"));
    Answer("to-file", redirect("file:///etc/passwd"));
    struct Case {
        const char* path;
        bool ok;
    };
    // With the server's certificate trusted the handshake succeeds, and only the redirect's target
    // decides each case.
    pk::CurlHttpClient client(cert);
    for (const Case& c : {Case{"ok", true}, Case{"to-https", true}, Case{"to-http", false}, Case{"to-HTTP", false}, Case{"to-file", false}}) {
        SCOPED_TRACE(c.path);
        const pk::HttpResult got = Get(client, Url(c.path));
        EXPECT_EQ(got.Succeeded(), c.ok) << got.error;
        if (c.ok) {
            ASSERT_TRUE(got.response);
            EXPECT_EQ(got.response->body, "ok");
        } else {
            EXPECT_EQ(got.outcome, pk::HttpOutcome::Error);
            EXPECT_EQ(got.error.rfind("a redirect was refused", 0), 0u) << got.error;
        }
    }
    // A refusal alone could come after the target was contacted; a count of zero shows that
    // neither plain HTTP redirect was followed.
    EXPECT_EQ(plain.RequestCount(), 0u);
}

} // namespace
