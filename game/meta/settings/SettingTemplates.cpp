/*
 * Builds the settings dialog and its language row in code and registers both as templates.
 * BuildDialog lays out the panel from top to bottom with the small helpers, then hands the buttons
 * and texts to the components that react to them, which hold the behaviour. BuildCell serves
 * twice, as the registered row template and for the copy placed inside the list, so both look the
 * same. Positions are relative to the parent's centre unless anchors say otherwise, and kCell ties
 * the row size to the closed list's window.
 */
#include "game/meta/settings/SettingTemplates.h"

#include "game/core/components/DataBase.h"
#include "game/meta/settings/LanguageCtrl.h"
#include "game/meta/settings/SettingControlSwitchView.h"
#include "game/meta/settings/SettingView.h"
#include "game/ui/controls/InteractableSetImage.h"
#include "game/ui/frame/DialogParts.h"
#include "game/ui/frame/DialogShow.h"
#include "platform/engine/TemplateRegistry.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Toggle.h"

#include <string>

namespace SettingTemplates {
namespace {

using DialogParts::Element;
using DialogParts::Label;

// The size of one language row, and also of the list's window and content while closed; changing
// it moves the window's top edge as well.
constexpr pk::Vector2 kCell{230, 72};
constexpr pk::Color kMuted{0.45f, 0.42f, 0.6f, 1};

// The shared look of captions: left-aligned, bold, ink-coloured. The box is still placed by its
// centre, so the text starts at at.x - size.x / 2; for -40 and 260 that is -170.
MText& LeftLabel(pk::SceneObject& parent, const char* name, pk::Vector2 at, pk::Vector2 size, float font,
                 std::string_view key) {
    MText& label = Label(parent, name, at, size, font, key);
    label.SetAlignment(pk::TextAnchor::MiddleLeft);
    label.SetColor(DialogParts::Ink);
    label.SetBold(true);
    return label;
}

// A row with an icon, a caption and an on/off switch at its right end.
MButton& SwitchRow(pk::SceneObject& panel, const char* name, float y, const char* icon, std::string_view key) {
    pk::SceneObject& row = DialogParts::Sliced(panel, name, "Sprites/Panels/slot", {24, 24, 24, 24}, {0, y}, {560, 96}).Owner();
    DialogParts::Icon(row, "Icon", icon, {-226, 0}, {64, 64});
    LeftLabel(row, "Text", {-40, 2}, {260, 64}, 36, key);
    pk::SceneObject& knob = Element(row, "Switch", {196, 0}, {132, 66});
    // Starts with the "on" picture, as a switch is on while its button is interactable; the
    // component below holds the picture for the other state.
    pk::Image& image = knob.AddComponent<pk::Image>("Sprites/Settings/switch_on");
    auto& off = knob.AddComponent<InteractableSetImage>();
    off.image = pk::Ref<pk::Image>(image);
    off.sprite = "Sprites/Settings/switch_off";
    MButton& button = knob.AddComponent<MButton>();
    return button;
}

// A text link. The two in the dialog sit at x -150 and 150 and are 296 wide, so 4 units remain
// between them; a wider box would make their touch areas overlap.
MButton& LinkButton(pk::SceneObject& panel, const char* name, pk::Vector2 at, std::string_view key) {
    pk::SceneObject& o = Element(panel, name, at, {296, 56});
    // Fully transparent, there to take touches over the whole box and not just on the letters.
    o.AddComponent<pk::Image>(std::string(), pk::Color{1, 1, 1, 0});
    MText& text = Label(o, "Text", {0, 4}, {296, 48}, 24, key);
    text.SetColor(pk::Color{0.2f, 0.42f, 0.85f, 1});
    text.SetBold(true);
    text.SetUnderline(true);
    return o.AddComponent<MButton>();
}

// Makes one language row on the given object; LanguageList relies on its adding an MButton.
void BuildCell(pk::SceneObject& top) {
    pk::RectTransform::Of(top).SetSizeDelta(kCell);
    auto& rect = pk::RectTransform::Of(top);
    // Anchor and pivot at the top edge make y count down from the top of the content: a row at y
    // -72 lies directly under one at 0.
    rect.SetAnchors({0.5f, 1}, {0.5f, 1});
    rect.SetPivot({0.5f, 1});
    // The plate is 8 narrower and 6 lower than the row, so stacked rows show a gap of 6 while
    // their touch areas still meet. It ignores touches, which the transparent image on the row
    // takes.
    DialogParts::Sliced(top, "Back", "Sprites/Settings/lang_row", {20, 20, 20, 20}, {0, 0}, {kCell.x - 8, kCell.y - 6})
        .SetRaycastTarget(false);
    top.AddComponent<pk::Image>(std::string(), pk::Color{1, 1, 1, 0});
    LeftLabel(top, "Value", {-22, 2}, {160, 60}, 28, {});
    pk::SceneObject& toggle = Element(top, "Toggle", {84, 0}, {42, 42});
    pk::Image& tick = toggle.AddComponent<pk::Image>("Sprites/Settings/check");
    tick.SetRaycastTarget(false);
    auto& t = toggle.AddComponent<pk::Toggle>();
    t.SetGraphic(&tick);
    // The toggle merely shows the tick: it cannot be pressed itself, so choosing a language goes
    // through the row's MButton.
    t.SetInteractable(false);
    // Rows start unticked, without a change event going out.
    t.SetIsOnWithoutNotify(false);
    top.AddComponent<DataBase>();
    top.AddComponent<MButton>().mPenetrate = true;
}

// Builds the block with its caption, the scrolling window and the arrow button. Across the block
// the window spans x -5 to 225, and the arrow button 225 to 279, so a wider kCell would run under
// the button.
void LanguageList(pk::SceneObject& panel, float y) {
    pk::SceneObject& block = Element(panel, "Language", {0, y}, {560, 96});
    DialogParts::Sliced(block, "Plate", "Sprites/Panels/slot", {24, 24, 24, 24}, {0, 0}, {560, 96}).SetRaycastTarget(false);
    DialogParts::Icon(block, "Icon", "Sprites/Settings/language", {-226, 0}, {64, 64});
    LeftLabel(block, "Text", {-96, 2}, {180, 64}, 30, "SettingLanguage");

    pk::SceneObject& viewport = Element(block, "Scroll", {110, kCell.y / 2}, kCell);
    auto& viewRect = pk::RectTransform::Of(viewport);
    // With the pivot on the top edge, the window grows downwards when its height changes. Its top
    // stays 36 above the block's centre: closed it spans 36 to -36, and with five rows of 72 it
    // reaches -324.
    viewRect.SetPivot({0.5f, 1});
    viewRect.SetAnchoredPosition({110, kCell.y / 2});
    // Takes the drags that start between rows.
    viewport.AddComponent<pk::Image>("Sprites/Settings/lang_list").Sliced({20, 20, 20, 20});
    // Cuts off the rows that lie outside the window.
    viewport.AddComponent<pk::RectMask>();
    // One row tall to begin with and pinned to the window's top, so a scroll position of 0 shows
    // the first row.
    pk::SceneObject& content = Element(viewport, "Content", {0, 0}, {kCell.x, kCell.y});
    auto& contentRect = pk::RectTransform::Of(content);
    contentRect.SetAnchors({0.5f, 1}, {0.5f, 1});
    contentRect.SetPivot({0.5f, 1});
    contentRect.SetAnchoredPosition({0, 0});
    // Rows are ticked by the list itself, never the first by default.
    content.AddComponent<pk::ToggleGroup>().SetAllowSwitchOff(true);
    auto& scroll = viewport.AddComponent<pk::ScrollRect>();
    scroll.SetHorizontal(false);
    scroll.SetContent(&content);
    scroll.SetViewport(&viewport);

    pk::SceneObject& cellCopy = Element(content, "Cell", {0, 0}, kCell);
    // Called directly rather than through the template registry, so the copy does not depend on
    // the row template being registered already.
    BuildCell(cellCopy);

    pk::SceneObject& expand = Element(block, "ExpandBtn", {252, 0}, {54, 54});
    expand.AddComponent<pk::Image>("Sprites/Settings/expand");
    DialogParts::Icon(expand, "Icon", "Sprites/Settings/arrow", {0, 0}, {32, 32});
    expand.AddComponent<DataBase>();
    MButton& expandButton = expand.AddComponent<MButton>();

    auto& list = block.AddComponent<LanguageCtrl>();
    list.scroll = pk::Ref<pk::ScrollRect>(scroll);
    list.content = pk::Ref<pk::SceneObject>(content);
    // The dereference relies on BuildCell having added the button just above.
    list.cell = pk::Ref<MButton>(*cellCopy.GetComponent<MButton>());
    // The list makes its rows from this path, so Register has to provide it along with the dialog.
    list.cellTemplate = std::string(LanguageCellPath);
    list.expandBtn = pk::Ref<MButton>(expandButton);
}

// Builds the whole dialog. The switch rows sit 110 apart at y 320, 210 and 100, and the language
// block continues at -10; with a height of 96, that leaves 14 between neighbours.
void BuildDialog(pk::SceneObject& top) {
    DialogParts::FullScreen(top);
    pk::SceneObject& panel = DialogParts::Panel(top, {0, 0}, {640, 1000});
    DialogParts::Band(panel, "Title", {0, 450}, {460, 104}, "SettingTitle");
    MButton& closeButton = DialogParts::CloseMarkAt(panel, {282, 462});

    // The switch view lives on the panel, while DialogShow and SettingView share the top object.
    auto& switches = panel.AddComponent<SettingControlSwitchView>();
    switches.musicBtn = pk::Ref<MButton>(SwitchRow(panel, "Music", 320, "Sprites/Settings/music", "SettingMusic"));
    switches.soundBtn = pk::Ref<MButton>(SwitchRow(panel, "Sound", 210, "Sprites/Settings/sound", "SettingSound"));
    switches.vibrateBtn = pk::Ref<MButton>(SwitchRow(panel, "Vibration", 100, "Sprites/Settings/vibrate", "SettingVibration"));

    MButton& terms = LinkButton(panel, "TermsBtn", {-150, -150}, "SettingTerms");
    MButton& privacy = LinkButton(panel, "PrivacyBtn", {150, -150}, "SettingPrivacy");
    MButton& quit = DialogParts::Button(panel, "QuitBtn", {-140, -270}, {256, 100}, "orange", "SettingQuit");
    MButton& clear = DialogParts::Button(panel, "CloseAccountBtn", {140, -270}, {256, 100}, "purple", "SettingClearAccount");
    MText& version = Label(panel, "Version", {0, -400}, {500, 44}, 26, {});
    version.SetColor(kMuted);

    // Last, so the open list lies over the buttons below it.
    LanguageList(panel, -10);

    auto& dialog = top.AddComponent<DialogShow>();
    // The dialog opens itself on start, so whoever instantiates the template need not open it.
    dialog.IsStartOpenSelf = true;
    dialog.root = pk::Ref<pk::SceneObject>(panel);
    // contactUsBtn stays unset, as this layout has no such button.
    auto& view = top.AddComponent<SettingView>();
    view.closeBtn = pk::Ref<MButton>(closeButton);
    view.quitBtn = pk::Ref<MButton>(quit);
    view.btnCloseAccount = pk::Ref<MButton>(clear);
    view.versionTex = pk::Ref<MText>(version);
    view.termsOfUseBtn = pk::Ref<MButton>(terms);
    view.privacyPolicyBtn = pk::Ref<MButton>(privacy);
}

} // namespace

// Registers builders, not finished objects: nothing is laid out until a path is instantiated.
void Register(pk::TemplateRegistry& templates) {
    templates.Register(std::string(SettingView::TemplatePath), BuildDialog);
    templates.Register(std::string(LanguageCellPath), BuildCell);
}

} // namespace SettingTemplates
