/*
 * Stores rasterised images as files made of a fixed header followed by raw RGBA bytes. The content
 * and raster size are hashed into a key that both names the file and is repeated in its header.
 * Store writes header and pixels to a partial file and renames it; Use opens the entry, checks the
 * header, the file length and the pixel hash in that order, and only then passes the pixels on.
 * Load is Use with a callback that copies.
 */
#include "platform/render/sdl/RasterCache.h"

#include "platform/engine/Log.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <new>
#include <string>
#include <system_error>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pk {
namespace {
// Opens each entry and is compared on reading, so changing it makes all entries written before
// read as missing.
constexpr char kMagic[8] = {'P', 'K', 'R', 'A', 'S', 'T', '2', '\n'};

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
// The two halves of kBaseA swapped, which gives the second hash a different start over the same
// bytes.
constexpr std::uint64_t kBaseB = 0x84222325cbf29ce4ull;

// A damage check of the pixels, read at start-up for every cached image, so
// it takes eight bytes a step in four independent lanes where FNV-1a takes
// one byte after another. Each step is invertible, so any one changed word
// changes the result.
std::uint64_t PixelsHash(const std::uint8_t* p, std::size_t size) {
    constexpr std::uint64_t kPrime = 0x9e3779b97f4a7c15ull;
    std::uint64_t lane[4] = {kBaseA, kBaseB, ~kBaseA, ~kBaseB};
    std::size_t i = 0;
    // Only whole blocks of 32 bytes go through the lanes. A 3 by 3 image has 36 bytes: one block
    // here, and the last 4 go to Fnv below.
    for (; i + 32 <= size; i += 32) {
        for (int k = 0; k < 4; ++k) {
            std::uint64_t word = 0;
            // Copied rather than read through a cast pointer, since p need not be aligned for
            // 64-bit words.
            std::memcpy(&word, p + i + 8 * k, 8);
            lane[k] = (lane[k] ^ word) * kPrime;
            // Multiplication carries changes only towards the high bits; the shift brings them
            // back down to the low ones.
            lane[k] ^= lane[k] >> 29;
        }
    }
    std::uint64_t hash = Fnv(p + i, size - i, kBaseA);
    // The lanes are folded in one after another, so their order counts towards the result.
    for (std::uint64_t l : lane) {
        hash = (hash ^ l) * kPrime;
        hash ^= hash >> 32;
    }
    return hash;
}

// Written to and read from disk as it lies in memory, so field order, sizes and byte order are the
// file format. The reserved field fills the 4 bytes that would otherwise be padding before
// pixelsHash, and Store leaves it 0.
struct Header {
    char magic[8];
    std::uint64_t keyA, keyB;  // of the content and the raster size
    std::uint64_t contentSize;
    std::int32_t raster, width, height;
    std::uint32_t reserved;
    std::uint64_t pixelsHash;
};
// Fails the build when a changed field or padding alters the layout: 8 + 16 + 8 + 12 + 4 + 8
// bytes.
static_assert(sizeof(Header) == 56);

struct Key {
    std::uint64_t a, b;
};

// Hashes the content first and carries on over the raster size from that result, so the same image
// at two sizes gets two entries.
Key KeyOf(std::string_view content, int raster) {
    const std::int32_t r = raster;
    return {Fnv(&r, sizeof r, Fnv(content.data(), content.size(), kBaseA)),
            Fnv(&r, sizeof r, Fnv(content.data(), content.size(), kBaseB))};
}

// Pads to 16 digits, so 255 ends in ff after 14 zeros and two values joined always make a name of
// 32 digits; the 17th char is the terminator.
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
    Pixels p;
    const bool found = Use(content, raster, [&p](int width, int height, const std::uint8_t* rgba) {
        p.width = width;
        p.height = height;
        // Copied here because the buffer behind rgba is freed once Use returns.
        p.rgba.assign(rgba, rgba + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
        return true;
    });
    if (!found) return std::nullopt;
    return p;
}

namespace {
// Loops because read may return fewer bytes than asked for. An interrupted call is repeated, while
// the end of the file before size bytes counts as failure.
bool ReadFully(int fd, void* into, std::size_t size) {
    auto* at = static_cast<char*>(into);
    while (size > 0) {
        const ssize_t n = ::read(fd, at, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        at += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}
} // namespace

bool RasterCache::Use(std::string_view content, int raster,
                      const std::function<bool(int width, int height, const std::uint8_t* rgba)>& use) const {
    const int fd = ::open(EntryFile(content, raster).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    // Closes the descriptor on each of the returns below.
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};
    Header h{};
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !ReadFully(fd, &h, sizeof h)) return false;
    const Key key = KeyOf(content, raster);
    // The side limits are checked before the sizes are multiplied, so a damaged header cannot ask
    // for more than 4096 * 4096 * 4 bytes, which is 64 MiB.
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.keyA != key.a || h.keyB != key.b ||
        h.contentSize != content.size() || h.raster != raster || h.width < 1 || h.height < 1 || h.width > kMaxSide ||
        h.height > kMaxSide)
        return false;
    // A 2 by 2 image takes 16 bytes, so its file must be exactly 72 long.
    const std::size_t size = static_cast<std::size_t>(h.width) * static_cast<std::size_t>(h.height) * 4;
    // Exactly the header and the pixels: shorter is cut, longer is not this entry.
    if (static_cast<std::size_t>(st.st_size) != sizeof h + size) return false;
    // Not zeroed first: every byte is read. A plain heap buffer, not a file
    // mapping, so it reuses memory the heap already holds.
    std::unique_ptr<std::uint8_t[]> pixels(new (std::nothrow) std::uint8_t[size]);
    if (!pixels || !ReadFully(fd, pixels.get(), size) || PixelsHash(pixels.get(), size) != h.pixelsHash) return false;
    return use(h.width, h.height, pixels.get());
}

bool RasterCache::Store(std::string_view content, int raster, const Pixels& pixels) {
    // Returns false so that callers can return its result directly; after the first warning, later
    // failures of this cache stay silent.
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
    h.pixelsHash = PixelsHash(pixels.rgba.data(), pixels.rgba.size());

    // Unique per process and call, so two writers never share a partial file.
    static std::atomic<unsigned> counter{0};
    const std::filesystem::path target = EntryFile(content, raster);
    std::filesystem::path partial = target;
    // Appended to the full target name, giving an ending like .raster.1234-0.part. It stays in the
    // same folder, so the rename does not cross file systems.
    partial += "." + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".part";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        out.write(reinterpret_cast<const char*>(pixels.rgba.data()), static_cast<std::streamsize>(pixels.rgba.size()));
        // Closed before the check, because buffered bytes may fail to reach the disk only at this
        // point.
        out.close();
        if (!out) {
            std::filesystem::remove(partial, ec);
            return fail("cannot write " + partial.string());
        }
    }
    // Replaces an entry already there in one step, so a reader sees either the old file or the
    // complete new one.
    std::filesystem::rename(partial, target, ec);
    if (ec) {
        // A separate code, so that removing the partial file does not overwrite the rename's error
        // reported below.
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
        return fail(ec.message());
    }
    return true;
}

} // namespace pk
