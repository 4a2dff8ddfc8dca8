#pragma once

#include "game/meta/skins/SkinItemInBoard.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/ScrollRect.h"

#include <string>
#include <vector>

// The list's settings: the row template, and where rows live.
struct SkinListPwp {
    std::string skinItemRoot = "Skins/SkinItemRootInBoard";
    pk::Ref<pk::ScrollRect> scrollRect;
    pk::Ref<pk::SceneObject> viewport;
    pk::Ref<pk::SceneObject> content;
};

// One row view and the row it shows.
struct SkinIvh {
    pk::Ref<SkinItemRootInBoard> Item;
    int _info = -1;

    // The size the list gives the row: its template's height.
    float Size() const;
};

// The skin board's scroll list: it makes only the row views that can be
// seen at once (plus one), and as the list scrolls hands each view the row
// that now stands where it is.
class SkinScrollView : public pk::Component {
public:
    // Set by the template.
    SkinListPwp Parameters;

    // Starts the list with count rows and shows the first ones.
    void ResetItems(int count);
    // The same, unless count is 0.
    void RefreshItems(int count);

    int Count() const { return _count; }
    const std::vector<SkinIvh>& Holders() const { return _holders; }
    // The row view showing a row; none when it is not in view.
    SkinItemRootInBoard* ViewOf(int row) const;

protected:
    void LateUpdate() override;

private:
    float RowHeight() const;
    void Fill();

    int _count = 0;
    std::vector<SkinIvh> _holders;
};
