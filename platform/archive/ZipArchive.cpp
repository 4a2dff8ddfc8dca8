#include "platform/archive/ZipArchive.h"

#include "platform/archive/ZipLibrary.h"

#include "platform/engine/PrintableText.h"
#include "platform/storage/SafePath.h"

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <random>
#include <set>
#include <system_error>

namespace pk {
namespace fs = std::filesystem;

namespace {
struct Entry {
    zip_uint64_t index = 0;
    std::string name;  // without the trailing "/" of a folder
    bool folder = false;
    zip_uint64_t size = 0;
};

// Owns the open libzip handle for one extraction. Get() is null when opening failed, and Error()
// then holds the reason. The ZipLibrary is held by reference and must outlive it.
class Archive {
public:
    Archive(const ZipLibrary& lib, const fs::path& path) : _lib(lib) {
        int code = 0;
        // ZIP_CHECKCONS makes libzip run extra consistency checks on the archive and refuse to
        // open it when they fail.
        _zip = lib.Open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
        if (!_zip) {
            // A failed open yields only a code, so a temporary zip_error_t is built to get the
            // text. The text belongs to that object and is copied before ErrorFini frees it.
            zip_error_t error;
            lib.ErrorInitWithCode(&error, code);
            _error = lib.ErrorStrerror(&error);
            lib.ErrorFini(&error);
        }
    }
    ~Archive() {
        // Discard closes the handle without writing anything back, which fits an archive opened
        // read-only.
        if (_zip) _lib.Discard(_zip);
    }
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    zip_t* Get() const { return _zip; }
    const std::string& Error() const { return _error; }

private:
    const ZipLibrary& _lib;
    zip_t* _zip = nullptr;
    std::string _error;
};

ZipExtractResult Fail(std::string error) {
    ZipExtractResult result;
    result.error = std::move(error);
    return result;
}

// Entry names come from outside: quoted in a message, they cannot garble it.
std::string Printable(std::string_view name) { return PrintableText(name, 200); }

bool HasControl(std::string_view name) {
    return std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

std::uint64_t Little(std::string_view bytes, std::size_t at, std::size_t width) {
    std::uint64_t value = 0;
    for (std::size_t i = width; i-- > 0;) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

std::optional<std::string> ReadAt(std::ifstream& in, std::uint64_t offset, std::uint64_t size) {
    std::string bytes(size, '\0');
    in.clear();
    in.seekg(static_cast<std::streamoff>(offset));
    if (!in.read(bytes.data(), static_cast<std::streamsize>(size))) return std::nullopt;
    return bytes;
}

// The entry names as the central directory stores them, byte for byte and in
// libzip's index order. libzip hands names out as C strings, so a name with a
// NUL inside would otherwise arrive cut short at it and pass as another name.
// Nothing when the directory cannot be found where its end record says.
std::optional<std::vector<std::string>> RawNames(const fs::path& path, std::size_t maxEntries) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const std::uint64_t size = static_cast<std::uint64_t>(in.tellg());
    constexpr std::uint64_t kEnd = 22, kMaxComment = 0xffff;
    if (size < kEnd) return std::nullopt;
    const std::uint64_t tailStart = size - std::min(size, kEnd + kMaxComment);
    const auto tail = ReadAt(in, tailStart, size - tailStart);
    if (!tail) return std::nullopt;
    // The end record is the one whose comment runs to the end of the file.
    std::size_t end = tail->size() - kEnd + 1;
    do {
        end = tail->rfind(std::string_view("PK\5\6", 4), end - 1);
    } while (end != std::string::npos && end > 0 && end + kEnd + Little(*tail, end + 20, 2) != tail->size());
    if (end == std::string::npos || end + kEnd + Little(*tail, end + 20, 2) != tail->size()) return std::nullopt;
    std::uint64_t count = Little(*tail, end + 10, 2);
    std::uint64_t dirSize = Little(*tail, end + 12, 4);
    std::uint64_t dirOffset = Little(*tail, end + 16, 4);
    if (count == 0xffff || dirSize == 0xffffffff || dirOffset == 0xffffffff) {
        // The 64-bit end record, found through its locator just before the end record.
        const std::uint64_t locator = tailStart + end;
        if (locator < 20) return std::nullopt;
        const auto loc = ReadAt(in, locator - 20, 20);
        if (!loc || loc->compare(0, 4, "PK\6\7") != 0) return std::nullopt;
        const auto record = ReadAt(in, Little(*loc, 8, 8), 56);
        if (!record || record->compare(0, 4, "PK\6\6") != 0) return std::nullopt;
        count = Little(*record, 32, 8);
        dirSize = Little(*record, 40, 8);
        dirOffset = Little(*record, 48, 8);
    }
    if (count > maxEntries || dirOffset > size || dirSize > size - dirOffset) return std::nullopt;
    const auto dir = ReadAt(in, dirOffset, dirSize);
    if (!dir) return std::nullopt;
    std::vector<std::string> names;
    std::size_t at = 0;
    constexpr std::size_t kHeader = 46;
    while (names.size() < count) {
        if (at + kHeader > dir->size() || dir->compare(at, 4, "PK\1\2") != 0) return std::nullopt;
        const std::size_t nameLength = Little(*dir, at + 28, 2);
        const std::size_t extra = Little(*dir, at + 30, 2) + Little(*dir, at + 32, 2);
        if (at + kHeader + nameLength + extra > dir->size()) return std::nullopt;
        names.emplace_back(*dir, at + kHeader, nameLength);
        at += kHeader + nameLength + extra;
    }
    return names;
}

// The entries to extract, or a reason to extract none.
std::string ReadEntries(const ZipLibrary& lib, zip_t* zip, const fs::path& path, const ZipLimits& limits,
                        std::vector<Entry>& entries) {
    const zip_int64_t count = lib.GetNumEntries(zip, 0);
    if (count < 0) return "the archive cannot be read";
    if (static_cast<std::uint64_t>(count) > limits.maxEntries)
        return "the archive holds more than " + std::to_string(limits.maxEntries) + " entries";
    const auto raw = RawNames(path, limits.maxEntries);
    if (!raw || raw->size() != static_cast<std::size_t>(count)) return "the archive's directory cannot be read";
    std::set<std::string> seen;
    std::uint64_t total = 0;
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
        zip_stat_t st;
        lib.StatInit(&st);
        if (lib.StatIndex(zip, i, ZIP_FL_ENC_RAW, &st) != 0 || !(st.valid & ZIP_STAT_NAME) || !(st.valid & ZIP_STAT_SIZE))
            return "entry " + std::to_string(i) + " cannot be read";
        const std::string& name = (*raw)[i];
        if (HasControl(name)) return "entry \"" + Printable(name) + "\" has a control character in its name";
        if (name != st.name) return "entry \"" + Printable(name) + "\" is named otherwise in the archive's directory";
        Entry entry{i, name, false, st.size};
        if (entry.name.ends_with('/')) {
            entry.folder = true;
            entry.name.pop_back();
        }
        if (!IsSafeRelativePath(entry.name))
            return "entry \"" + Printable(st.name) + "\" would leave the folder";
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        if (lib.FileGetExternalAttributes(zip, i, 0, &system, &attributes) == 0 && system == ZIP_OPSYS_UNIX) {
            const unsigned type = (attributes >> 16) & S_IFMT;
            if (type == S_IFDIR) {
                entry.folder = true;
            } else if (type != 0 && type != S_IFREG) {
                return "entry \"" + Printable(st.name) + "\" is a link or special file";
            }
        }
        if (entry.folder && st.size != 0) return "folder entry \"" + Printable(st.name) + "\" has content";
        if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
            return "entry \"" + Printable(st.name) + "\" is encrypted";
        if ((st.valid & ZIP_STAT_COMP_METHOD) && !lib.CompressionMethodSupported(st.comp_method, 0))
            return "entry \"" + Printable(st.name) + "\" uses an unsupported compression";
        if (st.size > limits.maxEntryBytes)
            return "entry \"" + Printable(st.name) + "\" is larger than " + std::to_string(limits.maxEntryBytes) + " bytes";
        total += st.size;
        if (total > limits.maxTotalBytes) return "the archive unpacks to more than " + std::to_string(limits.maxTotalBytes) + " bytes";
        if (!seen.insert(entry.name).second) return "entry \"" + Printable(st.name) + "\" appears twice";
        entries.push_back(std::move(entry));
    }
    return {};
}

// Writes one entry below staging, reading no more than it declared.
std::string WriteEntry(const ZipLibrary& lib, zip_t* zip, const Entry& entry, const fs::path& staging) {
    const fs::path out = staging / entry.name;
    std::error_code ec;
    // An archive may list a file before its folder, or never list the folder, so the parents are
    // made for each entry.
    fs::create_directories(entry.folder ? out : out.parent_path(), ec);
    if (ec) return "cannot make a folder for \"" + Printable(entry.name) + "\"";
    if (entry.folder) return {};
    zip_file_t* file = lib.FopenIndex(zip, entry.index, 0);
    if (!file) return "entry \"" + Printable(entry.name) + "\" cannot be opened: " + lib.Strerror(zip);
    std::ofstream stream(out, std::ios::binary | std::ios::trunc);
    std::string error;
    // An error set here skips the loop but still passes through Fclose below.
    if (!stream) error = "cannot write \"" + Printable(entry.name) + "\"";
    char buffer[64 * 1024];
    zip_uint64_t written = 0;
    while (error.empty()) {
        // Reading goes on until 0 because libzip compares the checksum at the end of the data and
        // reports a mismatch as a negative result.
        const zip_int64_t n = lib.Fread(file, buffer, sizeof buffer);
        if (n < 0) {
            error = "entry \"" + Printable(entry.name) + "\" is damaged: " + lib.FileStrerror(file);
            break;
        }
        if (n == 0) break;
        written += static_cast<zip_uint64_t>(n);
        // The limits were checked against the declared size, so data beyond it must not be
        // written. If 100 bytes are declared and the first read returns 150, the loop ends before
        // the stream gets any of them.
        if (written > entry.size) {
            error = "entry \"" + Printable(entry.name) + "\" holds more than it declares";
            break;
        }
        stream.write(buffer, n);
        if (!stream) error = "cannot write \"" + Printable(entry.name) + "\"";
    }
    lib.Fclose(file);
    if (error.empty() && written != entry.size) error = "entry \"" + Printable(entry.name) + "\" is shorter than it declares";
    // Closing flushes the last buffered bytes, so a full disk may show only now; the stream is
    // tested once more afterwards.
    stream.close();
    if (error.empty() && !stream) error = "cannot write \"" + Printable(entry.name) + "\"";
    return error;
}

// Whether each entry can be renamed into place: every folder on the way is a
// real folder (never a link), and nothing of another kind holds its name.
std::string CheckPlaces(const std::vector<Entry>& entries, const fs::path& folder) {
    for (const Entry& entry : entries) {
        fs::path at = folder;
        const fs::path name(entry.name);
        // Counts the segments still to come. For "a/b.txt" it is 1 at "a", which must then be a
        // folder, and 0 at "b.txt", where the entry's own kind decides.
        std::size_t left = std::distance(name.begin(), name.end());
        for (const fs::path& segment : name) {
            at /= segment;
            --left;
            std::error_code ec;
            // symlink_status looks at the link itself, where status would follow it and hide it.
            const fs::file_status status = fs::symlink_status(at, ec);
            if (ec || status.type() == fs::file_type::not_found) break;  // made on the move
            if (status.type() == fs::file_type::symlink) return "a link stands at \"" + Printable(entry.name) + "\"";
            const bool wantFolder = left > 0 || entry.folder;
            if (wantFolder && status.type() != fs::file_type::directory)
                return "a file stands where folder \"" + Printable(entry.name) + "\" goes";
            if (!wantFolder && status.type() != fs::file_type::regular)
                return "something other than a file stands at \"" + Printable(entry.name) + "\"";
        }
    }
    return {};
}

// Picks an unused name inside folder itself, so that the later renames normally stay on one file
// system, where rename works without copying.
fs::path StagingFolder(const fs::path& folder, const std::vector<Entry>& entries) {
    std::set<std::string> tops;
    // The first segment of each name, "a" for "a/b.txt" or the whole name when it has no slash. A
    // staging folder of the same name would mix with the entry's final place and be removed with
    // it.
    for (const Entry& entry : entries) tops.insert(entry.name.substr(0, entry.name.find('/')));
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (;;) {
        char name[32];
        std::snprintf(name, sizeof name, ".unzip-%016llx", static_cast<unsigned long long>(random()));
        std::error_code ec;
        if (!tops.contains(name) && !fs::exists(folder / name, ec) && !ec) return folder / name;
    }
}
} // namespace

ZipExtractResult ExtractZip(const fs::path& archivePath, const fs::path& folder, const ZipLimits& limits) {
    std::string missing;
    const ZipLibrary* lib = ZipLibrary::Load(missing);
    if (!lib) return Fail("the zip library is missing: " + missing);
    Archive archive(*lib, archivePath);
    if (!archive.Get()) return Fail("not a readable zip archive: " + archive.Error());
    std::vector<Entry> entries;
    if (std::string why = ReadEntries(*lib, archive.Get(), archivePath, limits, entries); !why.empty()) return Fail(why);

    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder)) return Fail("cannot make the folder to extract into");
    if (std::string why = CheckPlaces(entries, folder); !why.empty()) return Fail(why);

    const fs::path staging = StagingFolder(folder, entries);
    fs::create_directory(staging, ec);
    if (ec) return Fail("cannot make a staging folder");
    struct Cleanup {
        const fs::path& path;
        ~Cleanup() {
            std::error_code ignored;
            fs::remove_all(path, ignored);
        }
    } cleanup{staging};

    for (const Entry& entry : entries)
        if (std::string why = WriteEntry(*lib, archive.Get(), entry, staging); !why.empty()) return Fail(why);

    ZipExtractResult result;
    for (const Entry& entry : entries) {
        const fs::path to = folder / entry.name;
        fs::create_directories(entry.folder ? to : to.parent_path(), ec);
        if (ec) return Fail("cannot make a folder for \"" + Printable(entry.name) + "\"");
        if (entry.folder) continue;
        fs::rename(staging / entry.name, to, ec);
        if (ec) return Fail("cannot move \"" + Printable(entry.name) + "\" into place");
        result.files.push_back(entry.name);
    }
    result.ok = true;
    return result;
}

} // namespace pk
