#pragma once

#include "game/ui/language/LanguageFormat.h"
#include "game/ui/language/LanguageManager.h"
#include "platform/ui/Text.h"

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class LanguageText;

// The game's language-bound label. Texts come from the current language's
// table (a missing key shows the key itself) and are filled by our own "{n}"
// formatter: tables can be downloaded, so nothing in them is ever read as a
// printf format, and a placeholder without a value stays as written.
// Every language says the same thing at its own length, so the label fits
// its text to its box (best fit) unless a template turns that off.
class MText : public pk::Text {
public:
    MText() { SetBestFit(true); }
    explicit MText(std::string text, float fontSize = 14, pk::Color color = pk::Color::Black())
        : pk::Text(std::move(text), fontSize, color) {
        SetBestFit(true);
    }

    // The key's text (or the key) in the current language, formatted with
    // params when there are any. The label follows later changes of
    // language with the same key and params, until something else writes it.
    void SetBy(std::string_view key, const std::vector<std::string>& params = {});
    template <class A0, class... A>
        requires(!std::same_as<std::decay_t<A0>, std::vector<std::string>>)
    void SetBy(std::string_view key, const A0& first, const A&... rest) {
        SetBy(key, std::vector<std::string>{LanguageFormat::ToText(first), LanguageFormat::ToText(rest)...});
    }

    // The format is the text of the LanguageText binding's key (or the key),
    // "{0}" without a binding; formatted with params when there are any,
    // otherwise shown as it is.
    void Set(const std::vector<std::string>& params = {});
    template <class A0, class... A>
        requires(!std::same_as<std::decay_t<A0>, std::vector<std::string>>)
    void Set(const A0& first, const A&... rest) {
        Set(std::vector<std::string>{LanguageFormat::ToText(first), LanguageFormat::ToText(rest)...});
    }

    // Replaces what the binding does on a change of language (screens that
    // format values re-format them); nothing without a binding.
    void SetEventFunc(LanguageManager::EventFunc func);
    // Runs the binding's handler, if any.
    void ExecuteEventFunc();

    // The LanguageText of the same object, or none.
    LanguageText* Binding() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Relabel();

    mutable pk::Ref<LanguageText> _language;
    std::string _byKey;
    std::vector<std::string> _byParams;
    std::string _byText;  // what SetBy wrote last
    LanguageManager::HandlerId _byHandler = 0;
};
