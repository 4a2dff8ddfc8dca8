#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// The older text system: a numeric-id table ("Json/cf_lang", built-in only)
// and per-language picks inside one text ("English=Hi|German=Hallo").
class Lang {
public:
    static constexpr std::string_view langStringDefault = "English";
    static constexpr std::string_view PATH = "Json/cf_lang";

    // The current language's name; unset until something sets it.
    static inline std::optional<std::string> langString;

    // The text of the first entry named like the current language, else of
    // the first "English" entry, else "GetStringLang: no cfg:<strLang>".
    static std::string GetStringLang(std::string_view strLang);

    // The row's text in the current language, switching to English when the
    // row has none in it; "CFG NO ID:<id>" for an id the table lacks.
    static std::string Get(std::int32_t id);

    // Forgets the loaded table and the language (tests, account resets).
    static void Reset();

private:
    static void Init();

    static inline std::map<std::int32_t, std::map<std::string, std::string>> cf_langDic;
    static inline bool _isInit = false;
};
