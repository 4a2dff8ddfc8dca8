/*
 * Connects a tap on the object's MButton to a question dialog: waking registers the handler, and a
 * click creates the dialog, sets its texts by key and shows it.
 */
#include "app/TestButton.h"

#include "game/ui/controls/MButton.h"
#include "game/ui/frame/TipDialog.h"
#include "platform/engine/Log.h"

#include <stdexcept>

namespace plonkit {

void TestButton::Awake() {
    MButton* button = GetComponent<MButton>();
    if (!button) throw std::logic_error("TestButton: its object has no MButton");
    button->AddClick(MButton::VoidDelegate(this, &TestButton::OpenDialog));
}

void TestButton::OpenDialog(MButton&) {
    TipDialog* dialog = TipDialog::Create(false);
    if (!dialog) {
        // Without a dialog the tap is only logged.
        pk::Log::Error("TestButton: the question dialog's template is not registered");
        return;
    }
    dialog->TitleWord(TitleKey).YesButtonWord(YesKey).NoButtonWord(NoKey).Show(TextKey);
}

} // namespace plonkit
