#pragma once

#include "game/ui/language/LanguageFormat.h"
#include "game/ui/language/LanguageManager.h"

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class MText;

// Language short-hands on a label and its LanguageBase binding.
class LanguageExtendRichText {
public:
    // The binding's key, without resolving it; nothing without a binding.
    static void SetLBaseKey(MText& label, std::string key);
    // The key's text (or the key), filled with params when there are any.
    static void SetLMsg(MText& label, std::string_view key, const std::vector<std::string>& params = {});
    template <class A0, class... A>
        requires(!std::same_as<std::decay_t<A0>, std::vector<std::string>>)
    static void SetLMsg(MText& label, std::string_view key, const A0& first, const A&... rest) {
        SetLMsg(label, key, std::vector<std::string>{LanguageFormat::ToText(first), LanguageFormat::ToText(rest)...});
    }
    // The binding's handler on a change of language, replaced by callback.
    static void SetLEvent(MText& label, LanguageManager::EventFunc callback);
    // Runs the binding's handler, if any.
    static void ExecuteLEvent(MText& label);
};
