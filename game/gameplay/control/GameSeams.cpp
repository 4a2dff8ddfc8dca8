#include "game/gameplay/control/GameSeams.h"

#include "platform/engine/Log.h"

#include <set>
#include <string>

void NoteSeamOnce(std::string_view seam, std::string_view line) {
    static std::set<std::string, std::less<>> noted;
    if (!noted.emplace(seam).second) return;
    pk::Log::Info(std::string(line));
}
