/*
 * Reads hand-placed cell positions out of the scene tree and writes them as the JSON that
 * RewardDialogBase loads its layout from.
 */
#include "game/meta/rewards/RewardDialogLocalPointEditor.h"

#include "game/core/util/MUtilFile.h"

#include <nlohmann/json.hpp>

std::string RewardDialogLocalPointEditor::LayoutJson() const {
    // The ordered variant keeps keys as inserted, so "10" follows "9" instead of sorting next to
    // "1".
    nlohmann::ordered_json layout = nlohmann::ordered_json::object();
    if (const pk::SceneObject* groups = tfPropPoint.Get()) {
        const pk::Transform& self = Owner().GetTransform();
        for (std::size_t k = 0; k < groups->ChildCount(); ++k) {
            const pk::SceneObject& group = groups->Child(k);
            nlohmann::ordered_json positions = nlohmann::ordered_json::array();
            for (std::size_t i = 0; i < group.ChildCount(); ++i) {
                // Taken relative to this object, so moving the whole tool leaves the numbers
                // unchanged.
                const pk::Vector3 at = self.InverseTransformPoint(group.Child(i).GetTransform().Position());
                positions.push_back({at.x, at.y, at.z});
            }
            layout[std::to_string(k + 1)] = std::move(positions);
        }
    }
    return layout.dump(2) + "\n";
}

bool RewardDialogLocalPointEditor::CreateData(const std::filesystem::path& assets) const {
    return MUtil::File::WriteFile(assets, OutputFile, LayoutJson());
}
