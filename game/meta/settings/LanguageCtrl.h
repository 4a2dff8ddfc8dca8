#pragma once

#include "game/ui/controls/MButton.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/ScrollRect.h"

#include <string>
#include <vector>

// The collapsible language list: every language of the language table, one
// row each, the current one ticked. Closed, it shows the chosen row; open,
// up to showNum rows that scroll. Choosing a row switches the whole game's
// language at once, stores the choice and closes the list.
class LanguageCtrl : public pk::Component {
public:
    // Set by the template. `cell` is the row template's copy in the list,
    // hidden; rows are made from `cellTemplate`.
    pk::Ref<pk::ScrollRect> scroll;
    pk::Ref<pk::SceneObject> content;  // the scroll view's content
    pk::Ref<MButton> cell;
    std::string cellTemplate;
    int showNum = 5;
    pk::Ref<MButton> expandBtn;  // with a child "Icon", the arrow

    float _cellHeight = 0;
    int _selectedIndex = 0;
    std::vector<pk::Ref<pk::SceneObject>> _languageItems;

    bool IsOpen() const;
    void ExpandOrCollapse();

protected:
    void Awake() override;
    void Start() override;

private:
    void OnExpand(MButton& button);
    void OnRow(MButton& button);
    void PlaceContent(float y);
    void SetScrolling(bool on);
    void SetHeight(float height);
    pk::SceneObject* Content() const;
};
