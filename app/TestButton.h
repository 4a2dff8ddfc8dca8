#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Color.h"
#include "platform/ui/PointerEvents.h"

#include <string>

namespace pk {
class Image;
class Text;
} // namespace pk

namespace plonkit {

// A button of the test picture: each click flips it between two looks (the
// colour of its image and the text of its label), so a screenshot shows that
// a press went through hit testing to it.
class TestButton : public pk::Component, public pk::IPointerClickHandler {
public:
    struct Look {
        pk::Color color;
        std::string label;
    };

    TestButton(pk::Image& image, pk::Text& label, Look off, Look on);

    bool IsOn() const { return _isOn; }
    void OnPointerClick(const pk::PointerEventData& data) override;

protected:
    void Awake() override;

private:
    void Show();

    pk::Ref<pk::Image> _image;
    pk::Ref<pk::Text> _label;
    Look _offLook;
    Look _onLook;
    bool _isOn = false;
};

} // namespace plonkit
