/*
 * Lets self-sizing children drive the row. Awake hooks the fitters of the children present at that
 * time, and each fit they report places the children again and sets the group's width.
 */
#include "game/ui/controls/MHorizontalLayoutGroup.h"

#include "game/ui/controls/MContentSizeFitter.h"
#include "platform/ui/RectTransform.h"

void MHorizontalLayoutGroup::Awake() {
    if (IsChildSizeFitter) {
        for (std::size_t i = 0; i < Owner().ChildCount(); ++i)
            for (MContentSizeFitter* fitter : Owner().Child(i).GetComponents<MContentSizeFitter>())
                fitter->SetFittingAlongAxisFinish({this, &MHorizontalLayoutGroup::OnFittingAlongAxisFinish});
    }
    HorizontalOrVerticalLayoutGroup::Awake();
}

void MHorizontalLayoutGroup::SetLayout(int axis) {
    // Placement comes from the fitters' callback in this mode.
    if (IsChildSizeFitter) return;
    HorizontalOrVerticalLayoutGroup::SetLayout(axis);
}

void MHorizontalLayoutGroup::OnFittingAlongAxisFinish(pk::RectTransform& /*rTransform*/, int axis) {
    const bool expandWidth = ChildForceExpandWidth(), expandHeight = ChildForceExpandHeight();
    // Expansion is off only while the children are placed and measured; the saved settings go back
    // right after.
    SetChildForceExpand(false, false);
    SetChildrenAlongAxis(axis);
    CalculateAlongAxis(axis);
    SetChildForceExpand(expandWidth, expandHeight);
    const pk::Padding padding = GetPadding();
    pk::RectTransform& rect = Rect();
    // Only the width follows the children; the height is kept.
    rect.SetSizeDelta({PreferredSize(0) + padding.left + padding.right, rect.SizeDelta().y});
}
