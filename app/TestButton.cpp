#include "app/TestButton.h"

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace plonkit {

TestButton::TestButton(pk::Image& image, pk::Text& label, Look off, Look on)
    : _image(image), _label(label), _offLook(std::move(off)), _onLook(std::move(on)) {}

void TestButton::Awake() { Show(); }

void TestButton::OnPointerClick(const pk::PointerEventData&) {
    _isOn = !_isOn;
    Show();
}

void TestButton::Show() {
    const Look& look = _isOn ? _onLook : _offLook;
    if (pk::Image* image = _image.Get()) image->SetColor(look.color);
    if (pk::Text* label = _label.Get()) label->SetText(look.label);
}

} // namespace plonkit
