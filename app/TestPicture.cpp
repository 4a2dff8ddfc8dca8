/*
 * Builds a test scene in code: a camera, a 720x1280 canvas, two lines of text, a board of cells
 * and a button that opens a dialog. Build makes the camera and canvas, then hands the canvas to
 * the helpers, which place their objects relative to a parent. Afterwards the Spin component turns
 * the saw frame by frame.
 */
#include "app/TestPicture.h"

#include "app/TestButton.h"
#include "game/ui/controls/MButton.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <string>

namespace plonkit {
namespace {
// Turns its object steadily, so a window shows that frames go by.
class Spin : public pk::Component {
public:
    explicit Spin(float degreesPerSecond) : _speed(degreesPerSecond) {}

protected:
    void Update() override {
        pk::Transform& t = GetTransform();
        // Scaling by the frame's time keeps the speed independent of the frame rate: at -180
        // degrees a second, a frame of 1/60 s turns the object by -3 degrees.
        t.SetLocalRotation(t.LocalRotation() + _speed * GetEngine().GetClock().DeltaTime());
    }

private:
    float _speed;
};

// A centred element of a size, at a position from its parent's centre.
pk::SceneObject& Element(pk::Engine& engine, const std::string& name, pk::SceneObject& parent, pk::Vector2 position,
                         pk::Vector2 size) {
    auto& object = engine.CreateObject(name, &parent);
    auto& rect = pk::RectTransform::Of(object);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return object;
}

pk::Text& Label(pk::SceneObject& object, std::string text, float size, pk::Color color) {
    auto& label = object.AddComponent<pk::Text>(std::move(text), size, color);
    label.SetAlignment(pk::TextAnchor::MiddleCenter);
    // Keeps the text from catching taps meant for the button beneath it.
    label.SetRaycastTarget(false);
    return label;
}

// A 3x3 board of coloured cells with arrows, a spinning saw in the middle
// and a bar below: 152-pixel cells 176 pixels apart.
void BuildBoard(pk::Engine& engine, pk::SceneObject& canvas) {
    // 528 is three steps of 176, which leaves 24 pixels between cells and 12 along the board's
    // edges.
    auto& board = Element(engine, "Board", canvas, {0, 0}, {528, 528});
    const pk::Color colours[] = {{0.91f, 0.30f, 0.24f, 1}, {0.95f, 0.77f, 0.06f, 1}, {0.18f, 0.80f, 0.44f, 1},
                                 {0.20f, 0.60f, 0.86f, 1}, {0.36f, 0.40f, 0.48f, 1}, {0.61f, 0.35f, 0.71f, 1},
                                 {0.90f, 0.49f, 0.13f, 1}, {0.10f, 0.74f, 0.61f, 1}, {0.93f, 0.44f, 0.62f, 1}};
    const float turns[] = {0, 90, 180, -90};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            const int i = y * 3 + x;
            // Subtracting from the middle index centres the grid and puts row 0 at the top: cell
            // (0, 0) lands at (-176, 176) and cell (2, 1) at (176, 0).
            auto& cell = Element(engine, "(" + std::to_string(x) + ", " + std::to_string(y) + ")", board,
                                 {(x - 1) * 176.0f, (1 - y) * 176.0f}, {152, 152});
            cell.AddComponent<pk::Image>("Sprites/cell", colours[i]).SetRaycastTarget(false);
            // Index 4 is the centre cell (1, 1), which gets the saw instead of an arrow.
            if (i == 4) {
                auto& saw = Element(engine, "saw", cell, {0, 0}, {128, 128});
                saw.AddComponent<pk::Image>("Sprites/saw", pk::Color{0.85f, 0.87f, 0.90f, 1}).SetRaycastTarget(false);
                saw.AddComponent<Spin>(-180.0f);
                continue;
            }
            auto& arrow = Element(engine, "arrow", cell, {0, 0}, {96, 96});
            // The turns repeat every four cells: cell 5 takes turns[1], 90 degrees, and cell 8
            // takes turns[0], 0 degrees.
            arrow.GetTransform().SetLocalRotation(turns[i % 4]);
            arrow.AddComponent<pk::Image>("Sprites/arrow").SetRaycastTarget(false);
        }
    }
    // The board's lower edge is at -264 and the bar's upper edge at -326, so 62 pixels stay free
    // between them.
    auto& bar = Element(engine, "bar", board, {0, -336}, {528, 20});
    bar.AddComponent<pk::Image>("Sprites/pixel", pk::Color{1, 1, 1, 0.6f}).SetRaycastTarget(false);
}

void BuildButton(pk::Engine& engine, pk::SceneObject& canvas) {
    auto& button = Element(engine, "Button", canvas, {0, TestPicture::kButtonY},
                           {TestPicture::kButtonWidth, TestPicture::kButtonHeight});
    // Raycasts are not switched off here as on the board's images, since this is the image a tap
    // has to hit.
    button.AddComponent<pk::Image>("Sprites/cell", TestPicture::kButtonColor);
    auto& labelObject = engine.CreateObject("Label", &button);
    auto& rect = pk::RectTransform::Of(labelObject);
    // Anchors on the parent's corners with a zero size delta stretch the label over the whole
    // button.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    Label(labelObject, "Tap me", 48, pk::Color::White()).SetBold(true);
    // The button takes its image and label as it wakes, so they come first.
    button.AddComponent<MButton>();
    // Comes after MButton because its Awake throws when the object has none.
    button.AddComponent<TestButton>();
}
} // namespace

void TestPicture::Build(pk::Engine& engine) {
    auto& cameraObject = engine.CreateObject("Main Camera");
    cameraObject.GetTransform().SetLocalPosition({0, 0, -10});
    cameraObject.AddComponent<pk::Camera>().SetBackgroundColor(kBackground);

    auto& canvasObject = engine.CreateObject("Canvas");
    pk::RectTransform::Of(canvasObject);
    canvasObject.AddComponent<pk::Canvas>().SetReferenceResolution({720, 1280});

    // Positions count from the canvas centre, with the top edge at 640: the title spans 445 to 555
    // and the note below it 385 to 435.
    auto& title = Element(engine, "Title", canvasObject, {0, 500}, {680, 110});
    Label(title, "Plonkit", 80, pk::Color::White()).SetBold(true);
    auto& note = Element(engine, "Note", canvasObject, {0, 410}, {680, 50});
    Label(note, "No game scene yet: a test of the platform", 30, pk::Color{0.75f, 0.78f, 0.85f, 1});

    BuildBoard(engine, canvasObject);
    BuildButton(engine, canvasObject);
}

} // namespace plonkit
