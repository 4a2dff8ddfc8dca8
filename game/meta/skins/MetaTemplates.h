#pragma once

namespace pk {
class TemplateRegistry;
}

// The templates of the skin board, the skin-won dialog and the reward dialog.
namespace MetaTemplates {
void Register(pk::TemplateRegistry& templates);
}
