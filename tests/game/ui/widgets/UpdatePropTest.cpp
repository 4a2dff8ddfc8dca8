/*
 * Checks the counter widgets that show how many of a prop the player owns. A change made through
 * Bag is announced on EventMgr under the prop's own key, and the widget listening there runs its
 * label from the old count to the new one while Frame and Run move time on. The fixture registers
 * one template for hammers and one for money, and Make places a copy under the canvas. Events,
 * player records and the click hook are shared between tests, so the fixture clears them.
 */
#include "tests/game/ui/controls/ControlsFixture.h"
#include "tests/game/ForgetRecords.h"

#include "game/core/data/DataManager.h"
#include "game/core/events/EventMgr.h"
#include "game/player/DB.h"
#include "game/ui/widgets/UpdateMoney.h"
#include "game/ui/widgets/UpdateProp.h"
#include "platform/engine/TemplateRegistry.h"

#include <string>
#include <vector>

namespace {

using MainRoot::Commons::Scripts::UpdateMoney;
using MainRoot::Commons::Scripts::UpdateProp;
using UserData::Bag;

// A counter as a template builds it: the number label and a 100x100 add
// button to its right, wired before the widget wakes.
template <class Widget>
void BuildCounter(pk::SceneObject& top, PropID type) {
    pk::RectTransform::Of(top).SetSizeDelta({300, 100});
    pk::SceneObject& number = top.GetEngine().CreateObject("Number", &top);
    pk::RectTransform::Of(number).SetSizeDelta({200, 100});
    auto& text = number.AddComponent<MText>(std::string("placeholder"), 30.0f);
    // Keeps the label from taking taps.
    text.SetRaycastTarget(false);
    pk::SceneObject& add = top.GetEngine().CreateObject("Add", &top);
    auto& addRect = pk::RectTransform::Of(add);
    addRect.SetSizeDelta({100, 100});
    // Puts the button beside the number: taps at (200, 0) in the tests land on it, and taps at (0,
    // 0) on the number.
    addRect.SetAnchoredPosition({200, 0});
    add.AddComponent<pk::Image>();
    auto& button = add.AddComponent<MButton>();

    auto& widget = top.AddComponent<Widget>();
    widget.propType = type;
    widget.numberTex = pk::Ref<MText>(text);
    widget.addButton = pk::Ref<MButton>(button);
}

class UpdatePropTest : public ControlsFixture {
protected:
    UpdatePropTest() {
        EventMgr::Clear();
        DB::Init(manager);
        // Read only after DB::Init, which is given the manager owned by this fixture.
        bag = DB::Bag;
        engine.Templates().Register("Test/HammerCounter", [](pk::SceneObject& top) {
            BuildCounter<UpdateProp>(top, PropID::Hammer);
        });
        engine.Templates().Register("Test/MoneyCounter", [](pk::SceneObject& top) {
            BuildCounter<UpdateMoney>(top, PropID::Money);
        });
    }
    ~UpdatePropTest() override {
        // A test's hook refers to that test's local variables, so it must not stay installed.
        UpdateMoney::SetHomeButtonClick(nullptr);
        EventMgr::Clear();
        ForgetRecords();
    }

    // The component is dereferenced without a check, so the path has to name a template that
    // carries Widget.
    template <class Widget>
    Widget& Make(std::string_view path) {
        pk::SceneObject* copy = engine.Instantiate(path, &canvas.Owner());
        return *copy->GetComponent<Widget>();
    }
    static std::string Shown(const UpdateProp& widget) { return widget.numberTex->GetText(); }
    // std::stoi throws on an empty label, so call this only after the first frame has filled it
    // in.
    static int ShownNumber(const UpdateProp& widget) { return std::stoi(Shown(widget)); }

    Tolvane::DataCenter::DataManager manager;
    Bag* bag = nullptr;
    pk::Canvas& canvas = MakeCanvas();
};

TEST_F(UpdatePropTest, wakes_empty_and_shows_the_count_when_it_starts) {
    auto& counter = Make<UpdateProp>("Test/HammerCounter");
    EXPECT_EQ(Shown(counter), "");
    Frame();
    EXPECT_EQ(Shown(counter), "3");
}

TEST_F(UpdatePropTest, counts_from_the_announced_old_count_to_the_new_one) {
    auto& counter = Make<UpdateProp>("Test/HammerCounter");
    Frame();
    bag->Modify(PropID::Hammer, 100, "Test");
    Run(0.1);
    // The count goes from 3 to 3 + 100 = 103. After 0.1 seconds it must lie strictly between the
    // two, and after 0.25 it must have arrived.
    const int midway = ShownNumber(counter);
    EXPECT_GT(midway, 3);
    EXPECT_LT(midway, 103);
    Run(0.15);
    EXPECT_EQ(Shown(counter), "103");
}

// A second announcement replaces a running count: the old counter must not
// overwrite the newer number once it is shown.
TEST_F(UpdatePropTest, a_new_announcement_stops_the_running_count) {
    auto& counter = Make<UpdateProp>("Test/HammerCounter");
    Frame();
    bag->Modify(PropID::Hammer, 100, "");
    Run(0.1);
    bag->ModifyShow(PropID::Hammer, 7, 0);
    EXPECT_EQ(Shown(counter), "7") << "equal counts show at once";
    // Long enough for the first count to have reached 103 if it were still running.
    Run(0.3);
    EXPECT_EQ(Shown(counter), "7");
}

TEST_F(UpdatePropTest, follows_only_its_own_prop) {
    auto& counter = Make<UpdateProp>("Test/HammerCounter");
    Frame();
    // The bag changes for two other props, whose announcements must leave the hammer label at 3.
    bag->Modify(PropID::Back, -2, "Game");
    bag->Modify(PropID::Money, 40, "");
    Run(0.3);
    EXPECT_EQ(Shown(counter), "3");
}

TEST_F(UpdatePropTest, destroyed_counter_stops_listening_and_counting) {
    auto& counter = Make<UpdateProp>("Test/HammerCounter");
    Frame();
    const std::string key = Bag::Key_Update(PropID::Hammer);
    ASSERT_EQ(EventMgr::Count(key), 1u);
    bag->Modify(PropID::Hammer, 100, "");
    // Taken while the widget still exists. Destroying the widget leaves its label in place, so the
    // checks below can still read it.
    const pk::Ref<MText> text(counter.numberTex);
    pk::Destroy(counter);
    Frame();
    EXPECT_EQ(EventMgr::Count(key), 0u);
    EXPECT_FALSE(tweens.IsTweening(*text));
    // The count was cut off, so the label holds whatever it last showed. Neither the old count nor
    // a new announcement may change that.
    const std::string left = text->GetText();
    bag->Modify(PropID::Hammer, 1, "");
    Run(0.3);
    EXPECT_EQ(text->GetText(), left) << "a dead widget's label is left alone";
}

TEST_F(UpdatePropTest, add_button_of_gold_reports_a_shop_click_and_other_props_report_nothing) {
    std::vector<std::string> reported;
    UpdateMoney::SetHomeButtonClick([&](std::string_view type) { reported.emplace_back(type); });
    Make<UpdateProp>("Test/HammerCounter");
    Frame();
    Tap(At(200, 0));
    EXPECT_TRUE(reported.empty());

    // Both templates put their button in the same place, so the hammer counter has to go before
    // the money counter is tapped.
    pk::Destroy(*engine.Find("Canvas/HammerCounter"));
    auto& money = Make<UpdateMoney>("Test/MoneyCounter");
    Frame();
    EXPECT_EQ(Shown(money), "0");
    Tap(At(200, 0));
    Tap(At(0, 0));  // the number is not a button
    EXPECT_EQ(reported, std::vector<std::string>{"ShopButton"});
}

TEST_F(UpdatePropTest, gold_click_without_an_analytics_hook_does_nothing) {
    Make<UpdateMoney>("Test/MoneyCounter");
    Frame();
    Tap(At(200, 0));
    EXPECT_EQ(Sounds(), std::vector<std::string>{"Audio/button"}) << "the tap reached the button";
}

} // namespace
