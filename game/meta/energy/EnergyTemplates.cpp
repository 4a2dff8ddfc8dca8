/*
 * Registers the templates of the energy display and the energy dialog with the registry it is
 * given.
 */
#include "game/meta/energy/EnergyTemplates.h"

#include "game/meta/energy/EnergyNotEnoughDialog.h"
#include "game/meta/energy/UpdateEnergy.h"

namespace EnergyTemplates {

void Register(pk::TemplateRegistry& templates) {
    UpdateEnergy::RegisterTemplate(templates);
    EnergyNotEnoughDialog::RegisterTemplate(templates);
}

} // namespace EnergyTemplates
