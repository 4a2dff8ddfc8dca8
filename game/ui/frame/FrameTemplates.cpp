/*
 * Passes one registry to each dialog class in turn; it has to run before a cover can be made from
 * its template path.
 */
#include "game/ui/frame/FrameTemplates.h"

#include "game/ui/frame/BlackCutDialog.h"
#include "game/ui/frame/TipDialog.h"
#include "game/ui/frame/ToastDialog.h"
#include "game/ui/frame/WaitingDialog.h"

void FrameTemplates::Register(pk::TemplateRegistry& templates) {
    WaitingDialog::RegisterTemplate(templates);
    TipDialog::RegisterTemplate(templates);
    ToastDialog::RegisterTemplates(templates);
    BlackCutDialog::RegisterTemplate(templates);
}
