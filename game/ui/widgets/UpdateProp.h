#pragma once

#include "game/player/PropID.h"
#include "game/ui/controls/MButton.h"
#include "game/ui/controls/MText.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <string>

// The spelling "_MainRoot" is reserved in C++, so the namespace drops the
// leading underscore.
namespace MainRoot::Commons::Scripts {

// A prop's count on screen. It shows the bag's count when it starts and
// follows the bag's "Update.<PropID>" announcements, counting from the old to
// the new number. The add button is for subclasses (gold counts its click).
class UpdateProp : public pk::Component {
public:
    static constexpr float CountSeconds = 0.2f;

    // Set by the template.
    PropID propType = PropID::Money;
    pk::Ref<MButton> addButton;
    pk::Ref<MText> numberTex;

    // Shows the bag's count at once.
    virtual void Refresh();
    // Counts the shown number from last to end; end at once when they match.
    virtual void UpdateText(int last, int end);
    virtual void ClickAdd(MButton& btn);

protected:
    void Awake() override;
    void OnDestroy() override;
    void Start() override;

private:
    void StopCounter();

    // The key subscribed to when waking, so a later change of propType
    // cannot leave a handler behind.
    std::string _updateKey;
};

} // namespace MainRoot::Commons::Scripts
