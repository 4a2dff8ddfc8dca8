/*
 * Builds a throwaway folder tree for one test, points the global resource root at it, and undoes
 * both on destruction. The shipped Json folder is copied in, so a test can change or delete tables
 * without touching the originals. Edited turns a copied table into changed text, and the write
 * helpers put such text in either the assets or the overlay folder. The resource root is shared by
 * the whole process, so instances should not overlap: destroying one resets the root for the
 * other.
 */
#pragma once

#include "platform/storage/Resources.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <unistd.h>

// A private assets root holding a copy of the shipped tables, which a test may
// then break, and an overlay folder beside it. Restores the real root after.
class ConfigTestRoot {
public:
    explicit ConfigTestRoot(const std::string& tag) {
        // The process id separates parallel test processes and the counter separates instances
        // within one, so tags may repeat.
        static int counter = 0;
        _base = std::filesystem::temp_directory_path() /
                ("pk_config_" + tag + "_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        // A recycled process id could meet a folder left by a run that died before its destructor.
        std::filesystem::remove_all(_base);
        std::filesystem::create_directories(Assets());
        std::filesystem::copy(std::filesystem::path(PLONKIT_ASSETS_DIR) / "Json", Assets() / "Json",
                              std::filesystem::copy_options::recursive);
        std::filesystem::create_directories(Overlay());
        pk::Resources::SetRoot(Assets());
    }
    ~ConfigTestRoot() {
        pk::Resources::SetRoot(PLONKIT_ASSETS_DIR);
        // The error_code overload reports a failed removal instead of throwing, which in a
        // destructor would end the program.
        std::error_code ec;
        std::filesystem::remove_all(_base, ec);
    }
    ConfigTestRoot(const ConfigTestRoot&) = delete;
    ConfigTestRoot& operator=(const ConfigTestRoot&) = delete;

    std::filesystem::path Base() const { return _base; }
    std::filesystem::path Assets() const { return _base / "assets"; }
    std::filesystem::path Overlay() const { return _base / "data" / "1.2.0"; }

    // A resource path ("Json/cfgGift") written under a folder.
    static void Write(const std::filesystem::path& folder, const std::string& path, const std::string& text) {
        const auto file = folder / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    }
    static nlohmann::json Read(const std::filesystem::path& folder, const std::string& path) {
        std::ifstream in(folder / (path + ".json"));
        std::stringstream s;
        s << in.rdbuf();
        // A missing file reads as empty text, on which parse throws.
        return nlohmann::json::parse(s.str());
    }
    // The shipped copy of path changed by edit, as text.
    std::string Edited(const std::string& path, const std::function<void(nlohmann::json&)>& edit) const {
        auto j = Read(Assets(), path);
        edit(j);
        // The file itself stays unchanged until the text is written back.
        return j.dump(2);
    }
    void WriteBuiltIn(const std::string& path, const std::string& text) const { Write(Assets(), path, text); }
    void WriteOverlay(const std::string& path, const std::string& text) const { Write(Overlay(), path, text); }
    void RemoveBuiltIn(const std::string& path) const { std::filesystem::remove(Assets() / (path + ".json")); }

private:
    std::filesystem::path _base;
};
