/*
 * Builds a small tree of reward positions, has the editor tool write it as a layout file, and
 * loads that file through the dialog's own reader, so that writer and reader are held to one
 * format.
 */
#include "tests/game/meta/MetaFixture.h"

#include "game/meta/rewards/RewardDialogLocalPointEditor.h"

#include <fstream>
#include <sstream>

namespace {

using LayoutEditorTest = MetaFixture;

// Two groups: one cell, then two; the tool stands at (100, 0), so the
// positions come out in its own space, and the game reads them back.
TEST_F(LayoutEditorTest, the_tool_writes_the_positions_of_each_group_as_the_layout_file) {
    pk::SceneObject& tool = engine.CreateObject("Editor");
    // The offset would show if world positions were written: the first cell stands at (100, 10) in
    // the world but must come out as (0, 10).
    tool.GetTransform().SetLocalPosition({100, 0, 0});
    pk::SceneObject& groups = engine.CreateObject("Points", &tool);
    pk::SceneObject& one = engine.CreateObject("1", &groups);
    engine.CreateObject("a", &one).GetTransform().SetLocalPosition({0, 10, 0});
    // The group's name becomes the key in the file, and its children give the positions in order.
    pk::SceneObject& two = engine.CreateObject("2", &groups);
    engine.CreateObject("a", &two).GetTransform().SetLocalPosition({-80, 0, 0});
    engine.CreateObject("b", &two).GetTransform().SetLocalPosition({80, 0, 0});
    auto& editor = tool.AddComponent<RewardDialogLocalPointEditor>();
    editor.tfPropPoint = pk::Ref<pk::SceneObject>(groups);

    const std::filesystem::path assets = folder / "assets";
    ASSERT_TRUE(editor.CreateData(assets));
    std::ifstream in(assets / RewardDialogLocalPointEditor::OutputFile);
    std::stringstream text;
    text << in.rdbuf();
    const auto layout = nlohmann::json::parse(text.str());
    EXPECT_EQ(layout, nlohmann::json::parse(R"({"1": [[0, 10, 0]], "2": [[-80, 0, 0], [80, 0, 0]]})"));

    pk::Resources::SetRoot(assets);
    // The layout has to be read again after the root changes, for PositionsFor to answer from the
    // new file.
    RewardDialogBase::ReloadLayout();
    EXPECT_EQ(RewardDialogBase::PositionsFor(2), (RewardDialogBase::Positions{{-80, 0, 0}, {80, 0, 0}}));
    pk::Resources::SetRoot(PLONKIT_ASSETS_DIR);
}

} // namespace
