/*
 * Reads a level file, parses it and checks it against the format, reporting failures of these
 * steps as LevelFileError. Load only fetches the text and leaves the rest to Parse.
 */
#include "tools/levelcheck/LevelFile.h"

#include "game/gameplay/model/ReadLevelData.h"
#include "platform/storage/JsonMap.h"
#include "platform/storage/Resources.h"

namespace levelcheck {

using namespace Ornix::GamePlay;

LevelData LevelFile::Parse(const std::string& text, const std::string& name) {
    LevelData data;
    try {
        data = ReadLevelData::Parse(text, name);
    } catch (const pk::JsonMapError& e) {
        // Passed on as it is; the general handler below puts the name in front.
        throw LevelFileError(e.what());
    } catch (const std::exception& e) {
        throw LevelFileError(name + ": " + e.what());
    }
    // Data can parse and still break the format; Validate then returns the reason, otherwise
    // nothing.
    if (auto fault = ReadLevelData::Validate(data)) throw LevelFileError(name + ": " + *fault);
    return data;
}

LevelData LevelFile::Load(const std::filesystem::path& file) {
    std::string text;
    try {
        text = pk::ReadDataFile(file);
    } catch (const pk::FileReadError& e) {
        throw LevelFileError(e.what());
    }
    return Parse(text, file.string());
}

} // namespace levelcheck
