#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UiEvent.h"

#include <functional>
#include <string>

namespace pk {

class Text;

// A one-line text entry. A press selects it; typed text is appended (the
// caret stays at the end), Backspace takes the last character away, Return
// or a press elsewhere ends editing. The text component shows the value and
// the placeholder object is shown while the value is empty.
class InputField : public Component, public IPointerDownHandler, public ISelectHandler, public ITextInputHandler {
public:
    const std::string& GetText() const { return _text; }
    // Tells the value listeners when the text changes.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    void SetTextComponent(Text* text);
    Text* TextComponent() const;
    void SetPlaceholder(SceneObject* placeholder);
    // At most this many characters (code points); 0: no limit.
    int CharacterLimit() const { return _limit; }
    void SetCharacterLimit(int limit) { _limit = limit < 0 ? 0 : limit; }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value) { _interactable = value; }
    bool IsFocused() const { return _focused; }

    // Asked for each typed character with the text so far and the insertion
    // point (in bytes); returns the character to insert, or 0 to refuse it.
    std::function<char32_t(const std::string& text, std::size_t at, char32_t added)> onValidateInput;
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    void OnPointerDown(const PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnTextInput(std::string_view utf8) override;
    void OnEditKey(EditKey key) override;

protected:
    void Start() override { Show(); }

private:
    void Show() const;
    void Change(std::string text, bool notify);

    std::string _text;
    Ref<Text> _textComponent;
    Ref<SceneObject> _placeholder;
    int _limit = 0;
    bool _interactable = true;
    bool _focused = false;
};

} // namespace pk
