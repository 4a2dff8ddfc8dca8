/*
 * Checks the stacking of the UI layers through raycasts, and that the roots outlive an engine
 * scene load.
 */
#include "FrameFixture.h"

#include "platform/ui/Canvas.h"

namespace {

class UIRootsTest : public FrameFixture {};

TEST_F(UIRootsTest, layers_draw_and_take_taps_above_the_scenes_in_order) {
    // Scenes may sort their own canvases, but never above a layer.
    pk::SceneObject& sceneCanvas = engine.CreateObject("SceneCanvas", roots.mainRoot);
    auto& canvas = sceneCanvas.AddComponent<pk::Canvas>();
    canvas.SetOverrideSorting(true);
    // One below the lowest layer, the tightest case for a scene that sorts itself.
    canvas.SetSortingOrder(UIRoots::DownOrder - 1);
    // Listed from front to back; switching off each probe once it is hit uncovers the next.
    std::vector<pk::SceneObject*> stack = {&Probe(*roots.superRoot, "super"), &Probe(*roots.topRoot, "top"),
                                           &Probe(*roots.downRoot, "down"), &Probe(sceneCanvas, "scene")};
    Frame();
    for (pk::SceneObject* expected : stack) {
        EXPECT_EQ(events.Raycast(At(0, 0)), expected);
        expected->SetActive(false);
    }
}

TEST_F(UIRootsTest, roots_survive_scene_loads) {
    engine.Scenes().Register("Other", [](pk::Engine&) {});
    // The engine's own scene load, not a SceneMgr switch.
    engine.LoadScene("Other");
    Frame();
    EXPECT_TRUE(UIMgr::TopRoot.Alive());
    EXPECT_TRUE(UIMgr::SuperRoot.Alive());
    EXPECT_NE(engine.Find("Root3D/MainRoot3D"), nullptr);
}

} // namespace
