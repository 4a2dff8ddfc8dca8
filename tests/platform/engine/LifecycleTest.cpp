/*
 * Checks when components get their callbacks as they are added, switched, moved or hidden, and how
 * lookups find them. Recorders write to a shared log: adding and activating take effect at once,
 * while Start and the updates need a Frame(). A component hears enable and disable when its
 * effective state changes, which depends on its own flag, its object's flag and those of the
 * objects above.
 */
#include "Recorder.h"

using Lines = std::vector<std::string>;

class LifecycleTest : public EngineFixture {};

TEST_F(LifecycleTest, awake_and_enable_at_once_start_once_before_first_update) {
    AddRecorder(engine.CreateObject("A"), "A");
    EXPECT_EQ(log.Take(), (Lines{"A.Awake", "A.OnEnable"}));
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(log.Take(), (Lines{"A.Start", "A.Update", "A.LateUpdate", "A.Update", "A.LateUpdate", "A.Update",
                                 "A.LateUpdate"}));
}

TEST_F(LifecycleTest, added_during_update_starts_next_frame_added_during_start_starts_now) {
    auto& host = engine.CreateObject("Host");
    auto& a = AddRecorder(host, "A");
    // The Start phase picks up S while it is still running, so S joins this frame's updates. U
    // comes too late for that phase: it wakes and enables at once but gets no update until its
    // Start in the next frame.
    a.actions["Start"] = [&] { AddRecorder(host, "S"); };
    a.actions["Update"] = [&] {
        // The action removes itself so that one U is added and not one per frame.
        a.actions.erase("Update");
        AddRecorder(host, "U");
    };
    log.Take();
    Frame();
    EXPECT_EQ(log.Take(), (Lines{"A.Start", "S.Awake", "S.OnEnable", "S.Start", "A.Update", "U.Awake", "U.OnEnable",
                                 "S.Update", "A.LateUpdate", "S.LateUpdate"}));
    Frame();
    EXPECT_EQ(log.Take(), (Lines{"U.Start", "A.Update", "S.Update", "U.Update", "A.LateUpdate", "S.LateUpdate",
                                 "U.LateUpdate"}));
}

TEST_F(LifecycleTest, disabled_component_waits_for_start_until_enabled) {
    auto& a = AddRecorder(engine.CreateObject("A"), "A");
    // Disabled before its first frame, so Start is held back until the component is enabled again,
    // not lost.
    a.SetEnabled(false);
    Frame();
    EXPECT_EQ(log.Take(), (Lines{"A.Awake", "A.OnEnable", "A.OnDisable"}));
    a.SetEnabled(true);
    Frame();
    // Off and on between frames repeats OnDisable and OnEnable but brings no second Start.
    a.SetEnabled(false);
    a.SetEnabled(true);
    Frame();
    EXPECT_EQ(log.Take(), (Lines{"A.OnEnable", "A.Start", "A.Update", "A.LateUpdate", "A.OnDisable", "A.OnEnable",
                                 "A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, activation_reaches_components_through_the_hierarchy) {
    auto& parent = engine.CreateObject("P");
    auto& child = engine.CreateObject("C", &parent);
    auto& grandchild = engine.CreateObject("G", &child);
    AddRecorder(parent, "P");
    AddRecorder(child, "C");
    AddRecorder(grandchild, "G");
    log.Take();

    struct Step {
        pk::SceneObject* object;
        bool active;
        Lines expected;
    };
    const Step steps[] = {
        {&parent, false, {"P.OnDisable", "C.OnDisable", "G.OnDisable"}},
        {&child, false, {}},  // already inactive in the hierarchy
        {&parent, true, {"P.OnEnable"}},
        {&child, true, {"C.OnEnable", "G.OnEnable"}},
        {&grandchild, false, {"G.OnDisable"}},
        {&parent, false, {"P.OnDisable", "C.OnDisable"}},
        {&grandchild, true, {}},
        {&parent, true, {"P.OnEnable", "C.OnEnable", "G.OnEnable"}},
    };
    // The steps build on each other. Switching off the child under an inactive parent logs nothing
    // but is remembered, so the parent's return enables P alone; C and G follow when the child's
    // own flag is set. In the same way the grandchild's flag, set while hidden, counts once the
    // parent is back.
    for (const auto& s : steps) {
        s.object->SetActive(s.active);
        EXPECT_EQ(log.Take(), s.expected) << s.object->Name() << " -> " << s.active;
    }
    EXPECT_TRUE(grandchild.ActiveInHierarchy());
}

TEST_F(LifecycleTest, inactive_objects_wake_but_neither_enable_nor_update) {
    auto& parent = engine.CreateObject("P");
    parent.SetActive(false);
    // The child's own flag is on; it is the parent that keeps it inactive. Awake comes all the
    // same, while OnEnable and Start wait for the parent.
    auto& child = engine.CreateObject("C", &parent);
    EXPECT_FALSE(child.ActiveInHierarchy());
    auto& c = AddRecorder(child, "C");
    Frame();
    EXPECT_EQ(log.Take(), (Lines{"C.Awake"}));
    EXPECT_FALSE(c.IsActiveAndEnabled());

    parent.SetActive(true);
    Frame();
    EXPECT_EQ(log.Take(), (Lines{"C.OnEnable", "C.Start", "C.Update", "C.LateUpdate"}));
}

TEST_F(LifecycleTest, reparenting_under_an_inactive_parent_disables) {
    auto& hidden = engine.CreateObject("Hidden");
    hidden.SetActive(false);
    auto& object = engine.CreateObject("O");
    AddRecorder(object, "O");
    log.Take();
    // Both moves act at once, with no frame between them. Null makes the object a root again, and
    // as its own flag was never touched it is enabled there.
    object.SetParent(&hidden);
    object.SetParent(nullptr);
    EXPECT_EQ(log.Take(), (Lines{"O.OnDisable", "O.OnEnable"}));
}

TEST_F(LifecycleTest, get_component_finds_by_type_in_self_and_children) {
    struct Marker : pk::Component {};
    auto& root = engine.CreateObject("Root");
    auto& child = engine.CreateObject("Child", &root);
    auto& inactive = engine.CreateObject("Inactive", &root);
    inactive.SetActive(false);
    auto& hiddenMarker = inactive.AddComponent<Marker>();
    auto& rec = AddRecorder(child, "C");
    auto& marker = child.AddComponent<Marker>();

    // GetComponent() looks at the object alone, so the recorder on the child is not found from the
    // root.
    EXPECT_EQ(root.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(child.GetComponent<pk::Component>(), &rec);  // the first in order added
    EXPECT_EQ(rec.GetComponent<Marker>(), &marker);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(), &marker);
    EXPECT_EQ(root.GetComponentsInChildren<Marker>(), (std::vector<Marker*>{&marker}));
    // Children are searched in the order they were created, so Child's marker comes before
    // Inactive's.
    EXPECT_EQ(root.GetComponentsInChildren<Marker>(true), (std::vector<Marker*>{&marker, &hiddenMarker}));
    // The rule about inactive objects covers the starting object itself, not just those below it.
    EXPECT_EQ(inactive.GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(inactive.GetComponentInChildren<Marker>(true), &hiddenMarker);
}

TEST_F(LifecycleTest, get_components_lists_the_objects_own_in_order_added_enabled_or_not) {
    // Unrelated to Component, so a lookup by this type has to go by what each component really is.
    struct Tagged {
        virtual ~Tagged() = default;
    };
    struct Marker : pk::Component {};
    struct TaggedMarker : Marker, Tagged {};
    struct TaggedOther : pk::Component, Tagged {};
    auto& root = engine.CreateObject("Root");
    // The object is inactive, and one marker below is disabled, to show that GetComponents()
    // filters by neither.
    root.SetActive(false);
    auto& first = root.AddComponent<TaggedMarker>();
    AddRecorder(root, "R");
    auto& second = root.AddComponent<Marker>();
    second.SetEnabled(false);
    auto& other = root.AddComponent<TaggedOther>();
    engine.CreateObject("Child", &root).AddComponent<TaggedMarker>();

    EXPECT_EQ(root.GetComponents<Marker>(), (std::vector<Marker*>{&first, &second}));
    // Through an interface that is no component, as handlers and effects are found.
    EXPECT_EQ(root.GetComponents<Tagged>(), (std::vector<Tagged*>{&first, &other}));
    // Four on the root itself: two markers, the recorder and the other tagged one. The child's
    // marker is not counted.
    EXPECT_EQ(root.GetComponents<pk::Component>().size(), 4u);
    // The child has a TaggedMarker, which shares the Tagged base with TaggedOther but is not one.
    EXPECT_TRUE(root.Child(0).GetComponents<TaggedOther>().empty());
}

TEST_F(LifecycleTest, add_component_passes_constructor_arguments) {
    struct Speed : pk::Component {
        explicit Speed(float v) : value(v) {}
        float value;
    };
    // The argument reaches the constructor, and the owner is set by the time AddComponent() has
    // returned.
    auto& s = engine.CreateObject("O").AddComponent<Speed>(2.5f);
    EXPECT_EQ(s.value, 2.5f);
    EXPECT_EQ(&s.Owner(), engine.Find("O"));
}
