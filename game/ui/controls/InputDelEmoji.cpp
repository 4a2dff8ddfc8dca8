/*
 * Filters what is typed into an input field through a set of ICU regular expressions. Awake
 * compiles them and hooks the field: each added character goes through Accepts, and changes and
 * the end of editing go through Show, which copies the field's text to its visible label. The
 * compiled expressions belong to this component until its destructor closes them.
 */
#include "game/ui/controls/InputDelEmoji.h"

#include "platform/engine/Log.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

#include <unicode/uregex.h>
#include <unicode/utf16.h>

namespace {
constexpr const char* kPatterns[] = {R"(\p{Cs})", R"(\p{Co})", R"(\p{Cn})", R"([\u2702-\u27B0])"};
}

InputDelEmoji::~InputDelEmoji() {
    for (Pattern& p : _patterns) uregex_close(p.regex);
}

void InputDelEmoji::Awake() {
    for (const char* text : kPatterns) {
        UErrorCode status = U_ZERO_ERROR;
        UParseError where{};
        URegularExpression* regex = uregex_openC(text, 0, &where, &status);
        if (U_FAILURE(status)) {
            pk::Log::Error(std::string("input filter: pattern ") + text + " does not compile: " + u_errorName(status));
            // A pattern that fails is left out, and the others still filter.
            continue;
        }
        _patterns.push_back({text, regex});
    }
    auto* field = Owner().GetComponent<pk::InputField>();
    if (field == nullptr) {
        pk::Log::Error("InputDelEmoji on \"" + Owner().Name() + "\" without an input field");
        return;
    }
    _inf = pk::Ref<pk::InputField>(*field);
    field->onValidateInput = [this](const std::string&, std::size_t, char32_t added) -> char32_t {
        // Returning 0 refuses the character.
        return Accepts(added) ? added : 0;
    };
    field->onEndEdit.AddListener([this](const std::string&) { Show(); });
    field->onValueChanged.AddListener([this](const std::string&) { Show(); });
}

// Const, yet it changes the text held by the shared expressions, so two calls must not overlap.
bool InputDelEmoji::Accepts(char32_t c) const {
    // A lone surrogate half stands as one unit, so \p{Cs} can see it.
    UChar units[2];
    int32_t length = 0;
    if (c >= 0xD800 && c <= 0xDFFF) {
        units[length++] = static_cast<UChar>(c);
    } else if (c <= 0x10FFFF) {
        UBool error = false;
        // Writes one unit, or two above U+FFFF: U+10000 becomes D800 DC00, which the expressions
        // see as one code point.
        U16_APPEND(units, length, 2, static_cast<UChar32>(c), error);
        if (error) return false;
    } else {
        return false;  // not a code point at all
    }
    for (const Pattern& p : _patterns) {
        UErrorCode status = U_ZERO_ERROR;
        // ICU keeps a pointer to the units rather than a copy.
        uregex_setText(p.regex, units, length, &status);
        const bool found = U_SUCCESS(status) && uregex_find(p.regex, 0, &status) && U_SUCCESS(status);
        uregex_setText(p.regex, u"", 0, &status);  // the units go out of scope
        if (found) return false;
    }
    return true;
}

std::vector<std::string> InputDelEmoji::Patterns() const {
    std::vector<std::string> texts;
    for (const Pattern& p : _patterns) texts.push_back(p.text);
    return texts;
}

void InputDelEmoji::Show() const {
    pk::InputField* field = _inf.Get();
    if (field == nullptr) return;
    if (pk::Text* text = field->TextComponent()) text->SetText(field->GetText());
}
