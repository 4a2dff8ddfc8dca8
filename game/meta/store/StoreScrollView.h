#pragma once

#include "game/meta/store/StoreInfo.h"
#include "game/meta/store/StoreItemInBoard.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/ScrollRect.h"

#include <string>
#include <vector>

// The list's settings: one row template per kind, and where rows live.
struct StoreListPwp {
    std::string bigItem = "Store/StoreBigItem";
    std::string adItem = "Store/StoreAdItem";
    std::string goldRoot = "Store/StoreGoldRoot";
    std::string propItem = "Store/StorePropItem";
    std::string restoreItem = "Store/StoreRestoreItem";
    pk::Ref<pk::ScrollRect> scrollRect;
    pk::Ref<pk::SceneObject> viewport;
    pk::Ref<pk::SceneObject> content;

    // std::invalid_argument for a kind outside the five.
    const std::string& GetItem(StoreItemType type) const;
};

// One row view: made from its kind's template, it shows rows of that kind only.
struct StoreIvh {
    pk::Ref<StoreItemInBoard> Item;
    StoreInfo _info;
    int _index = -1;  // the row shown; -1 while free

    bool CanPresent(const StoreInfo& info) const { return _info.Type == info.Type; }
};

// The store's scroll list. Rows have their kind's height; only the row views
// in sight exist (plus the ones scrolled out, kept for reuse), and a view
// scrolled out is handed the next row of its own kind that comes into sight.
class StoreScrollView : public pk::Component {
public:
    static constexpr float FallbackHeight = 200;

    // Set by the template.
    StoreListPwp Parameters;

    void RefreshItems(std::vector<StoreInfo> infos);

    const std::vector<StoreInfo>& Infos() const { return _infos; }
    const std::vector<StoreIvh>& Holders() const { return _holders; }
    // The row view showing a row; none when it is not in sight.
    StoreItemInBoard* ViewOf(int row) const;
    // Where a row's top stands below the content's top.
    float RowTop(int row) const;

protected:
    void LateUpdate() override;

private:
    float HeightOf(StoreItemType type);
    float ViewHeight();
    StoreIvh* MakeHolder(StoreItemType type);
    void Fill();

    std::vector<StoreInfo> _infos;
    std::vector<float> _tops;  // per row, then the total
    std::vector<StoreIvh> _holders;
    struct KnownHeight {
        StoreItemType type;
        float height;
    };
    std::vector<KnownHeight> _heights;
};
