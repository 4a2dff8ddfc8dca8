#pragma once

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/storage/JsonMap.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace pk {
class Image;
}

// The one entry point for built-in resources by path (templates, sprites,
// text tables) and for JSON tables with the downloaded overlay first.
//
// Paths are relative and without extension; one that could leave its folder
// (absolute, "..", backslash, NUL) is refused with a logged error and loads
// nothing. The overlay folder is MUtil::File's version folder.
class ResMgr {
public:
    // Maps a requested path to the one read; unset, the request is read.
    static inline std::function<std::string(const std::string&)> funcGetRealityPath;

    // --- built-in resources -------------------------------------------------

    // The template builder at the path, or none.
    static const pk::TemplateBuilder* Load(std::string_view sFile);

    // Instantiates the template at the path (the copy named after it); a
    // missing one logs "load res error file:<path>" and gives none. T is
    // pk::SceneObject (the copy) or one of its components.
    template <class T = pk::SceneObject>
    static T* LoadRes(std::string_view sFile) {
        if (!IsTemplate(sFile)) {
            LogLoadResError(sFile);
            return nullptr;
        }
        return Pick<T>(pk::Engine::Current().Instantiate(sFile));
    }

    // Instantiates the template at the path through the engine's template
    // registry and gives the copy's component T; none, without a log line,
    // when the path is not a template or the copy has no T (the copy stays).
    template <class T>
    static T* LoadAssetTemplate(std::string_view sFile) {
        if (!IsTemplate(sFile)) return nullptr;
        return Pick<T>(pk::Engine::Current().Instantiate(sFile));
    }

    // The sprite (its resource path) when a sprite file exists there.
    static std::optional<std::string> LoadSprite(std::string_view sFile);
    static std::optional<std::string> LoadAssetSprite(std::string_view sFile) { return LoadSprite(sFile); }
    // Sets the image's sprite, clearing it when there is none.
    static void LoadAssetSprite(pk::Image& image, std::string_view sFile);

    // --- texts with the downloaded overlay ----------------------------------

    static std::optional<std::string> LoadText(std::string_view sFile, std::string_view type = "") {
        return __loadText(sFile, sFile, type);
    }
    // "<version folder>/<sRealityFile><type>" when it exists, else the
    // built-in text at sRealityFile, else the one at sOriginFile.
    static std::optional<std::string> __loadText(std::string_view sOriginFile, std::string_view sRealityFile,
                                                 std::string_view type);

    // The table at the path, mapped by field name onto T; none when neither
    // the overlay nor a built-in file exists. A downloaded file that does not
    // parse or fit gives way to the built-in one (logged); a built-in file
    // that does not throws ConfigError naming file and field.
    template <class T>
    static std::optional<T> LoadJson(std::string_view sFile) {
        std::optional<T> result;
        const bool found = ReadJson(sFile, [&result](const nlohmann::json& document, const std::string& name) {
            result = pk::FromJson<T>(document, name);
        });
        if (!found) return std::nullopt;
        return result;
    }

private:
    using Apply = std::function<void(const nlohmann::json& document, const std::string& name)>;

    static bool IsTemplate(std::string_view sFile);
    static void LogLoadResError(std::string_view sFile);
    static std::string RealityPath(std::string_view sFile);
    static std::optional<std::string> OverlayText(std::string_view name);
    // Applies the overlay copy, else the built-in one; false when there is none.
    static bool ReadJson(std::string_view sFile, const Apply& apply);

    template <class T>
    static T* Pick(pk::SceneObject* copy) {
        if (!copy) return nullptr;
        if constexpr (std::is_same_v<T, pk::SceneObject>)
            return copy;
        else
            return copy->GetComponent<T>();
    }
};
