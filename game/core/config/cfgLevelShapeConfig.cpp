/*
 * Loads the board shapes into a map returned to the caller; nothing is cached, so each call reads
 * the file again.
 */
#include "game/core/config/cfgLevelShapeConfig.h"

#include "game/core/config/ConfigFile.h"

std::map<std::int32_t, cfgLevelShape> cfgLevelShapeConfig::Deserialize(std::optional<std::string_view> file) {
    std::map<std::int32_t, cfgLevelShape> shapes;
    ConfigFile::Load(file.value_or(File), [&](const nlohmann::json& j, const std::string& name) {
        shapes = ConfigFile::ReadIntMap<cfgLevelShape>(j, name, "");
    });
    return shapes;
}
