// What the network and archive layers cost the frame: an idle poll, a poll
// with transfers in flight, a whole download polled once a frame, and the
// extraction of a table archive.

#include "platform/archive/ZipArchive.h"
#include "platform/net/CurlHttpClient.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TestZip.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <optional>

namespace {

void BM_PollIdle(benchmark::State& state) {
    pk::CurlHttpClient client;
    for (auto _ : state) client.Poll();
}
BENCHMARK(BM_PollIdle);

// Requests waiting on a server that never answers: the per-frame cost of
// having downloads open.
void BM_PollWithStalledTransfers(benchmark::State& state) {
    pk::test::LocalHttpServer server;
    server.Stall("/stall");
    pk::CurlHttpClient client;
    for (int i = 0; i < state.range(0); ++i) {
        pk::HttpRequest request;
        request.url = server.Url("/stall");
        request.timeoutSeconds = 600;
        client.Send(request, [](const pk::HttpResult&) {});
    }
    for (int i = 0; i < 50; ++i) {
        client.Wait(2);
        client.Poll();
    }
    for (auto _ : state) client.Poll();
    state.counters["transfers"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_PollWithStalledTransfers)->Arg(1)->Arg(8);

// One download of the given size over loopback, polled as the frame loop
// polls (waiting for activity stands in for the rest of the frame).
void BM_DownloadPolledPerFrame(benchmark::State& state) {
    pk::test::LocalHttpServer server;
    server.Serve("/file", std::string(static_cast<std::size_t>(state.range(0)), 'x'));
    pk::CurlHttpClient client;
    std::int64_t polls = 0;
    for (auto _ : state) {
        bool done = false;
        pk::HttpRequest request;
        request.url = server.Url("/file");
        client.Send(request, [&](const pk::HttpResult& r) { done = r.Succeeded(); });
        while (!done) {
            client.Wait(16);
            client.Poll();
            ++polls;
        }
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
    state.counters["polls_per_download"] = benchmark::Counter(static_cast<double>(polls), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DownloadPolledPerFrame)->Arg(64 << 10)->Arg(4 << 20)->Unit(benchmark::kMillisecond);

// An archive of 60 JSON tables of 8 KB each.
void BM_ExtractTableArchive(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("pk_bench_zip_" + std::to_string(::getpid()));
    fs::create_directories(root);
    std::vector<pk::test::ZipItem> items;
    for (int i = 0; i < 60; ++i) {
        std::string json = "[";
        while (json.size() < 8000) json += R"({"id":)" + std::to_string(json.size()) + R"(,"name":"row"},)";
        json.back() = ']';
        items.push_back(pk::test::ZipItem::File("Json/cfg" + std::to_string(i) + ".json", json));
    }
    pk::test::WriteZip(root / "tables.zip", items);
    for (auto _ : state) {
        const pk::ZipExtractResult r = pk::ExtractZip(root / "tables.zip", root / "out");
        if (!r) state.SkipWithError(r.error.c_str());
    }
    fs::remove_all(root);
}
BENCHMARK(BM_ExtractTableArchive)->Unit(benchmark::kMillisecond);

} // namespace
