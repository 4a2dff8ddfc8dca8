#include "game/ui/net/ParsingServerData.h"

#include "platform/engine/Log.h"

std::string ParsingServerData::_FailWord() { return "Please check the network\xEF\xBC\x81"; }

void ParsingServerData::Unreadable(const std::string& key) {
    // The reader's message can quote the answer, and answers are never logged.
    pk::Log::Warning("http: the answer to \"" + key + "\" is not its envelope's JSON");
}
