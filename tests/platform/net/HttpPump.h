#pragma once

#include "platform/net/CurlHttpClient.h"

#include <chrono>
#include <functional>

namespace pk::test {

// Polls the client as the frame loop would until done() holds or the real
// time runs out; false on running out.
inline bool PumpUntil(CurlHttpClient& client, const std::function<bool()>& done, double seconds = 10) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        client.Wait(5);
        client.Poll();
    }
    return true;
}

} // namespace pk::test
