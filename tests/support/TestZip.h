#pragma once

// Writes zip archives for tests with libzip itself, hostile ones included:
// names are stored as given (".." and absolute names too, and NUL bytes,
// which libzip cannot take and are patched into the file), and an entry may
// carry a Unix file type (a symbolic link, a FIFO).
//
//   pk::test::WriteZip(path, {{"a.json", "{}"}, {"../evil", "x"}, pk::test::ZipItem::Link("l", "/etc")});

#include "tests/support/FileText.h"

#include <zip.h>

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace pk::test {

struct ZipItem {
    std::string name;
    std::string data;
    std::optional<unsigned> unixMode;  // st_mode bits, file type included
    bool store = false;                // no compression, so the data lies in the file as is

    static ZipItem File(std::string name, std::string data) { return {std::move(name), std::move(data), std::nullopt, false}; }
    static ZipItem Folder(std::string name) { return {std::move(name), {}, S_IFDIR | 0755, false}; }
    static ZipItem Link(std::string name, std::string target) { return {std::move(name), std::move(target), S_IFLNK | 0777, false}; }
};

inline void WriteZip(const std::filesystem::path& path, const std::vector<ZipItem>& items) {
    // A name with NULs goes in with 0x01 in their place, swapped back below.
    std::vector<std::pair<std::string, std::string>> patches;
    int code = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!zip) throw std::runtime_error("WriteZip: cannot create " + path.string());
    for (const ZipItem& item : items) {
        zip_source_t* source = zip_source_buffer(zip, item.data.data(), item.data.size(), 0);
        std::string name = item.name;
        for (char& c : name)
            if (c == '\0') c = '\x01';
        if (name != item.name) patches.emplace_back(name, item.name);
        const zip_int64_t index = source ? zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_RAW) : -1;
        if (index < 0) {
            if (source) zip_source_free(source);
            const std::string error = zip_strerror(zip);
            zip_discard(zip);
            throw std::runtime_error("WriteZip: cannot add \"" + item.name + "\": " + error);
        }
        if (item.store) zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
        if (item.unixMode)
            zip_file_set_external_attributes(zip, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX, static_cast<zip_uint32_t>(*item.unixMode) << 16);
    }
    if (zip_close(zip) != 0) {
        const std::string error = zip_strerror(zip);
        zip_discard(zip);
        throw std::runtime_error("WriteZip: cannot write " + path.string() + ": " + error);
    }
    if (patches.empty()) return;
    std::string bytes = Slurp(path);
    // The name stands in the local header and in the central directory.
    for (const auto& [stand, name] : patches)
        for (auto at = bytes.find(stand); at != std::string::npos; at = bytes.find(stand, at + name.size()))
            bytes.replace(at, stand.size(), name);
    Put(path, bytes);
}

// The archive's bytes, for serving it or cutting it short.
inline std::string ZipBytes(const std::vector<ZipItem>& items, const std::filesystem::path& scratch) {
    WriteZip(scratch, items);
    std::string bytes = Slurp(scratch);
    std::filesystem::remove(scratch);
    return bytes;
}

} // namespace pk::test
