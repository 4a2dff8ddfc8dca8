#pragma once

#include <string_view>

namespace pk {
class TemplateRegistry;
}

// The settings dialog and its language row.
namespace SettingTemplates {

inline constexpr std::string_view LanguageCellPath = "SettingDialog/LanguageCell";

void Register(pk::TemplateRegistry& templates);

} // namespace SettingTemplates
