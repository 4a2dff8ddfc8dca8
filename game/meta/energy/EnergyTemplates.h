#pragma once

namespace pk {
class TemplateRegistry;
}

// The energy display ("Energy/UpdateEnergy") and the energy dialog.
namespace EnergyTemplates {
void Register(pk::TemplateRegistry& templates);
}
