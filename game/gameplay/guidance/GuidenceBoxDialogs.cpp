/*
 * Registers the four guidance boxes, which share one layout and differ in their texts, picture and
 * dialog class. RegisterGuidanceTemplates goes through a table of contents and stores one builder
 * for each path; the builder runs later, when a box is instantiated.
 */
#include "game/gameplay/guidance/GuidenceBoxDialogs.h"

#include "game/gameplay/guidance/GuidanceBoxes.h"
#include "game/ui/frame/DialogParts.h"
#include "platform/engine/TemplateRegistry.h"
#include "platform/ui/Image.h"

#include <string>

namespace {

// Holds views and pointers to constant text, so copies kept in the registered builders stay valid.
struct BoxContent {
    std::string_view path;
    const char* titleKey;
    const char* textKey;
    const char* picture;  // sprite drawn above the text
    // Picks the dialog class: WheelGuidenceBox when true, StrangeGuidenceBox otherwise.
    bool wheel;
};

constexpr pk::Vector2 PanelSize{600, 760};

// Box must offer a root Ref and OnTouchCloseBtn, which Build uses on whichever class it is given.
template <class Box>
void Build(pk::SceneObject& top, const BoxContent& content) {
    using namespace DialogParts;
    FullScreen(top);
    pk::SceneObject& panel = DialogParts::Panel(top, {0, 0}, PanelSize);
    DialogParts::TitleBand(panel, PanelSize, content.titleKey);
    DialogParts::Sliced(panel, "PictureSlot", "Sprites/Panels/slot", {30, 30, 30, 30}, {0, 75}, {516, 330})
        .SetRaycastTarget(false);
    pk::SceneObject& picture = Element(panel, "Picture", {0, 75}, {462, 330});
    picture.AddComponent<pk::Image>(content.picture).SetRaycastTarget(false);
    MText& text = Label(panel, "Content", {0, -160}, {540, 150}, 28, content.textKey);
    text.SetColor(DialogParts::Ink);
    MButton& ok = DialogParts::Button(panel, "OkBtn", {0, -295}, {280, 96}, DialogParts::Confirm, "GuideOk");

    auto& box = top.AddComponent<Box>();
    box.root = pk::Ref<pk::SceneObject>(panel);
    const pk::Ref<Box> self(box);
    // The OK button takes the same road as the box's close button handler.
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
        // The content is captured by value because the table is local and has gone by the time a
        // box is built.
        templates.Register(std::string(content.path), [content](pk::SceneObject& top) {
            if (content.wheel)
                Build<WheelGuidenceBox>(top, content);
            else
                Build<StrangeGuidenceBox>(top, content);
        });
    }
}
