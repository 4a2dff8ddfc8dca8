#include "game/ui/resources/ResMgr.h"

#include "game/core/config/ConfigError.h"
#include "game/core/config/ConfigFile.h"
#include "game/core/util/MUtilFile.h"
#include "platform/engine/Log.h"
#include "platform/storage/Resources.h"
#include "platform/storage/SafePath.h"
#include "platform/ui/Image.h"

namespace {

// Paths reach us from downloaded tables: keep control characters out of the log.
std::string Printable(std::string_view text) {
    std::string out(text);
    // The cast keeps UTF-8 bytes of 0x80 and above, which would count as less than 0x20 where char
    // is signed.
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20) c = '?';
    return out;
}

bool CheckPath(std::string_view path) {
    if (pk::IsSafeRelativePath(path)) return true;
    pk::Log::Error("ResMgr: refused resource path \"" + Printable(path) + "\"");
    return false;
}

// A built-in text: "<path>.json" or "<path>.txt", else a file of exactly
// that name for paths that carry their extension ("version_manifest.json").
// One that is there but cannot be read throws pk::FileReadError.
std::optional<std::string> BuiltInText(std::string_view path) {
    if (auto text = pk::Resources::LoadText(path)) return text;
    if (!pk::IsSafeRelativePath(path)) return std::nullopt;
    if (auto file = pk::Resources::Resolve(path, "")) return pk::ReadDataFile(*file);
    return std::nullopt;
}

std::optional<std::string> BuiltInTextLogged(std::string_view path) {
    try {
        return BuiltInText(path);
    } catch (const pk::FileReadError& e) {
        pk::Log::Error(std::string("ResMgr: ") + e.what());
        return std::nullopt;
    }
}

} // namespace

const pk::TemplateBuilder* ResMgr::Load(std::string_view sFile) {
    if (!CheckPath(sFile)) return nullptr;
    return pk::Engine::Current().Templates().Find(sFile);
}

bool ResMgr::IsTemplate(std::string_view sFile) { return Load(sFile) != nullptr; }

void ResMgr::LogLoadResError(std::string_view sFile) { pk::Log::Error("load res error file:" + Printable(sFile)); }

std::optional<std::string> ResMgr::LoadSprite(std::string_view sFile) {
    if (!CheckPath(sFile)) return std::nullopt;
    // Either extension gives the same result, the path without it; the loop only establishes that
    // a file exists.
    for (std::string_view ext : {".svg", ".png"})
        if (pk::Resources::Resolve(sFile, ext)) return std::string(sFile);
    return std::nullopt;
}

void ResMgr::LoadAssetSprite(pk::Image& image, std::string_view sFile) {
    image.SetSprite(LoadAssetSprite(sFile).value_or(std::string()));
}

std::string ResMgr::RealityPath(std::string_view sFile) {
    std::string file(sFile);
    return funcGetRealityPath ? funcGetRealityPath(file) : file;
}

std::optional<std::string> ResMgr::OverlayText(std::string_view name) {
    // Without a version folder a relative name would be read from wherever
    // the program was started.
    if (MUtil::File::OverlayFolder().empty()) return std::nullopt;
    // Anything there counts: a folder in a file's place is reported, not skipped.
    const auto file = MUtil::File::GetPersistentPath(name);
    // With an error code exists() does not throw; a failed query counts as no file.
    std::error_code ec;
    if (!file || !std::filesystem::exists(*file, ec)) return std::nullopt;
    try {
        return MUtil::File::ReadLocalText(name);
    } catch (const MUtil::FileError& e) {
        pk::Log::Error(std::string("ResMgr: downloaded file unreadable, using the built-in copy: ") + e.what());
        return std::nullopt;
    }
}

std::optional<std::string> ResMgr::__loadText(std::string_view sOriginFile, std::string_view sRealityFile,
                                              std::string_view type) {
    // The type belongs to the overlay name only: "a/b" with ".json" is looked up there as
    // "a/b.json", while the built-in lookup gets "a/b".
    std::string overlayName(sRealityFile);
    overlayName += type;
    if (!CheckPath(overlayName)) return std::nullopt;
    if (auto text = OverlayText(overlayName)) return text;
    if (auto text = BuiltInTextLogged(sRealityFile)) return text;
    // Equal paths are not tried twice, which would also log an unreadable file twice.
    if (sRealityFile != sOriginFile) return BuiltInTextLogged(sOriginFile);
    return std::nullopt;
}

bool ResMgr::ReadJson(std::string_view sFile, const Apply& apply) {
    const std::string reality = RealityPath(sFile);
    const std::string overlayName = reality + ".json";
    if (!CheckPath(overlayName)) return false;
    if (auto text = OverlayText(overlayName)) {
        const std::string name = (MUtil::File::OverlayFolder() / overlayName).string();
        try {
            apply(ConfigFile::Parse(*text, name), name);
            pk::Log::Info("ResMgr: " + overlayName + " read from the downloaded configuration");
            return true;
        } catch (const std::exception& e) {
            // One bad download must not take the table away for good.
            pk::Log::Error(std::string("ResMgr: downloaded file refused, using the built-in copy: ") + e.what());
        }
    }
    std::string name = reality;
    std::optional<std::string> text;
    try {
        text = pk::Resources::LoadText(reality);
        if (!text && reality != sFile) {
            name = std::string(sFile);
            text = pk::Resources::LoadText(sFile);
        }
    } catch (const pk::FileReadError& e) {
        throw ConfigError(name, e.what());
    }
    if (!text) return false;
    ConfigFile::ApplyText(*text, name, apply);
    return true;
}
