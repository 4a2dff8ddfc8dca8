/*
 * Registers the builders that make piece objects in code: arrow skins, trails, bursts, strange
 * cells, wheels, saws, locks and keys. Skins come from rows of the skins file, the trails and most
 * bursts from constant tables, and the rest from one function each. Register stores a builder
 * under each path, and a builder fills the root object it is given when a copy is made. PartsOf
 * answers separately which sprite folder and count colour belong to a skin, from a cached read of
 * the same rows.
 */
#include "game/gameplay/view/PieceTemplates.h"

#include "game/gameplay/guidance/LevelTutorials.h"
#include "game/gameplay/view/ArrowNodeView.h"
#include "game/gameplay/view/ArrowSkinVariants.h"
#include "game/gameplay/view/PieceEffects.h"
#include "game/gameplay/view/PieceParts.h"
#include "game/gameplay/view/PiecePalette.h"
#include "game/gameplay/view/StrangeNodeView.h"
#include "game/gameplay/view/WheelNodeView.h"
#include "game/ui/effects/NumberView.h"
#include "game/ui/effects/ParticleControl.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TemplateRegistry.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/render/SkeletonData.h"
#include "platform/render/TrailRenderer.h"
#include "platform/storage/Resources.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace Ornix::GamePlay {
namespace {

// One row of the skins file. The effect paths start with shared defaults, which stay when a row
// lacks the key or holds something other than a string; an empty string in the file does replace
// them. Path and skeleton have no default and are required.
struct SkinTemplate {
    std::string path;
    std::string variant;
    std::string skeleton;
    std::string hit = "Effects/vfx_hit_eff";
    std::string click = "Effects/vfx_click_eff";
    std::string fragment = "Effects/vfx_fragment_eff";
    std::string pieces;
    std::string countColor;
};

std::vector<SkinTemplate> ReadSkinTemplates() {
    std::vector<SkinTemplate> out;
    const auto text = pk::Resources::LoadText(PieceTemplates::SkinsPath);
    if (!text) {
        pk::Log::Error("piece skins: " + std::string(PieceTemplates::SkinsPath) + " is missing; no skin templates");
        return out;
    }
    // Parsing without exceptions: broken JSON gives a discarded value, which is not an object, so
    // it ends in the same error branch as a file of the wrong shape. Callers get an empty list in
    // either case.
    const nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object() || !j.contains("templates") || !j["templates"].is_array()) {
        pk::Log::Error("piece skins: " + std::string(PieceTemplates::SkinsPath) + ": \"templates\" is not a list");
        return out;
    }
    for (const auto& row : j["templates"]) {
        SkinTemplate t;
        // Copies a key only when it is present as a string. A row that is not an object contains
        // no keys, so it keeps an empty path and is left out below.
        const auto text = [&](const char* key, std::string& field) {
            if (row.contains(key) && row[key].is_string()) field = row[key].get<std::string>();
        };
        text("path", t.path);
        text("variant", t.variant);
        text("skeleton", t.skeleton);
        text("hit", t.hit);
        text("click", t.click);
        text("fragment", t.fragment);
        text("pieces", t.pieces);
        text("countColor", t.countColor);
        // One bad row costs only itself; the rows after it are still read.
        if (t.path.empty() || t.skeleton.empty()) {
            pk::Log::Error("piece skins: a template without \"path\" or \"skeleton\" is left out");
            continue;
        }
        out.push_back(std::move(t));
    }
    return out;
}

// The skins file is read once per assets folder; the parts lookups of every
// piece view share it.
const std::vector<SkinTemplate>& CachedSkinTemplates() {
    static std::string root;
    static std::vector<SkinTemplate> rows;
    // Tells "never read" apart from an assets folder whose path happens to be empty. A failed read
    // counts as read too: its empty list is kept until the folder changes, so the error is not
    // logged again at each lookup.
    static bool read = false;
    const std::string now = pk::Resources::Root().string();
    if (!read || now != root) {
        // Replaces the rows in place, so a pointer or reference into the list must not be kept
        // across a change of folder.
        rows = ReadSkinTemplates();
        root = now;
        read = true;
    }
    return rows;
}

pk::SpriteRenderer& Sprite(pk::SceneObject& parent, const char* name, std::string sprite, pk::Vector2 size, int order,
                           pk::Vector3 at = {}, pk::Color color = pk::Color::White()) {
    // The sprite gets an object of its own under the parent, so position and size are in the
    // parent's local units. Callers reach that object through the renderer's Owner() to hide it or
    // hang children on it.
    pk::SceneObject& object = parent.GetEngine().CreateObject(name, &parent);
    object.GetTransform().SetLocalPosition(at);
    auto& renderer = object.AddComponent<pk::SpriteRenderer>(std::move(sprite), color);
    renderer.SetSize(size);
    renderer.SetSortingOrder(order);
    return renderer;
}

// A sprite drawn in the current skin's version of a part, re-drawn when the
// skin changes.
pk::SpriteRenderer& PartSprite(pk::SceneObject& parent, const char* name, const char* part, pk::Vector2 size, int order,
                               pk::Vector3 at = {}, pk::Color color = pk::Color::White()) {
    // Starts with no sprite path; the SkinPartSprite component added next supplies the sprite for
    // the named part.
    auto& renderer = Sprite(parent, name, "", size, order, at, color);
    renderer.Owner().AddComponent<SkinPartSprite>(part);
    return renderer;
}

// Puts a skin together on an empty root: the skin component with its effect paths, the skeleton,
// the background tile and the hint pulse. The skeleton data is shared between copies, while the
// objects and components are made anew for each.
void BuildSkin(pk::SceneObject& root, const SkinTemplate& t, const std::shared_ptr<const pk::SkeletonData>& data) {
    ArrowSkinBase* skin = AddArrowSkin(root, t.variant);
    if (!skin) {
        pk::Log::Error("piece skins: " + t.path + " names no skin variant \"" + t.variant + "\"; drawn as the base skin");
        // An unknown variant still gives a usable piece, but the base skin has no trail and no
        // move-out animation.
        skin = &root.AddComponent<ArrowSkinBase>();
    }
    skin->_hitEffectTemplate = t.hit;
    skin->_clickEffectTemplate = t.click;
    skin->_fragmentEffectTemplate = t.fragment;
    pk::SceneObject& skeletonObject = root.GetEngine().CreateObject("skeleton", &root);
    auto& skeleton = skeletonObject.AddComponent<pk::SkeletonAnimation>(data);
    skeleton.SetSortingOrder(ArrowSkinBase::BackgroundSortingOrder);
    skin->_skeletonAnimation = pk::Ref<pk::SkeletonAnimation>(skeleton);
    auto& tile = Sprite(root, "tileSprite", "", {0.94f, 0.86f}, ArrowSkinBase::BackgroundSortingOrder);
    PartSprite(tile.Owner(), "arrow", "special_arrow", {0.5f, 0.5f}, ArrowSkinBase::BackgroundSortingOrder);
    // Hides the arrow as well, since it is a child of the tile. Both appear only when the tile is
    // activated for the special look.
    tile.Owner().SetActive(false);
    // Present from the start but disabled, so a new piece stands still until the hint enables it.
    root.AddComponent<TipAnimator>().SetEnabled(false);
}

// --- trails ------------------------------------------------------------------

struct TrailLook {
    // Registered under "TrailRenderer/" plus this name, so it must match the trail names in the
    // TrailStyle of the skin variants.
    const char* name;
    // Must agree with particleAtRoot in the TrailStyle that names this trail: the skin looks for
    // the particle system on the root or on the first child accordingly.
    bool particleAtRoot;
    const char* particle;  // sprite of the trail's particles
    float ribbonAlpha;
    // Seconds the ribbon lasts; the particles live 1.5 to 3 times as long.
    float lifetime;
    float rate;
    float size;
    float speed;
};

// Register's builders refer to these rows instead of copying them, so the table has to live as
// long as the program.
constexpr TrailLook kTrails[] = {
    {"vfx_trail_cube_eff", false, "Sprites/Fx/square", 0.55f, 0.18f, 40, 0.16f, 0.4f},
    {"vfx_trail_lego_eff", false, "Sprites/Fx/stud", 0.5f, 0.2f, 30, 0.2f, 0.3f},
    {"vfx_trail_Acceleration_eff", false, "Sprites/Fx/streak", 0.7f, 0.12f, 60, 0.3f, 0.2f},
    {"vfx_trail_bowAndArrow_eff", false, "Sprites/Fx/spark", 0.6f, 0.16f, 40, 0.14f, 0.6f},
    {"vfx_trail_boxinggloves_eff", true, "Sprites/Fx/star", 0.4f, 0.15f, 30, 0.22f, 0.8f},
    {"vfx_trail_car_eff", true, "Sprites/Fx/smoke", 0.3f, 0.15f, 35, 0.3f, 0.3f},
    {"vfx_trail_car_eff_vertical", true, "Sprites/Fx/smoke", 0.3f, 0.15f, 35, 0.3f, 0.3f},
    {"vfx_trail_rocket_ef", true, "Sprites/Fx/flame", 0.6f, 0.2f, 70, 0.28f, 0.5f},
    {"vfx_trail_grass_eff", true, "Sprites/Fx/leaf", 0.35f, 0.2f, 30, 0.2f, 0.7f},
};

void BuildTrail(pk::SceneObject& root, const TrailLook& look) {
    auto& ribbon = root.AddComponent<pk::TrailRenderer>();
    ribbon.SetTime(look.lifetime);
    ribbon.SetStartWidth(1);
    ribbon.SetEndWidth(1);
    // The ribbon fades from the row's alpha at the piece to fully transparent at its tail.
    ribbon.SetStartColor({1, 1, 1, look.ribbonAlpha});
    ribbon.SetEndColor({1, 1, 1, 0});
    ribbon.SetSprite("Sprites/Fx/trail");
    ribbon.SetSortingOrder(0);
    // Neither the ribbon nor the particles run on creation, so a piece at rest shows no trail.
    ribbon.SetEmitting(false);
    auto& effect = root.AddComponent<TrailEffect>();
    effect._trailRenderer = pk::Ref<pk::TrailRenderer>(ribbon);

    pk::ParticleSettings s;
    s.duration = 1;
    s.loop = true;
    s.playOnAwake = false;
    s.rateOverTime = look.rate;
    // For the cube trail, 0.18 gives lifetimes from 0.27 to 0.54 seconds.
    s.startLifetime = {look.lifetime * 1.5f, look.lifetime * 3};
    s.startSpeed = {look.speed * 0.5f, look.speed};
    s.startSize = {look.size * 0.6f, look.size};
    s.shapeRadius = 0.25f;
    // In world space the particles stay where they were emitted while the piece moves on, which is
    // what leaves a trail behind it.
    s.space = pk::SimulationSpace::World;
    s.sizeOverLifetime = pk::Keyframes<float>({{0, 1}, {1, 0.2f}});
    s.colorOverLifetime = pk::Keyframes<pk::Color>({{0, pk::Color::White()}, {1, pk::Color{1, 1, 1, 0}}});
    s.sprite = look.particle;
    // The holder is the only child made here, and so the first one, where a skin without
    // particleAtRoot expects the system.
    pk::SceneObject& holder = look.particleAtRoot ? root : root.GetEngine().CreateObject("particles", &root);
    holder.AddComponent<pk::ParticleSystem>(s).SetSortingOrder(0);
}

// --- pooled effects ------------------------------------------------------------

struct BurstLook {
    const char* path;
    const char* sprite;
    // Particles in the single burst. A count of 1 also selects the growing look in BuildBurst
    // instead of the falling one.
    int count;
    float size;
    float speed;
    float lifetime;
    float spread;  // degrees around +x; hits fly along their direction
    pk::Color color;
};

// Held by reference in the registered builders, like the trail table.
constexpr BurstLook kBursts[] = {
    {"Effects/vfx_hit_eff", "Sprites/Fx/spark", 8, 0.14f, 3.5f, 0.3f, 100, {1, 1, 1, 0.95f}},
    {"Effects/vfx_click_eff", "Sprites/Fx/ring", 1, 1.1f, 0, 0.25f, 0, {1, 1, 1, 0.7f}},
    {"Effects/vfx_fragment_eff", "Sprites/Fx/square", 16, 0.2f, 4, 0.55f, 360, {1, 1, 1, 1}},
    {"Effects/vfx_block_hit_eff", "Sprites/Fx/spark", 6, 0.12f, 3, 0.25f, 90, {0.85f, 0.9f, 1, 1}},
    {"Effects/vfx_block_fragment_eff", "Sprites/Fx/shard", 12, 0.22f, 3.5f, 0.6f, 360, {0.75f, 0.8f, 0.88f, 1}},
    {"Tile/Special/vfx_rewardmodel_show_eff", "Sprites/Fx/star", 10, 0.22f, 2.5f, 0.6f, 360, {1, 0.88f, 0.35f, 1}},
};

void BuildBurst(pk::SceneObject& root, const BurstLook& look) {
    pk::ParticleSettings s;
    s.duration = look.lifetime;
    s.loop = false;
    // Compares the text, not the pointers. The special show effect starts by itself on waking; the
    // other bursts wait until they are played.
    s.playOnAwake = look.path == std::string_view("Tile/Special/vfx_rewardmodel_show_eff");
    s.rateOverTime = 0;
    // With no steady rate, this burst at time 0 is the only source of particles.
    s.bursts = {{0, look.count}};
    s.startLifetime = {look.lifetime * 0.6f, look.lifetime};
    s.startSpeed = {look.speed * 0.5f, look.speed};
    s.startSize = {look.size * 0.7f, look.size};
    s.startColor = look.color;
    // Particles fly around +x, in local space, so turning the effect object turns the whole spray.
    // A hit upwards is therefore the same effect turned by 90 degrees.
    s.direction = 0;
    s.spread = look.spread;
    s.space = pk::SimulationSpace::Local;
    // A single particle, such as the click ring, grows from 0.5 to 1.3 times its size and stays in
    // place. Larger bursts shrink to 0.3 and are pulled down by gravity.
    if (look.count == 1) {
        s.sizeOverLifetime = pk::Keyframes<float>({{0, 0.5f}, {1, 1.3f}});
    } else {
        s.gravity = {0, -6, 0};
        s.sizeOverLifetime = pk::Keyframes<float>({{0, 1}, {1, 0.3f}});
    }
    s.colorOverLifetime = pk::Keyframes<pk::Color>({{0, pk::Color::White()}, {0.6f, pk::Color::White()}, {1, pk::Color{1, 1, 1, 0}}});
    s.sprite = look.sprite;
    auto& particles = root.AddComponent<pk::ParticleSystem>(s);
    particles.SetSortingOrder(8);
    auto& control = root.AddComponent<ParticleControl>();
    control.SetParticle(&particles);
    control.SetParticleColor(&particles);
    // Slightly more than the longest lifetime, so the effect is not ended while particles are
    // still visible: the hit effect lives up to 0.3 seconds and gets 0.35.
    control.SetDuration(look.lifetime + 0.05f);
}

void BuildSpecialLoop(pk::SceneObject& root) {
    pk::ParticleSettings s;
    s.duration = 1;
    s.loop = true;
    // At 6 a second and lifetimes of 0.6 to 1 second, about five stars show at a time.
    s.rateOverTime = 6;
    s.startLifetime = {0.6f, 1};
    s.startSpeed = {0.1f, 0.3f};
    s.startSize = {0.1f, 0.2f};
    s.shapeRadius = 0.35f;
    s.startColor = {1, 0.95f, 0.7f, 1};
    // Growing from nothing and shrinking back to nothing keeps the stars from popping in or out,
    // without a colour curve.
    s.sizeOverLifetime = pk::Keyframes<float>({{0, 0}, {0.3f, 1}, {1, 0}});
    s.sprite = "Sprites/Fx/star";
    root.AddComponent<pk::ParticleSystem>(s).SetSortingOrder(3);
}

// --- board pieces --------------------------------------------------------------

void BuildStrange(pk::SceneObject& root) {
    // Builds one cell of a cube group: the body and four outline segments, which are handed to
    // StrangeLines by side.
    auto& lines = root.AddComponent<StrangeLines>();
    lines._background = pk::Ref<pk::SpriteRenderer>(PartSprite(root, "background", "strange_bg", {1.0f, 0.9f}, 1));
    lines._sprites = {"strange_line_1", "strange_line"};
    // Each side's segment lies along the cell's edge.
    auto side = [&](const char* name, pk::Vector3 at, pk::Vector2 size) {
        auto& s = Sprite(root, name, "", size, 4, at);
        // Each segment starts hidden and without a sprite, so a fresh cell has no outline on any
        // side.
        s.Owner().SetActive(false);
        return pk::Ref<pk::SpriteRenderer>(s);
    };
    // The segments are longer than the cell's sides, 1.04 against 1 and 0.95 against 0.9, so those
    // of neighbouring cells overlap and the outline has no gaps.
    lines._upLine = side("upLine", {0, 0.43f, 0}, {1.04f, 0.09f});
    lines._downLine = side("downLine", {0, -0.43f, 0}, {1.04f, 0.09f});
    lines._leftLine = side("leftLine", {-0.48f, 0, 0}, {0.09f, 0.95f});
    lines._rightLine = side("rightLine", {0.48f, 0, 0}, {0.09f, 0.95f});
}

void BuildWheel(pk::SceneObject& root) {
    auto& view = root.AddComponent<WheelView>();
    view._background = pk::Ref<pk::SpriteRenderer>(PartSprite(root, "background", "wheel_base", {0.96f, 0.96f}, WheelView::_backgroundLayer));
    // Only the presence of this holder under the root is needed here; it starts empty.
    pk::SceneObject& lines = root.GetEngine().CreateObject("lines", &root);
    (void)lines;
    auto& button = PartSprite(root, "button", "wheel_button", {0.74f, 0.74f}, WheelView::_buttonLayer, {0, 0.065f, 0});
    view._button = pk::Ref<pk::SpriteRenderer>(button);
    // A child of the button, so it moves and turns along with it.
    view._arrow = pk::Ref<pk::SpriteRenderer>(PartSprite(button.Owner(), "arrow", "wheel_arrow", {0.52f, 0.52f}, WheelView::_arrowLayer));
}

// Over the carried pieces (order 2): the arm shows across the tiles' edges.
void BuildWheelLine(pk::SceneObject& root) { PartSprite(root, "segment", "wheel_line", {0.6f, 1.0f}, 2); }

void BuildSaw(pk::SceneObject& root) {
    PartSprite(root, "tileSprite", "saw_tile", {0.94f, 0.86f}, 1);
    // Shadow and blade share one sorting order, so the order of creation decides: the shadow has
    // to come first to lie under the blade.
    PartSprite(root, "shadow", "saw_shadow", {0.86f, 0.86f}, SawNodeView::BladeSortingOrder, {0.03f, -0.05f, 0});
    // With the rest of the saw, so a lock overlay (a later child) covers the blade.
    PartSprite(root, "icon", "saw_icon", {0.84f, 0.84f}, SawNodeView::BladeSortingOrder);
}

// Builds the padlock overlay and its two digits, and links both to the Block component that shows
// the count.
void BuildBlock(pk::SceneObject& root) {
    auto& block = root.AddComponent<Block>();
    block._fragmentEffectTemplate = "Effects/vfx_block_fragment_eff";
    block._hitEffectTemplate = "Effects/vfx_block_hit_eff";
    block._spriteRenderer = pk::Ref<pk::SpriteRenderer>(PartSprite(root, "lock", "lock", {0.94f, 0.86f}, Block::_layerCount));
    pk::SceneObject& number = root.GetEngine().CreateObject("number", &root);
    // On the padlock's body, drawn in the sprite's upper right corner; two
    // digits fit on it (counts of the shipped levels stay below 100).
    number.GetTransform().SetLocalPosition({0.22f, 0.058f, 0});
    std::vector<pk::Ref<pk::SpriteRenderer>> digits;
    for (const char* name : {"digit0", "digit1"}) {
        // The digits are children of "number", so they move with it, and they are drawn one layer
        // above the padlock. They have no sprite until a count is shown.
        auto& digit = Sprite(number, name, "", {0.2f, 0.2f}, Block::_numberLayerCount);
        digits.emplace_back(digit);
    }
    // Copied here before the list is moved into the NumberView below; the other way round Block
    // would get an empty list.
    block._numbers = digits;
    auto& view = number.AddComponent<NumberView>();
    view.SetRenderers(std::move(digits));
    view.SetPath(Block::DigitPath);
    view.SetUnitWidth(0.065f);
    block._numberView = pk::Ref<NumberView>(view);
}

void BuildKey(pk::SceneObject& root) {
    // The offset to the upper right is on the root itself, so code that sets the key's local
    // position replaces it.
    root.GetTransform().SetLocalPosition({0.3f, 0.27f, 0});
    Sprite(root, "ring", "Sprites/Fx/ring", {0.5f, 0.5f}, 3, {}, {1, 0.9f, 0.5f, 0.8f});
    PartSprite(root, "key", "key", {0.42f, 0.42f}, 4);
}

// The hint stage's tip animation on a skinned arrow is its own animator;
// other views keep the default pulse.
class ArrowTipAnimation final : public IArrowTipAnimation {
public:
    void PlayChangeTipAnimationStage(NodeViewBase& view, bool isOn) override {
        // The cast picks out arrow views at run time, because the interface passes only the base
        // type.
        if (auto* arrow = dynamic_cast<ArrowNodeView*>(&view)) {
            arrow->PlayChangeTipAnimationStage(isOn);
            return;
        }
        // The qualified name calls the default directly; a plain call would come back to this
        // override without end.
        IArrowTipAnimation::PlayChangeTipAnimationStage(view, isOn);
    }
};

// The first registration of a path wins. Calling Register again, or listing a path twice in the
// skins file, leaves the existing builder in place.
template <class F>
void Add(pk::TemplateRegistry& templates, std::string path, F build) {
    if (!templates.Has(path)) templates.Register(std::move(path), std::move(build));
}

} // namespace

// Looks for a row with this path that names its parts, then for the first row that names any, and
// otherwise returns a record with an empty folder and the default count colour.
PieceParts PieceTemplates::PartsOf(std::string_view templatePath) {
    const std::vector<SkinTemplate>& rows = CachedSkinTemplates();
    const SkinTemplate* row = nullptr;
    for (const SkinTemplate& t : rows)
        if (t.path == templatePath && !t.pieces.empty()) row = &t;
    if (!row) {
        for (const SkinTemplate& t : rows)
            if (!t.pieces.empty()) {
                row = &t;
                break;
            }
        // An empty path means there is no current template, so the fallback is taken without a
        // warning.
        if (row && !templatePath.empty())
            pk::Log::Warning("piece skins: " + std::string(templatePath) + " names no parts; drawn with " + row->pieces);
    }
    PieceParts parts;
    if (!row) {
        pk::Log::Error("piece skins: no template names its parts");
        return parts;
    }
    parts.folder = row->pieces;
    // A row without a count colour is not parsed at all and keeps the default of PieceParts.
    if (!row->countColor.empty() && !PiecePalette::ParseHex(row->countColor, parts.countColor))
        pk::Log::Warning("piece skins: " + row->path + ": countColor \"" + row->countColor + "\" is not a colour");
    return parts;
}

std::vector<std::string> PieceTemplates::SkinTemplatePaths() {
    std::vector<std::string> paths;
    // Reads the file afresh instead of using the cache. Paths come in file order, without the rows
    // that were left out and with duplicates kept.
    for (const SkinTemplate& t : ReadSkinTemplates()) paths.push_back(t.path);
    return paths;
}

void PieceTemplates::Register(pk::TemplateRegistry& templates) {
    // Static because it is installed by address and must still exist after this call returns.
    static ArrowTipAnimation tips;
    IArrowTipAnimation::Install(&tips);
    for (const SkinTemplate& t : ReadSkinTemplates()) {
        // Data is read when the first copy is made, then shared.
        auto data = std::make_shared<std::shared_ptr<const pk::SkeletonData>>();
        // The row is copied into the builder, since the list it comes from is gone after the loop.
        // The outer pointer is shared by all copies of the builder, so data loaded through one of
        // them serves the others.
        Add(templates, t.path, [t, data](pk::SceneObject& root) {
            // Loading waits for the first piece, so skins that are never shown cost no skeleton
            // data. A null result is not remembered: the next copy tries again.
            if (!*data) *data = pk::SkeletonData::Load(t.skeleton);
            BuildSkin(root, t, *data);
        });
    }
    for (const TrailLook& look : kTrails)
        Add(templates, std::string("TrailRenderer/") + look.name, [&look](pk::SceneObject& root) { BuildTrail(root, look); });
    // Capturing by reference is sound because the reference leads to the static table's own row,
    // not to a loop copy.
    for (const BurstLook& look : kBursts) Add(templates, look.path, [&look](pk::SceneObject& root) { BuildBurst(root, look); });
    Add(templates, "Tile/Special/vfx_rewardmodel_loop_eff", BuildSpecialLoop);
    Add(templates, std::string(StrangePath), BuildStrange);
    Add(templates, std::string(WheelPath), BuildWheel);
    Add(templates, std::string(WheelLinePath), BuildWheelLine);
    Add(templates, std::string(SawPath), BuildSaw);
    Add(templates, Block::TemplatePath, BuildBlock);
    Add(templates, std::string(KeyPath), BuildKey);
}

} // namespace Ornix::GamePlay
