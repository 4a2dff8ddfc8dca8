#pragma once

#include "platform/engine/TemplateRegistry.h"


// The gift screens' templates: the home screen's box and buttons, the
// single-product offers (one per pop template), the multi-tier dialog, the
// tip bubble and the reward cell.
namespace GiftTemplates {

void Register(pk::TemplateRegistry& templates);

} // namespace GiftTemplates
