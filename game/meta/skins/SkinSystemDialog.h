#pragma once

#include "game/meta/skins/SkinScrollView.h"
#include "game/ui/controls/MButton.h"
#include "game/ui/frame/DialogBase.h"

#include <string_view>

namespace pk {
class TemplateRegistry;
}

// The skin board: every skin in rows of three. Owned skins can be chosen;
// the choice becomes the current skin when the board is closed with its
// close button, and only then.
class SkinSystemDialog : public DialogBase {
public:
    static constexpr std::string_view TemplatePath = "SkinSystemDialog";
    static constexpr std::string_view RowTemplatePath = "Skins/SkinItemRootInBoard";
    static constexpr int CellsPerRow = 3;

    // On the top layer, listed and opening; none when the template is missing.
    static SkinSystemDialog* Open();

    static void RegisterTemplates(pk::TemplateRegistry& templates);

    // Set by the template.
    pk::Ref<SkinScrollView> _skinScrollView;
    pk::Ref<MButton> _closeButton;

protected:
    void Awake() override;

private:
    void OnCloseButton(MButton& button);
};
