/*
 * Keeps a number on screen in step with a prop's count. Awake blanks the text and subscribes to
 * the prop's update event, Start fills in the current count, and each later event runs UpdateText.
 * OnDestroy undoes the subscription and ends a count still running.
 */
#include "game/ui/widgets/UpdateProp.h"

#include "game/core/events/EventMgr.h"
#include "game/core/util/TweenExtend.h"
#include "game/player/DB.h"
#include "platform/engine/Log.h"
#include "platform/tween/TweenManager.h"

namespace MainRoot::Commons::Scripts {

void UpdateProp::Awake() {
    if (MText* text = numberTex.Get()) text->SetText(std::string());
    if (MButton* button = addButton.Get()) button->AddClick(MButton::VoidDelegate(this, &UpdateProp::ClickAdd));
    _updateKey = UserData::Bag::Key_Update(propType);
    EventMgr::On(_updateKey, this, &UpdateProp::UpdateText);
}

void UpdateProp::Start() { Refresh(); }

void UpdateProp::OnDestroy() {
    EventMgr::Off(_updateKey, this, &UpdateProp::UpdateText);
    StopCounter();
}

void UpdateProp::Refresh() {
    MText* text = numberTex.Get();
    if (!text) return;
    if (!DB::Bag) {
        pk::Log::Error("UpdateProp: the bag is not loaded; " + UserData::Bag::Key_Update(propType) + " shows nothing");
        return;
    }
    text->SetText(std::to_string(DB::Bag->GetProp(propType)));
}

void UpdateProp::UpdateText(int last, int end) {
    MText* text = numberTex.Get();
    if (!text) return;
    // A count still running would go on writing its own numbers over the new ones.
    StopCounter();
    if (last != end)
        TweenExtend::CountTween(*text, last, end, CountSeconds);
    else
        text->SetText(std::to_string(end));
}

void UpdateProp::ClickAdd(MButton&) {}

void UpdateProp::StopCounter() {
    // The text may be unset and the tween manager absent, so both are checked before Current() is
    // used.
    if (MText* text = numberTex.Get(); text && pk::TweenManager::HasCurrent()) pk::TweenManager::Current().Kill(*text);
}

} // namespace MainRoot::Commons::Scripts
