#include "platform/render/sdl/RasterCache.h"

#include "platform/engine/Log.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>
#include <unistd.h>

namespace pk {
namespace {
constexpr char kMagic[8] = {'P', 'K', 'R', 'A', 'S', 'T', '1', '\n'};

// FNV-1a, 64 bits; two bases give the key 128 bits.
std::uint64_t Fnv(const void* data, std::size_t size, std::uint64_t hash) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= p[i];
        hash *= 0x100000001b3ull;
    }
    return hash;
}
constexpr std::uint64_t kBaseA = 0xcbf29ce484222325ull;
constexpr std::uint64_t kBaseB = 0x84222325cbf29ce4ull;

struct Header {
    char magic[8];
    std::uint64_t keyA, keyB;  // of the content and the raster size
    std::uint64_t contentSize;
    std::int32_t raster, width, height;
    std::uint32_t reserved;
    std::uint64_t pixelsHash;
};
static_assert(sizeof(Header) == 56);

struct Key {
    std::uint64_t a, b;
};

Key KeyOf(std::string_view content, int raster) {
    const std::int32_t r = raster;
    return {Fnv(&r, sizeof r, Fnv(content.data(), content.size(), kBaseA)),
            Fnv(&r, sizeof r, Fnv(content.data(), content.size(), kBaseB))};
}

std::string Hex(std::uint64_t v) {
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(v));
    return out;
}
} // namespace

std::filesystem::path RasterCache::EntryFile(std::string_view content, int raster) const {
    const Key key = KeyOf(content, raster);
    return _folder / (Hex(key.a) + Hex(key.b) + ".raster");
}

std::optional<RasterCache::Pixels> RasterCache::Load(std::string_view content, int raster) const {
    std::ifstream in(EntryFile(content, raster), std::ios::binary);
    if (!in) return std::nullopt;
    Header h{};
    if (!in.read(reinterpret_cast<char*>(&h), sizeof h)) return std::nullopt;
    const Key key = KeyOf(content, raster);
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.keyA != key.a || h.keyB != key.b ||
        h.contentSize != content.size() || h.raster != raster || h.width < 1 || h.height < 1 || h.width > kMaxSide ||
        h.height > kMaxSide)
        return std::nullopt;
    Pixels p;
    p.width = h.width;
    p.height = h.height;
    p.rgba.resize(static_cast<std::size_t>(h.width) * static_cast<std::size_t>(h.height) * 4);
    if (!in.read(reinterpret_cast<char*>(p.rgba.data()), static_cast<std::streamsize>(p.rgba.size()))) return std::nullopt;
    if (in.peek() != std::ifstream::traits_type::eof()) return std::nullopt;  // longer than it says
    if (Fnv(p.rgba.data(), p.rgba.size(), kBaseA) != h.pixelsHash) return std::nullopt;
    return p;
}

bool RasterCache::Store(std::string_view content, int raster, const Pixels& pixels) {
    const auto fail = [this](const std::string& why) {
        if (!_warned) Log::Warning("render: rasterised images are not kept in " + _folder.string() + ": " + why);
        _warned = true;
        return false;
    };
    if (pixels.width < 1 || pixels.height < 1 || pixels.width > kMaxSide || pixels.height > kMaxSide ||
        pixels.rgba.size() != static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height) * 4)
        return fail("an image of an unexpected size");
    std::error_code ec;
    std::filesystem::create_directories(_folder, ec);
    if (ec) return fail(ec.message());

    const Key key = KeyOf(content, raster);
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.keyA = key.a;
    h.keyB = key.b;
    h.contentSize = content.size();
    h.raster = raster;
    h.width = pixels.width;
    h.height = pixels.height;
    h.pixelsHash = Fnv(pixels.rgba.data(), pixels.rgba.size(), kBaseA);

    // Unique per process and call, so two writers never share a partial file.
    static std::atomic<unsigned> counter{0};
    const std::filesystem::path target = EntryFile(content, raster);
    std::filesystem::path partial = target;
    partial += "." + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".part";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        out.write(reinterpret_cast<const char*>(pixels.rgba.data()), static_cast<std::streamsize>(pixels.rgba.size()));
        out.close();
        if (!out) {
            std::filesystem::remove(partial, ec);
            return fail("cannot write " + partial.string());
        }
    }
    std::filesystem::rename(partial, target, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
        return fail(ec.message());
    }
    return true;
}

} // namespace pk
