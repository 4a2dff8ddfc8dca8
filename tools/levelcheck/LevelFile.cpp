#include "tools/levelcheck/LevelFile.h"

#include "game/gameplay/model/ReadLevelData.h"
#include "platform/storage/Resources.h"

namespace levelcheck {

using namespace Ornix::GamePlay;

LevelData LevelFile::Parse(const std::string& text, const std::string& name) {
    LevelData data;
    try {
        data = ReadLevelData::Parse(text, name);
    } catch (const std::exception& e) {
        throw LevelFileError(e.what());
    }
    if (auto fault = ReadLevelData::Validate(data)) throw LevelFileError(name + ": " + *fault);
    return data;
}

LevelData LevelFile::Load(const std::filesystem::path& file) {
    auto text = pk::ReadFileText(file);
    if (!text) throw LevelFileError(file.string() + ": cannot be read");
    return Parse(*text, file.string());
}

} // namespace levelcheck
