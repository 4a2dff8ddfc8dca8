#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

#include <filesystem>
#include <string>

// Authoring tool for the reward cell layout, not used by the running game:
// group k under tfPropPoint holds the cells of k + 1 entries, placed by hand;
// CreateData writes their positions, in this object's own space, as the
// layout file.
class RewardDialogLocalPointEditor : public pk::Component {
public:
    static constexpr const char* OutputFile = "Json/Other/RewardPropPoint.json";

    // Set by the scene the tool is used in.
    pk::Ref<pk::SceneObject> tfPropPoint;

    // The layout as JSON text: {"1": [[x, y, z]], "2": [...], ...}.
    std::string LayoutJson() const;
    // Writes it to assets / OutputFile; false (logged) when it cannot.
    bool CreateData(const std::filesystem::path& assets) const;
};
