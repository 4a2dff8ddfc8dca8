/*
 * Checks that InvokeSafe calls a callback only if there is something to call and its bound target
 * still lives, and otherwise returns the empty value of the result type. A Callback may be free,
 * bound to a member function, or a lambda bound to a pk::Ref; std::function is accepted too. Tests
 * end the target's life through the engine, where Destroy takes effect in a later frame.
 */
#include "game/core/util/ActionExtend.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

class Dialog : public pk::Component {
public:
    int closed = 0;
    void Close() { ++closed; }
    int Doubled(int v) const { return v * 2; }
};

class InvokeSafeTest : public ::testing::Test {
protected:
    // Destroys the dialog's object and lets the frame free it.
    void Kill() {
        pk::Destroy(dialog.Owner());
        clock.Advance(0.1);
        engine.Frame();
    }

    pk::ManualClock clock;
    pk::Engine engine{clock};
    // Created through the engine, so it must be declared after it. The reference dangles once a
    // test has destroyed the object and run a frame.
    Dialog& dialog = engine.CreateObject("Dialog").AddComponent<Dialog>();
};

TEST_F(InvokeSafeTest, calls_free_and_live_bound_callbacks) {
    int free = 0;
    ActionExtend::InvokeSafe(Callback<void()>([&] { ++free; }));
    ActionExtend::InvokeSafe(Callback<void()>(&dialog, &Dialog::Close));
    std::string seen;
    ActionExtend::InvokeSafe(Callback<void(std::string, int)>(pk::Ref<Dialog>(dialog),
                                                               [&](std::string s, int n) { seen = s + std::to_string(n); }),
                             "ok", 2);
    EXPECT_EQ(free, 1);
    EXPECT_EQ(dialog.closed, 1);
    EXPECT_EQ(seen, "ok2");
    // The result of a live callback is passed through: 21 doubled is 42.
    EXPECT_EQ(ActionExtend::InvokeSafe(Callback<int(int)>(&dialog, &Dialog::Doubled), 21), 42);
}

TEST_F(InvokeSafeTest, skips_callbacks_whose_target_was_destroyed) {
    int calls = 0;
    const Callback<void()> lambda(pk::Ref<Dialog>(dialog), [&] { ++calls; });
    const Callback<void()> member(&dialog, &Dialog::Close);
    const Callback<int(int)> func(&dialog, &Dialog::Doubled);
    // Bound to the scene object instead of the component, since either kind of handle can serve as
    // the target.
    const Callback<bool()> flag(pk::Ref<pk::SceneObject>(dialog.Owner()), [] { return true; });
    const Callback<void()> free([&] { ++calls; });

    // Destroy is deferred: until the frame frees it, the target still answers.
    pk::Destroy(dialog.Owner());
    ActionExtend::InvokeSafe(lambda);
    EXPECT_EQ(calls, 1);
    clock.Advance(0.1);
    engine.Frame();

    ActionExtend::InvokeSafe(lambda);
    ActionExtend::InvokeSafe(member);  // would run into freed memory
    EXPECT_EQ(calls, 1);
    // A live target would give 42 and the flag true, so 0 and false can only come from the skip.
    EXPECT_EQ(ActionExtend::InvokeSafe(func, 21), 0);
    EXPECT_FALSE(ActionExtend::InvokeSafe(flag));
    // A free callback has no target to lose, so it still runs.
    ActionExtend::InvokeSafe(free);
    EXPECT_EQ(calls, 2);
}

TEST_F(InvokeSafeTest, skips_missing_callbacks_with_the_empty_value) {
    ActionExtend::InvokeSafe(Callback<void()>{});
    ActionExtend::InvokeSafe(Callback<void(int)>(nullptr), 1);
    ActionExtend::InvokeSafe(std::function<void()>{});
    EXPECT_EQ(ActionExtend::InvokeSafe(Callback<int()>{}), 0);
    // The empty value follows the result type: 0 for int, an empty string here, and no value for
    // an optional.
    EXPECT_EQ(ActionExtend::InvokeSafe(Callback<std::string(int, int)>{}, 1, 2), "");
    EXPECT_EQ(ActionExtend::InvokeSafe(std::function<std::optional<int>()>{}), std::nullopt);
    EXPECT_EQ(ActionExtend::InvokeSafe(std::function<int(int)>([](int v) { return v + 1; }), 1), 2);
    // Bound to no object at all: nothing to call into.
    EXPECT_EQ(ActionExtend::InvokeSafe(Callback<int()>(pk::Ref<Dialog>(), [] { return 5; })), 0);
}

TEST_F(InvokeSafeTest, lets_exceptions_of_the_callback_through) {
    const Callback<void()> throws(pk::Ref<Dialog>(dialog), [] { throw std::runtime_error("boom"); });
    EXPECT_THROW(ActionExtend::InvokeSafe(throws), std::runtime_error);
    Kill();
    // The same callback no longer throws because its target is gone and the body is not entered.
    EXPECT_NO_THROW(ActionExtend::InvokeSafe(throws));
}

} // namespace
