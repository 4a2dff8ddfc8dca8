/*
 * Gathers the template registrations of three dialogs into one call, so that start-up code needs
 * to know only this function.
 */
#include "game/meta/skins/MetaTemplates.h"

#include "game/meta/rewards/RewardUnifyDialog.h"
#include "game/meta/skins/RewardSkinDialog.h"
#include "game/meta/skins/SkinSystemDialog.h"

namespace MetaTemplates {

void Register(pk::TemplateRegistry& templates) {
    RewardUnifyDialog::RegisterTemplates(templates);
    RewardSkinDialog::RegisterTemplate(templates);
    SkinSystemDialog::RegisterTemplates(templates);
}

} // namespace MetaTemplates
