#pragma once

#include "game/core/util/EnumExtend.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class LangTag;

namespace pk {
class SceneObject;
}

// The older text system: a numeric-id table ("Json/cf_lang", built-in only),
// per-language picks inside one text ("English=Hi|German=Hallo") and
// per-language pictures and skeletons. It knows two languages, Chinese and
// English, chosen from the device's language (L).
class Lang {
public:
    static constexpr std::string_view langStringDefault = "English";
    static constexpr std::string_view PATH = "Json/cf_lang";
    static constexpr std::string_view Chinese = "Chinese";
    // The device languages, as the platform names them, that mean Chinese.
    static constexpr std::string_view ChineseSimplified = "ChineseSimplified";
    static constexpr std::string_view ChineseTraditional = "ChineseTraditional";
    static constexpr std::string_view LangImagesFolder = "_LangImages/";
    static constexpr std::string_view LangSkeletonsFolder = "_LangSkeletons/";

    // The current language's name; unset until something sets it.
    static inline std::optional<std::string> langString;
    // The language chosen by L: "Chinese" or "English"; unset until set.
    static inline std::optional<std::string> l;
    static inline bool CanUseChinese = false;  // kept for data; not read
    // The live tags, re-initialised on every change of L.
    static inline std::vector<LangTag*> langTags;

    static const std::optional<std::string>& L() { return l; }
    // Simplified and traditional Chinese become "Chinese", every other
    // device language "English"; langString follows and every live tag is
    // initialised again. The value already held changes nothing.
    static void SetL(std::string_view systemLanguage);
    static bool IsNowChinese() { return l == Chinese; }

    // The picture (sprite or texture path) of the file name in the current
    // language's folder under "_LangImages/", else (logged) in the English
    // one; none when neither has it, and none at all while the language is
    // English unless forced.
    static std::optional<std::string> GetLangImage(std::string_view fileName, bool force = false);
    // A copy of the skeleton template of the file name in the current
    // language's folder under "_LangSkeletons/", else in the English one
    // (each miss logged); none when neither has it.
    static pk::SceneObject* GetLangSkeleton(std::string_view fileName);

    template <NamedEnum E>
    static std::string ConvertEnumToString(E value) {
        return EnumExtend::Name(value);
    }

    // The text of the first entry named like the current language, else of
    // the first "English" entry, else "GetStringLang: no cfg:<strLang>".
    static std::string GetStringLang(std::string_view strLang);

    // The row's text in the current language, switching to English when the
    // row has none in it; "CFG NO ID:<id>" for an id the table lacks.
    static std::string Get(std::int32_t id);

    // Forgets the loaded table and the languages (tests, account resets).
    static void Reset();

private:
    static void Init();

    static inline std::map<std::int32_t, std::map<std::string, std::string>> cf_langDic;
    static inline bool _isInit = false;
};
