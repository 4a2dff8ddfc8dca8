/*
 * Fills a collapsible list with one row per configured language and switches the language when a
 * row is pressed. Awake measures the row height, Start builds the rows and finds the current one,
 * and from then on the expand button and the rows both go through ExpandOrCollapse. The open state
 * lives in the expand button's DataBase, not in a field of the class. All positions and heights
 * are multiples of _cellHeight, so the sample row has to be set before Awake.
 */
#include "game/meta/settings/LanguageCtrl.h"

#include "game/core/components/DataBase.h"
#include "game/core/data/LocalStoreOperator.h"
#include "game/core/util/TweenExtend.h"
#include "game/ui/controls/MText.h"
#include "game/ui/language/LanguageManager.h"
#include "platform/engine/Engine.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"

#include <algorithm>

namespace {

using Store = Tolvane::DataCenter::Utility::LocalStoreOperator;

constexpr float kDelay = 0.1f;
constexpr float kTurnSeconds = 0.2f;

// Null when the row has no "Toggle" child or that child has no Toggle component; callers check for
// it.
pk::Toggle* ToggleOf(pk::SceneObject& row) {
    pk::SceneObject* toggle = row.Find("Toggle");
    return toggle ? toggle->GetComponent<pk::Toggle>() : nullptr;
}

} // namespace

void LanguageCtrl::Awake() {
    // Start hides this row but still relies on its height.
    if (MButton* row = cell.Get()) _cellHeight = pk::RectTransform::Of(row->Owner()).SizeDelta().y;
    if (MButton* expand = expandBtn.Get()) {
        // Each press also flips the button's interactable state, so both events are needed: with
        // the click alone, the list could be opened but not closed again.
        expand->AddClick(MButton::VoidDelegate(this, &LanguageCtrl::OnExpand));
        expand->AddUnClick(MButton::VoidDelegate(this, &LanguageCtrl::OnExpand));
    }
}

pk::SceneObject* LanguageCtrl::Content() const { return content.Get(); }

void LanguageCtrl::Start() {
    if (MButton* row = cell.Get()) row->Owner().SetActive(false);
    pk::SceneObject* list = Content();
    LanguageManager& languages = LanguageManager::Instance();
    int count = 0;
    if (list) {
        for (const auto& [name, row] : languages.Cfgs()) {
            pk::SceneObject* made = GetEngine().Instantiate(cellTemplate, list);
            // Every row comes from the same template, so one failure ends the loop; count then
            // covers only the rows that exist.
            if (!made) break;
            const int index = count++;
            auto& rect = pk::RectTransform::Of(*made);
            // Rows run downwards from the top of the content: with a height of 72, row 3 sits at
            // -216.
            rect.SetAnchoredPosition({0, -_cellHeight * static_cast<float>(index)});
            made->SetActive(true);
            if (pk::Toggle* toggle = ToggleOf(*made))
                if (auto* group = list->GetComponent<pk::ToggleGroup>()) toggle->SetGroup(group);
            if (MButton* button = made->GetComponent<MButton>()) {
                button->AddClick(MButton::VoidDelegate(this, &LanguageCtrl::OnRow));
                // OnRow gets the language and the row's position back from here, so both have to
                // be stored with the button.
                if (DataBase* data = button->Data()) {
                    data->sParam = name;
                    data->nParam = index;
                }
            }
            if (pk::SceneObject* value = made->Find("Value"))
                if (MText* label = value->GetComponent<MText>()) label->SetText(row.describe);
            _languageItems.emplace_back(*made);
            if (name == languages.Language()) {
                _selectedIndex = index;
                // The tick is set after a short delay and through a Ref, so a row destroyed in the
                // meantime is skipped.
                const pk::Ref<pk::SceneObject> chosen(*made);
                TweenExtend::DelayCall(*this, kDelay, [chosen] {
                    if (pk::SceneObject* o = chosen.Get())
                        if (pk::Toggle* toggle = ToggleOf(*o)) toggle->SetIsOn(true);
                });
            }
        }
        auto& rect = pk::RectTransform::Of(*list);
        rect.SetSizeDelta({rect.SizeDelta().x, _cellHeight * static_cast<float>(count)});
    }
    // Keeps the open list from being taller than its rows: with 3 languages and showNum 5 it opens
    // 3 rows high.
    showNum = std::min(showNum, count);
    PlaceContent(_cellHeight * static_cast<float>(_selectedIndex));
    TweenExtend::DelayCall(*this, kDelay, [self = pk::Ref<LanguageCtrl>(this)] {
        if (LanguageCtrl* list = self.Get()) list->SetScrolling(false);
    });
    // With a single language there is nothing to choose, so the list cannot be opened.
    if (count == 1)
        if (MButton* expand = expandBtn.Get()) expand->Owner().SetActive(false);
}

// A missing button or missing data counts as closed.
bool LanguageCtrl::IsOpen() const {
    const MButton* expand = expandBtn.Get();
    const DataBase* data = expand ? expand->Data() : nullptr;
    return data && data->nParam != 0;
}

void LanguageCtrl::OnExpand(MButton&) { ExpandOrCollapse(); }

// Flips between one visible row and showNum rows. Without an expand button it does nothing, since
// the state is kept there.
void LanguageCtrl::ExpandOrCollapse() {
    MButton* expand = expandBtn.Get();
    if (!expand) return;
    pk::SceneObject* icon = expand->Owner().Find("Icon");
    // Stops a turn still under way, so that two tweens do not pull the arrow towards different
    // angles on quick presses.
    if (icon && pk::TweenManager::HasCurrent()) pk::TweenManager::Current().Kill(pk::TweenTarget(icon->GetTransform()));
    expand->interactable(!expand->interactable());
    DataBase* data = expand->Data();
    const bool open = data && data->nParam != 0;
    if (data) data->nParam = open ? 0 : 1;
    if (open) {
        SetHeight(_cellHeight);
        SetScrolling(false);
    } else {
        SetHeight(_cellHeight * static_cast<float>(showNum));
        SetScrolling(true);
    }
    if (icon) {
        const float degrees = open ? 0.0f : 180.0f;
        // Without a tween manager the arrow jumps straight to its end angle.
        if (pk::TweenManager::HasCurrent())
            pk::TweenManager::Current().LocalRotate(icon->GetTransform(), degrees, kTurnSeconds);
        else
            icon->GetTransform().SetLocalRotation(degrees);
    }
    // Brings the chosen row back to the top of the view, wherever the player had scrolled; closed,
    // it is the one row visible.
    PlaceContent(_cellHeight * static_cast<float>(_selectedIndex));
}

void LanguageCtrl::OnRow(MButton& button) {
    pk::Toggle* toggle = ToggleOf(button.Owner());
    // The current language's row is already ticked, so pressing it neither switches nor closes
    // anything.
    if (toggle && toggle->IsOn()) return;
    if (toggle) toggle->SetIsOn(true);
    const DataBase* data = button.Data();
    if (!data) return;
    LanguageManager::Instance().Language(data->sParam);
    Store::SetString(LanguageManager::LanguageIdentify, data->sParam);
    _selectedIndex = data->nParam;
    ExpandOrCollapse();
    // ExpandOrCollapse returns early without an expand button; this still moves the chosen row to
    // the top in that case.
    PlaceContent(_cellHeight * static_cast<float>(_selectedIndex));
}

// Lifts the content by y, which cancels a row's own offset: row 3 at -216 with y = 216 ends up at
// the top edge of the view.
void LanguageCtrl::PlaceContent(float y) {
    if (pk::SceneObject* list = Content()) {
        auto& rect = pk::RectTransform::Of(*list);
        rect.SetAnchoredPosition({rect.AnchoredPosition().x, y});
    }
}

void LanguageCtrl::SetScrolling(bool on) {
    if (pk::ScrollRect* view = scroll.Get()) {
        view->SetVertical(on);
        // Ends any leftover glide, which would otherwise carry the content away from where
        // PlaceContent puts it.
        view->StopMovement();
    }
}

void LanguageCtrl::SetHeight(float height) {
    if (pk::ScrollRect* view = scroll.Get()) {
        auto& rect = pk::RectTransform::Of(view->Owner());
        rect.SetSizeDelta({rect.SizeDelta().x, height});
    }
}
