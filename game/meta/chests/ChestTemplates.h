#pragma once

namespace pk {
class SceneObject;
class TemplateRegistry;
} // namespace pk

class LevelChestView;

// The chest room, the in-level key slots and the level chest block.
namespace ChestTemplates {

void Register(pk::TemplateRegistry& templates);
// The level chest (chest, bar and progress text) under parent, for the
// victory screen's template.
LevelChestView& BuildLevelChest(pk::SceneObject& parent);

} // namespace ChestTemplates
