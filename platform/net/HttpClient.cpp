/*
 * Holds the process-wide HTTP client, the shared delivery of completions and the offline client.
 * Requests go to whatever client sits in the slot; the hook from Attach polls that client each
 * frame, and its Poll hands finished results to Deliver, which calls the dones.
 */
#include "platform/net/HttpClient.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/net/OfflineHttpClient.h"

#include <cctype>
#include <exception>

namespace pk {
namespace {
// Created on first use with an offline client, so the slot is never null.
std::shared_ptr<HttpClient>& Slot() {
    static std::shared_ptr<HttpClient> client = std::make_shared<OfflineHttpClient>();
    return client;
}

// Compares byte by byte without regard to case; the cast keeps bytes above 0x7f valid for tolower.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}
} // namespace

std::optional<std::string_view> HttpResponse::Header(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (SameName(key, name)) return std::string_view(value);
    return std::nullopt;
}

std::string_view HttpOutcomeName(HttpOutcome outcome) {
    switch (outcome) {
    case HttpOutcome::Finished: return "finished";
    case HttpOutcome::Aborted: return "aborted";
    case HttpOutcome::ConnectionTimedOut: return "connection timed out";
    case HttpOutcome::TimedOut: return "timed out";
    case HttpOutcome::Error: return "error";
    }
    return "error";
}

const std::shared_ptr<HttpClient>& HttpClient::Shared() { return Slot(); }

void HttpClient::Install(std::shared_ptr<HttpClient> client) {
    Slot() = client ? std::move(client) : std::make_shared<OfflineHttpClient>();
}

HookId HttpClient::Attach(Engine& engine) {
    // Through the slot each frame, so a client installed later is the one polled.
    return engine.AddHook(FramePhase::PlatformEvents, [] {
        std::shared_ptr<HttpClient> client = Shared();  // kept alive if a done installs another
        client->Poll();
    });
}

// The caller passes a list it has already detached from its own queue, since a done may send or
// abort while this loop runs. An empty done is skipped.
void HttpClient::Deliver(std::vector<Completion>& completions) {
    for (Completion& c : completions) {
        if (!c.done) continue;
        try {
            c.done(c.result);
        } catch (const std::exception& e) {
            Log::Error(std::string("http: a completion handler threw: ") + e.what());
        } catch (...) {
            Log::Error("http: a completion handler threw");
        }
    }
}

HttpRequestId OfflineHttpClient::Send(HttpRequest, HttpDone done) {
    const HttpRequestId id = _nextId++;
    _queued.push_back({id, std::move(done)});
    return id;
}

// Only marks the entry, which stays queued so that its done still gets Aborted from Poll. A second
// abort of the same id returns false.
bool OfflineHttpClient::Abort(HttpRequestId id) {
    for (Queued& q : _queued)
        if (q.id == id && !q.aborted) return q.aborted = true;
    return false;
}

void OfflineHttpClient::Poll() {
    if (_queued.empty()) return;
    std::vector<Completion> ended;
    for (Queued& q : _queued) {
        HttpResult result;
        result.outcome = q.aborted ? HttpOutcome::Aborted : HttpOutcome::Error;
        result.error = q.aborted ? "aborted" : "no network";
        ended.push_back({std::move(q.done), std::move(result)});
    }
    // Cleared before delivery: a request sent from within a done joins the empty queue and is
    // answered by the next Poll.
    _queued.clear();
    Deliver(ended);
}

} // namespace pk
