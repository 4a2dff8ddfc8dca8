/*
 * Picks texts, pictures and skeletons by language name, with English as the fallback. SetL maps
 * the device language to one of two names, stores it in both l and langString, and then
 * re-initialises the tags. The lookups build on langString, while GetLangImage also tests l. Get
 * loads the id table on first use, and Reset makes it load again.
 */
#include "game/ui/language/Lang.h"

#include "game/core/config/ConfigFile.h"
#include "game/ui/controls/LangTag.h"
#include "game/ui/resources/ResMgr.h"
#include "platform/engine/Log.h"
#include "platform/storage/Resources.h"

#include <charconv>
#include <cstdint>
#include <exception>

namespace {

// Takes an integer or its text form, within 32 bits. The whole text must be the number: "-7" is
// accepted, while "+7", "12a", " 7" and an empty text are not.
std::optional<std::int32_t> ParseId(const nlohmann::json& id) {
    if (id.is_number_integer()) {
        const auto v = id.get<std::int64_t>();
        if (v >= INT32_MIN && v <= INT32_MAX) return static_cast<std::int32_t>(v);
        return std::nullopt;
    }
    if (!id.is_string()) return std::nullopt;
    const std::string& text = id.get_ref<const std::string&>();
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

} // namespace

// With langString "German", "English=Hi|German=Hallo" first notes "Hi" as the fallback and then
// returns "Hallo". With "French" the loop runs out and "Hi" is returned.
std::string Lang::GetStringLang(std::string_view strLang) {
    const std::string current = langString.value_or(std::string());
    std::optional<std::string_view> english;
    std::size_t start = 0;
    // At the last entry bar becomes the size, so start ends one past it and the loop stops. An
    // empty input still gets one pass, with an entry that has no '='.
    while (start <= strLang.size()) {
        std::size_t bar = strLang.find('|', start);
        if (bar == std::string_view::npos) bar = strLang.size();
        const std::string_view entry = strLang.substr(start, bar - start);
        const std::size_t eq = entry.find('=');
        if (eq != std::string_view::npos) {
            const std::string_view name = entry.substr(0, eq);
            // Only the first '=' separates, so the text may contain more of them: "English=a=b"
            // gives "a=b".
            const std::string_view text = entry.substr(eq + 1);
            if (!current.empty() && name == current) return std::string(text);
            if (!english && name == langStringDefault) english = text;
        }
        start = bar + 1;
    }
    if (english) return std::string(*english);
    std::string message = "GetStringLang: no cfg:" + std::string(strLang);
    pk::Log::Error(message);
    return message;
}

void Lang::Init() {
    // Set before loading, so a table that fails to load is logged once and not retried by every
    // Get until Reset.
    _isInit = true;
    cf_langDic.clear();
    const std::string name(PATH);
    std::optional<std::string> text;
    try {
        text = pk::Resources::LoadText(PATH);
    } catch (const pk::FileReadError& e) {
        pk::Log::Error(std::string("Lang: ") + e.what());
        return;
    }
    if (!text) {
        pk::Log::Error("Lang: no built-in table " + name);
        return;
    }
    nlohmann::json document;
    try {
        document = ConfigFile::Parse(*text, name);
    } catch (const std::exception& e) {
        pk::Log::Error(std::string("Lang: ") + e.what());
        return;
    }
    if (!document.is_array()) {
        pk::Log::Error("Lang: " + name + " is not a list of rows");
        return;
    }
    for (std::size_t i = 0; i < document.size(); ++i) {
        const auto& row = document[i];
        const auto idField = row.is_object() ? row.find("id") : row.end();
        const auto id = row.is_object() && idField != row.end() ? ParseId(*idField) : std::nullopt;
        if (!id) {
            pk::Log::Error("Lang: " + name + ": row " + std::to_string(i) + " has no integer id; skipped");
            continue;
        }
        // Rows that repeat an id are merged, and a later text replaces an earlier one for the same
        // language.
        auto& texts = cf_langDic[*id];
        for (auto it = row.begin(); it != row.end(); ++it)
            if (it.key() != "id" && it.value().is_string()) texts[it.key()] = it.value().get<std::string>();
    }
}

std::string Lang::Get(std::int32_t id) {
    if (!_isInit) Init();
    auto row = cf_langDic.find(id);
    if (row == cf_langDic.end()) return "CFG NO ID:" + std::to_string(id);
    const std::string current = langString.value_or(std::string());
    auto text = row->second.find(current);
    if (text == row->second.end()) {
        // This changes the shared langString, not just this lookup: later calls also start from
        // English, while l keeps its value. An unknown id has returned before this point.
        langString = std::string(langStringDefault);
        text = row->second.find(*langString);
    }
    if (text == row->second.end()) {
        pk::Log::Error("Lang: row " + std::to_string(id) + " has no English text");
        return std::string();
    }
    return text->second;
}

void Lang::Reset() {
    langString.reset();
    l.reset();
    cf_langDic.clear();
    _isInit = false;
}

void Lang::SetL(std::string_view systemLanguage) {
    if (l == systemLanguage) return;
    const bool chinese = systemLanguage == ChineseSimplified || systemLanguage == ChineseTraditional;
    // Both names are set before the walk below, so a tag that reads them in its Init gets the new
    // language.
    l = std::string(chinese ? Chinese : langStringDefault);
    langString = l;
    // A tag's Init may destroy objects, never tags of this list; a copy keeps the walk safe anyway.
    const std::vector<LangTag*> tags = langTags;
    for (LangTag* tag : tags) tag->Init();
}

std::optional<std::string> Lang::GetLangImage(std::string_view fileName, bool force) {
    // An unset l does not equal English, so the search goes on in that case.
    if (l == langStringDefault && !force) return std::nullopt;
    if (langString) {
        if (auto found = ResMgr::LoadSprite(std::string(LangImagesFolder) + *langString + "/" + std::string(fileName)))
            return found;
    }
    pk::Log::Error("Lang GetLangImage is null," + std::string(fileName));
    return ResMgr::LoadSprite(std::string(LangImagesFolder) + std::string(langStringDefault) + "/" +
                              std::string(fileName));
}

pk::SceneObject* Lang::GetLangSkeleton(std::string_view fileName) {
    std::vector<std::string> languages;
    if (langString) languages.push_back(*langString);
    // An unset langString also differs from English, so the list is never empty: "Chinese" gives
    // Chinese then English, while English or unset gives English alone.
    if (langString != langStringDefault) languages.emplace_back(langStringDefault);
    for (const std::string& language : languages) {
        const std::string path = std::string(LangSkeletonsFolder) + language + "/" + std::string(fileName);
        if (pk::SceneObject* copy = ResMgr::LoadAssetTemplate<pk::SceneObject>(path)) return copy;
        pk::Log::Error("Lang GetLangSkeleton is null," + std::string(fileName) + ",langString" + language);
    }
    return nullptr;
}
