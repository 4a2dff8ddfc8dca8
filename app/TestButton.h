#pragma once

#include "platform/engine/Component.h"

class MButton;

namespace plonkit {

// The test picture's button: each tap opens the game's question dialog,
// with a title, a text and an OK/Cancel pair that both close it. The mask
// keeps further taps off the button until the dialog has gone.
class TestButton : public pk::Component {
public:
    static constexpr const char* TitleKey = "Language20";
    static constexpr const char* TextKey = "TestDialogText";
    static constexpr const char* YesKey = "Gamesetting5";
    static constexpr const char* NoKey = "Gamesetting4";

protected:
    // Listens to the MButton of its object, added before it.
    void Awake() override;

private:
    void OpenDialog(MButton& button);
};

} // namespace plonkit
