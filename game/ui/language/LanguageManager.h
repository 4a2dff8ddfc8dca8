#pragma once

#include "game/core/data/OrderedMap.h"
#include "game/core/util/ActionExtend.h"
#include "game/ui/language/ConfigurationData.h"
#include "platform/engine/TemplateRegistry.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The languages of the game, the table of the current one, and the
// subscribers told when it changes. One instance for the whole run.
//
// The starting language: the stored choice ("LanguageIdentify"), else the
// device's language when the list has it, else the first row of index 0,
// else "English". A name the list lacks becomes "English". The choice is
// stored only by the settings screen.
class LanguageManager {
public:
    static constexpr std::string_view LanguageIdentify = "LanguageIdentify";
    static constexpr std::string_view path = "Json/Other/Languages/";
    static constexpr std::string_view ConfigPath = "Json/Other/Languages/LanguageConfig";
    static constexpr std::string_view DefaultLanguage = "English";

    using EventFunc = Callback<void()>;
    // Identifies one subscription; 0 is none.
    using HandlerId = std::uint64_t;
    using CfgMap = Tolvane::DataCenter::OrderedMap<std::string, ConfigurationData>;

    // The device's language as the platform names it ("German"); unset or
    // empty, the device gives no choice. Start-up sets it from device facts.
    static inline std::function<std::string()> SystemLanguage;

    static LanguageManager& Instance();
    // Empties the list and table, then replaces the instance by a new one;
    // subscribers are not carried over.
    static void Clear();

    LanguageManager();
    LanguageManager(const LanguageManager&) = delete;
    LanguageManager& operator=(const LanguageManager&) = delete;

    const std::string& Language() const { return _curLanguage; }
    // Loads the named language's table and notifies; the current name again
    // does nothing.
    void Language(std::string_view value);

    // The key's text with "\u3000" and "\n" (as written in the tables)
    // turned into the ideographic space and a line break; none when missing.
    std::optional<std::string> GetLanguageDataByKey(std::string_view key) const;
    // The key's text, or the key itself when the table has none.
    std::string GetTextOrKey(std::string_view key) const;
    // The template "Language/Template/<key's text>", not instantiated.
    const pk::TemplateBuilder* GetTemplate(std::string_view key) const;

    // Handlers run in the order they were added; one whose target was
    // destroyed is skipped.
    HandlerId AddEventHandler(EventFunc handler);
    void RemoveEventHandler(HandlerId id);

    const CfgMap& Cfgs() const { return cfgs; }
    std::vector<std::string> GetLanguagesName() const;
    std::vector<std::string> GetLanguagesDescribe() const;
    // The name of the first row with that index; "en" when none has it.
    std::string GetLanguageName(std::int32_t theIndex) const;
    std::vector<std::string> GetLanguageDataKeys() const;
    bool IsEnglish() const { return _curLanguage == "en"; }

private:
    void LoadConfig();
    std::string StartingLanguage() const;
    void LoadTable();
    void Notify();

    std::string _curLanguage;
    std::vector<std::pair<HandlerId, EventFunc>> _handler;
    CfgMap cfgs;
    std::vector<ConfigurationData> _rows;  // the list in file order
    std::map<std::string, std::string, std::less<>> languagesData;

    static inline HandlerId _nextHandlerId = 0;
    static inline std::unique_ptr<LanguageManager> _instance;
    // The instance replaced by Clear, kept until the next one: Clear may be
    // called from one of its own handlers.
    static inline std::unique_ptr<LanguageManager> _retired;
};
