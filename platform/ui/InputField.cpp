/*
 * Keeps an input field's value and passes each edit on to the text, the placeholder and the
 * listeners. Typing, Backspace and both setters all end in Change, which applies the limit,
 * stores, shows and then notifies. The focus flag, set by OnSelect, gates typing, keys and the end
 * of editing.
 */
#include "platform/ui/InputField.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMeasurer.h"

namespace pk {
namespace {
// Encodes one code point in one to four bytes, six bits in each byte after the first: U+00E9
// becomes C3 A9.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}
} // namespace

Text* InputField::TextComponent() const { return _textComponent.Get(); }

void InputField::SetTextComponent(Text* text) {
    _textComponent = text;
    Show();
}

void InputField::SetPlaceholder(SceneObject* placeholder) {
    _placeholder = placeholder;
    Show();
}

void InputField::Show() const {
    if (Text* t = _textComponent.Get()) t->SetText(_text);
    if (SceneObject* p = _placeholder.Get()) p->SetActive(_text.empty());
}

void InputField::Change(std::string text, bool notify) {
    if (_limit > 0 && Utf8Length(text) > static_cast<std::size_t>(_limit)) {
        std::size_t at = 0;
        char32_t cp;
        // Steps by whole characters, so the cut never falls inside a multi-byte one.
        for (int i = 0; i < _limit; ++i) at = Utf8Next(text, at, cp);
        text.resize(at);
    }
    // Compared after the cut, so text that only ran over the limit tells nobody.
    if (text == _text) return;
    _text = std::move(text);
    Show();
    if (notify) onValueChanged.Invoke(_text);
}

void InputField::SetText(std::string text) { Change(std::move(text), true); }

void InputField::SetTextWithoutNotify(std::string text) { Change(std::move(text), false); }

// Does nothing itself, but having the handler makes this object a taker of the press.
void InputField::OnPointerDown(const PointerEventData&) {}

void InputField::OnSelect() {
    if (!_interactable || !CanvasGroup::StateOf(Owner()).interactable) return;
    _focused = true;
}

void InputField::OnDeselect() {
    if (!_focused) return;
    // Cleared before the listeners run, so a deselect following Return does not end the edit
    // twice.
    _focused = false;
    onEndEdit.Invoke(_text);
}

void InputField::OnTextInput(std::string_view utf8) {
    if (!_focused) return;
    // Built on a copy, so several characters arriving together cause one change event.
    std::string text = _text;
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t c;
        i = Utf8Next(utf8, i, c);
        if (c == U'\n' || c == U'\r') continue;
        if (_limit > 0 && Utf8Length(text) >= static_cast<std::size_t>(_limit)) break;
        if (onValidateInput) c = onValidateInput(text, text.size(), c);
        if (c != 0) AppendUtf8(text, c);
    }
    SetText(std::move(text));
}

void InputField::OnEditKey(EditKey key) {
    if (!_focused) return;
    if (key == EditKey::Return) {
        OnDeselect();
        return;
    }
    if (_text.empty()) return;
    // Back to the start of the last UTF-8 character.
    std::size_t end = _text.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(_text[end]) & 0xC0) == 0x80) --end;
    // Bytes of the form 10xxxxxx were skipped, so a two-byte character goes as a whole.
    SetText(_text.substr(0, end));
}

} // namespace pk
