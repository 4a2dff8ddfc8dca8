/*
 * Connects the home screen's settings button to the settings dialog: a press adds the dialog to
 * the top layer and then logs the click under ClickType.
 */
#include "game/meta/settings/SettingEntrance.h"

#include "game/meta/settings/SettingView.h"
#include "game/services/analytics/LogEvent.h"
#include "game/ui/frame/DialogShow.h"
#include "game/ui/frame/UIMgr.h"

void SettingEntrance::Awake() {
    if (MButton* button = clickButton.Get()) button->AddClick(MButton::VoidDelegate(this, &SettingEntrance::OnClick));
}

void SettingEntrance::OnClick(MButton&) {
    // The dialog opens itself when it starts.
    UIMgr::AddTopNode<DialogShow>(SettingView::TemplatePath);
    LogEvent::I().HomeButtonClick(ClickType);
}
