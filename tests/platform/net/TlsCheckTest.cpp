/*
 * Checks that the HTTP client turns down a TLS server whose certificate is self-signed. The test
 * makes the certificate, serves it from an openssl child process on a loopback port, sends one
 * HTTPS request and polls the client until the callback stores a result. The server is stopped and
 * the folder removed before the result is judged.
 */
#include "platform/net/CurlHttpClient.h"
#include "tests/platform/net/HttpPump.h"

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
#include <optional>
#include <thread>

extern char** environ;

namespace {
namespace fs = std::filesystem;

// Port 0, left by the zeroed address, makes the kernel pick an unused port, which getsockname
// reads back. The socket is closed so the server can bind that number itself.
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

// Tries a bare TCP connect with no TLS handshake, so true means only that something listens on the
// port.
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

// A TLS server with a certificate of its own making, which no authority
// signed: the client must refuse to talk to it.
TEST(TlsCheckTest, a_server_with_an_untrusted_certificate_is_refused) {
    if (std::system("command -v openssl >/dev/null 2>&1") != 0) GTEST_SKIP() << "no openssl program to serve TLS";
    const fs::path folder = fs::temp_directory_path() / ("pk_tls_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const std::string cert = (folder / "cert.pem").string(), key = (folder / "key.pem").string();
    const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout " +
                             key + " -out " + cert + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(make.c_str()), 0);

    const int port = FreePort();
    const std::string accept = std::to_string(port);
    const char* argv[] = {"openssl", "s_server", "-quiet", "-www", "-cert", cert.c_str(), "-key", key.c_str(), "-accept", accept.c_str(), nullptr};
    pid_t server = 0;
    ASSERT_EQ(::posix_spawnp(&server, "openssl", nullptr, nullptr, const_cast<char**>(argv), environ), 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!Accepting(port) && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(20));

    pk::CurlHttpClient client;
    std::optional<pk::HttpResult> got;
    pk::HttpRequest request;
    request.url = "https://127.0.0.1:" + accept + "/";
    client.Send(request, [&](const pk::HttpResult& r) { got = r; });
    // EXPECT rather than ASSERT: a timeout must still reach the kill, waitpid and folder removal
    // below.
    EXPECT_TRUE(pk::test::PumpUntil(client, [&] { return got.has_value(); }));

    ::kill(server, SIGTERM);
    ::waitpid(server, nullptr, 0);
    fs::remove_all(folder);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->outcome, pk::HttpOutcome::Error);
    EXPECT_EQ(got->error, "the server's certificate is not trusted");
}

} // namespace
