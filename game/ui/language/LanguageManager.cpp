/*
 * Holds the language list, the current language's texts and the handlers to call when the language
 * changes. The constructor reads the list, picks a starting language and passes it to Language,
 * which loads the table and then notifies. Lookups read only the loaded table, so a key missing
 * there has no text.
 */
#include "game/ui/language/LanguageManager.h"

#include "game/core/data/LocalStoreOperator.h"
#include "game/ui/resources/ResMgr.h"
#include "platform/engine/Log.h"
#include "platform/storage/SafePath.h"

#include <exception>

namespace {

using Table = std::map<std::string, std::string>;

// A language name becomes a file name inside the tables' folder.
bool IsFileName(std::string_view name) { return pk::IsSafeRelativePath(name) && name.find('/') == std::string_view::npos; }

// Control characters become '?', so a refused name cannot break up the log line.
std::string Printable(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20) c = '?';
    return out;
}

// The search resumes after the inserted text, so a replacement containing the searched text is not
// replaced again. The searched text must not be empty, or the loop would not end.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    std::size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
}

} // namespace

LanguageManager& LanguageManager::Instance() {
    if (!_instance) _instance = std::make_unique<LanguageManager>();
    return *_instance;
}

void LanguageManager::Clear() {
    if (_instance) {
        _instance->cfgs.clear();
        _instance->_rows.clear();
        _instance->languagesData.clear();
    }
    auto next = std::make_unique<LanguageManager>();
    // The old manager is emptied but kept in _retired, so it outlives the swap instead of being
    // destroyed here.
    _retired = std::move(_instance);
    _instance = std::move(next);
}

LanguageManager::LanguageManager() {
    LoadConfig();
    Language(StartingLanguage());
}

void LanguageManager::LoadConfig() {
    std::optional<std::vector<ConfigurationData>> rows;
    try {
        rows = ResMgr::LoadJson<std::vector<ConfigurationData>>(ConfigPath);
    } catch (const std::exception& e) {
        pk::Log::Error(std::string("LanguageManager: language list unusable: ") + e.what());
    }
    if (!rows) {
        pk::Log::Error("LanguageManager: no language list " + std::string(ConfigPath));
        return;
    }
    for (auto& row : *rows) {
        if (!IsFileName(row.name)) {
            pk::Log::Error("LanguageManager: refused language name \"" + Printable(row.name) + "\"");
            continue;
        }
        // The row is moved only after this call, which still needs its contents.
        cfgs.Set(row.name, row);
        _rows.push_back(std::move(row));
    }
}

// The saved choice wins, then the device language, then the row with index 0. A saved name is
// returned untested because Language checks it against the list; the device name is tested here so
// that an unlisted one can still reach the index 0 row.
std::string LanguageManager::StartingLanguage() const {
    std::string saved = Tolvane::DataCenter::Utility::LocalStoreOperator::GetString(LanguageIdentify, "");
    if (!saved.empty()) return saved;
    const std::string device = SystemLanguage ? SystemLanguage() : std::string();
    if (!device.empty() && cfgs.Contains(device)) return device;
    for (const auto& row : _rows)
        if (row.index == 0) return row.name;
    return std::string(DefaultLanguage);
}

void LanguageManager::Language(std::string_view value) {
    if (!_curLanguage.empty() && _curLanguage == value) return;
    // A name not in the list becomes the default language. The table is loaded before Notify, so
    // handlers read the new texts.
    _curLanguage = cfgs.Contains(std::string(value)) ? std::string(value) : std::string(DefaultLanguage);
    LoadTable();
    Notify();
}

void LanguageManager::LoadTable() {
    // Cleared before loading, so a failed load does not leave the previous language's texts
    // behind.
    languagesData.clear();
    const std::string file = std::string(path) + _curLanguage;
    std::optional<Table> table;
    try {
        table = ResMgr::LoadJson<Table>(file);
    } catch (const std::exception& e) {
        pk::Log::Error(std::string("LanguageManager: language table unusable: ") + e.what());
    }
    if (!table) {
        // Every label then shows its key, which is better than no game.
        pk::Log::Error("LanguageManager: no language table " + file);
        return;
    }
    languagesData.insert(table->begin(), table->end());
}

void LanguageManager::Notify() {
    // A handler may add or remove handlers: run the ones present now, each
    // only while it is still subscribed.
    std::vector<HandlerId> ids;
    ids.reserve(_handler.size());
    for (const auto& [id, _] : _handler) ids.push_back(id);
    for (HandlerId id : ids) {
        // The handler is copied out of the list, so one that unsubscribes itself does not destroy
        // the function being run. If handler 1 removes handler 2, the search for 2 finds nothing
        // and func stays empty.
        EventFunc func;
        for (const auto& [hid, f] : _handler)
            if (hid == id) func = f;
        ActionExtend::InvokeSafe(func);
    }
}

std::optional<std::string> LanguageManager::GetLanguageDataByKey(std::string_view key) const {
    auto it = languagesData.find(key);
    if (it == languagesData.end()) return std::nullopt;
    std::string text = it->second;
    // Tables may hold these escapes as plain characters. They become an ideographic space in UTF-8
    // and a line break, in a copy, so the stored text stays as loaded.
    ReplaceAll(text, "\\u3000", "\xE3\x80\x80");
    ReplaceAll(text, "\\n", "\n");
    return text;
}

// A key whose text is empty still counts as found and gives the empty text.
std::string LanguageManager::GetTextOrKey(std::string_view key) const {
    return GetLanguageDataByKey(key).value_or(std::string(key));
}

// The text of the key is the template's name, so each language can choose its own.
const pk::TemplateBuilder* LanguageManager::GetTemplate(std::string_view key) const {
    auto text = GetLanguageDataByKey(key);
    if (!text) return nullptr;
    return ResMgr::Load("Language/Template/" + *text);
}

LanguageManager::HandlerId LanguageManager::AddEventHandler(EventFunc handler) {
    // Incremented before use, so that a count starting at 0 never hands out 0, which LanguageBase
    // takes as not subscribed.
    const HandlerId id = ++_nextHandlerId;
    _handler.emplace_back(id, std::move(handler));
    return id;
}

void LanguageManager::RemoveEventHandler(HandlerId id) {
    // An id that is no longer present removes nothing.
    std::erase_if(_handler, [id](const auto& entry) { return entry.first == id; });
}

std::vector<std::string> LanguageManager::GetLanguagesName() const {
    std::vector<std::string> names;
    for (const auto& [name, _] : cfgs) names.push_back(name);
    return names;
}

// Walks cfgs in the same order as GetLanguagesName, so equal positions in both lists belong to the
// same language.
std::vector<std::string> LanguageManager::GetLanguagesDescribe() const {
    std::vector<std::string> texts;
    for (const auto& [_, row] : cfgs) texts.push_back(row.describe);
    return texts;
}

// Matches the row's own index field, not its position in the lists above.
std::string LanguageManager::GetLanguageName(std::int32_t theIndex) const {
    for (const auto& [name, row] : cfgs)
        if (row.index == theIndex) return name;
    return "en";
}

std::vector<std::string> LanguageManager::GetLanguageDataKeys() const {
    std::vector<std::string> keys;
    for (const auto& [key, _] : languagesData) keys.push_back(key);
    return keys;
}
