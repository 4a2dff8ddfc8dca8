#pragma once

#include "game/ui/net/ServerData.h"
#include "game/ui/net/SingleHttp.h"

#include <optional>
#include <string>

// Reads a result as an envelope: a failure gives Code -1 with the fixed
// network message (the answer's text is not looked at), a success the
// answer's JSON, an abort nothing. An answer that is not the envelope's JSON
// is logged and read as a failure.
class ParsingServerData {
public:
    static std::optional<ServerDataRootBase> ParsingData(const ResultInfo& info) { return Parse<ServerDataRootBase>(info); }
    template <class T>
    static std::optional<ServerDataRoot<T>> ParsingData(const ResultInfo& info) {
        return Parse<ServerDataRoot<T>>(info);
    }
    template <class T>
    static std::optional<ServerDataListRoot<T>> ParsingListData(const ResultInfo& info) {
        return Parse<ServerDataListRoot<T>>(info);
    }

    static std::string _FailWord();

private:
    template <class E>
    static std::optional<E> Parse(const ResultInfo& info) {
        std::optional<E> envelope;
        switch (info.State) {
        case RequestState::Aborted: return std::nullopt;
        case RequestState::Success:
            try {
                envelope = pk::ParseJson<E>(std::string(info.Text()), "the answer to \"" + info.Key + "\"");
            } catch (const std::exception&) {
                Unreadable(info.Key);
            }
            break;
        case RequestState::Fail: break;
        }
        if (!envelope) {
            envelope.emplace();
            envelope->Code = -1;
            envelope->Msg = _FailWord();
        }
        envelope->Tag = info.Tag;
        return envelope;
    }
    static void Unreadable(const std::string& key);
};
