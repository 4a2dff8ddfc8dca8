#pragma once

#include "game/core/events/EventMgr.h"
#include "game/ui/net/ParsingServerData.h"

// Reads a result as ParsingServerData does and, when there is an envelope,
// emits it on the string bus under the result's key as its one value
// (handlers take the envelope type, e.g. const ServerDataRoot<T>&).
class SendServerDataByEvent {
public:
    static std::optional<ServerDataRootBase> SendInfo(const ResultInfo& info) { return Send(info, ParsingServerData::ParsingData(info)); }
    template <class T>
    static std::optional<ServerDataRoot<T>> SendInfo(const ResultInfo& info) {
        return Send(info, ParsingServerData::ParsingData<T>(info));
    }
    template <class T>
    static std::optional<ServerDataListRoot<T>> SendListInfo(const ResultInfo& info) {
        return Send(info, ParsingServerData::ParsingListData<T>(info));
    }

private:
    template <class E>
    static std::optional<E> Send(const ResultInfo& info, std::optional<E> envelope) {
        if (envelope) EventMgr::Emit(info.Key, *envelope);
        return envelope;
    }
};
