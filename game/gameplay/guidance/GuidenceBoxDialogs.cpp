/*
 * Builds the guidance dialogs from a small table, so the boxes share one layout and differ in
 * title, text, picture and component class. Registration stores one builder per path, and each
 * builder carries its own row of the table.
 */
#include "game/gameplay/guidance/GuidenceBoxDialogs.h"

#include "game/gameplay/dialogs/challenge/ChallengeDialogParts.h"
#include "game/gameplay/guidance/GuidanceBoxes.h"
#include "platform/engine/TemplateRegistry.h"
#include "platform/ui/Image.h"

#include <string>

namespace {

// Holds pointers to text, not copies, so rows must refer to strings that live as long as the
// registered builders, as literals and constants do.
struct BoxContent {
    std::string_view path;
    const char* titleKey;
    const char* textKey;
    const char* picture;  // sprite drawn above the text
    bool wheel;
};

// The panel sprite is drawn at the panel's own size, so its rounded corners
// are never stretched.
constexpr pk::Vector2 PanelSize{600, 760};

// Box is the dialog class placed on the top object; it must have the root and OnTouchCloseBtn that
// the wiring at the end uses.
template <class Box>
void Build(pk::SceneObject& top, const BoxContent& content) {
    using namespace ChallengeDialogParts;
    FullScreen(top);
    pk::SceneObject& panel = Element(top, "Panel", {0, 0}, PanelSize);
    panel.AddComponent<pk::Image>("Sprites/Guide/panel");
    MText& title = Label(panel, "Title", {0, 318}, {520, 70}, 42, content.titleKey);
    title.SetColor(pk::Color{1, 1, 1, 1});
    title.SetBold(true);
    pk::SceneObject& picture = Element(panel, "Picture", {0, 75}, {462, 330});
    picture.AddComponent<pk::Image>(content.picture).SetRaycastTarget(false);
    MText& text = Label(panel, "Content", {0, -160}, {540, 150}, 28, content.textKey);
    text.SetColor(pk::Color{0.22f, 0.2f, 0.3f, 1});
    MButton& ok = Button(panel, "OkBtn", {0, -295}, {280, 90}, pk::Color{0.3f, 0.68f, 0.38f, 1}, "GuideOk");
    // Replaces the sprite on the image the button already has, so Button must have put one on its
    // owner.
    ok.Owner().GetComponent<pk::Image>()->SetSprite("Sprites/Guide/button");
    MText& caption = *ok.Owner().Find("Text")->GetComponent<MText>();
    caption.SetColor(pk::Color{1, 1, 1, 1});
    caption.SetBold(true);

    auto& box = top.AddComponent<Box>();
    box.root = pk::Ref<pk::SceneObject>(panel);
    // The click handler holds a ref to the box and also names it as the delegate's target, rather
    // than keeping a reference to the local variable.
    const pk::Ref<Box> self(box);
    ok.AddClick(MButton::VoidDelegate(self, [self](MButton& button) { self->OnTouchCloseBtn(button); }));
}

} // namespace

void RegisterGuidanceTemplates(pk::TemplateRegistry& templates) {
    using Boxes = Ornix::GamePlay::GuidanceBoxes;
    const BoxContent contents[] = {
        {Boxes::LevelBoxPath, "GuideLevelTitle", "GuideLevelText", "Sprites/Guide/level", false},
        {Boxes::WheelBoxPath, "GuideWheelTitle", "GuideWheelText", "Sprites/Guide/wheel", true},
        {Boxes::ObstacleBoxPath, "GuideObstacleTitle", "GuideObstacleText", "Sprites/Guide/lock", false},
        {Boxes::SawBoxPath, "GuideSawTitle", "GuideSawText", "Sprites/Guide/saw", false},
    };
    for (const BoxContent& content : contents) {
        // Captures the row by value because contents is gone once this function returns, while the
        // builder is kept for later.
        templates.Register(std::string(content.path), [content](pk::SceneObject& top) {
            // The flag picks the component class when the template is built; the level, obstacle
            // and saw boxes share StrangeGuidenceBox.
            if (content.wheel)
                Build<WheelGuidenceBox>(top, content);
            else
                Build<StrangeGuidenceBox>(top, content);
        });
    }
}
