#pragma once

#include "game/ui/controls/MText.h"
#include "game/ui/frame/DialogBase.h"
#include "platform/engine/Ref.h"

#include <string_view>

namespace pk {
class TemplateRegistry;
}

// A short message that closes itself. Create leaves the opening to the
// caller; CreateOnly opens it at once and keeps a single one alive, dropping
// a message that arrives while it shows.
class ToastDialog : public DialogBase {
public:
    static constexpr std::string_view TemplatePath = "ToastDialog";
    static constexpr std::string_view OnlyTemplatePath = "ToastOnlyDialog";

    static ToastDialog* Create(std::string_view msg);
    static void CreateOnly(std::string_view msg);
    static ToastDialog* Only();

    static void RegisterTemplates(pk::TemplateRegistry& templates);

    // Set by the template.
    pk::Ref<MText> ttMsg;

private:
    static ToastDialog* Load(std::string_view path, std::string_view msg);

    static inline pk::Ref<ToastDialog> _toastDialog;
};
