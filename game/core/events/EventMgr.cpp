#include "game/core/events/EventMgr.h"

#include <algorithm>
#include <map>
#include <vector>

struct EventMgr::Table {
    std::map<std::string, std::vector<HandlerPtr>, std::less<>> lists;
};

namespace {
EventMgr::Token g_nextToken = 1;

std::map<std::string, std::function<EventValue(std::string_view, const EventValue&)>, std::less<>>& Requests() {
    static std::map<std::string, std::function<EventValue(std::string_view, const EventValue&)>, std::less<>> table;
    return table;
}
} // namespace

// The tables are never destroyed: a singleton torn down at exit may still
// unsubscribe from them, whatever the order of static destruction.
EventMgr::Table& EventMgr::Normal() {
    static Table& table = *new Table;
    return table;
}

EventMgr::Table& EventMgr::OnceTable() {
    static Table& table = *new Table;
    return table;
}

EventMgr::Table& EventMgr::Global() {
    static Table& table = *new Table;
    return table;
}

EventMgr::Token EventMgr::Add(Table& table, std::string_view key, HandlerPtr handler, bool unique) {
    auto it = table.lists.find(key);
    if (it == table.lists.end()) it = table.lists.emplace(std::string(key), std::vector<HandlerPtr>{}).first;
    if (unique && handler->identity) {
        for (const HandlerPtr& existing : it->second)
            if (existing->identity == handler->identity) return existing->token;
    }
    handler->token = g_nextToken++;
    it->second.push_back(handler);
    return handler->token;
}

namespace {
template <class Lists, class Match>
void RemoveFirst(Lists& lists, std::string_view key, Match match) {
    auto it = lists.find(key);
    if (it == lists.end()) return;
    auto& list = it->second;
    auto found = std::find_if(list.begin(), list.end(), match);
    if (found == list.end()) return;
    (*found)->live = false;
    list.erase(found);
    if (list.empty()) lists.erase(it);
}

template <class Lists>
void RemoveKey(Lists& lists, std::string_view key) {
    auto it = lists.find(key);
    if (it == lists.end()) return;
    for (auto& handler : it->second) handler->live = false;
    lists.erase(it);
}
} // namespace

void EventMgr::Remove(Table& table, std::string_view key, Token token) {
    RemoveFirst(table.lists, key, [token](const HandlerPtr& h) { return h->token == token; });
}

void EventMgr::Remove(Table& table, std::string_view key, const Identity& identity) {
    RemoveFirst(table.lists, key, [&identity](const HandlerPtr& h) { return h->identity == identity; });
}

void EventMgr::Off(std::string_view key) { RemoveKey(Normal().lists, key); }
void EventMgr::OffG(std::string_view key) { RemoveKey(Global().lists, key); }

void EventMgr::Deliver(std::string_view key, std::span<const EventValue> values) {
    // Each group walks a copy of its list taken when the group starts and asks
    // every handler whether it is still registered: removals during the walk
    // take effect at once, additions wait for the next emission, and a
    // shrinking list cannot shift a handler under the walk.
    const auto group = [&](Table& table, bool consume) {
        auto it = table.lists.find(key);
        if (it == table.lists.end()) return;
        const std::vector<HandlerPtr> snapshot = it->second;
        for (auto h = snapshot.rbegin(); h != snapshot.rend(); ++h) {
            const HandlerPtr& handler = *h;
            if (!handler->live || handler->arity != values.size()) continue;
            // A one-shot handler is used up before its call, even if it throws.
            if (consume) RemoveFirst(table.lists, key, [&](const HandlerPtr& x) { return x == handler; });
            handler->call(key, values);
        }
    };
    group(Global(), false);
    group(OnceTable(), true);
    group(Normal(), false);
}

void EventMgr::AddRequest(std::string_view key, RequestCall call) {
    Requests().try_emplace(std::string(key), std::move(call));
}

std::optional<EventValue> EventMgr::Request(std::string_view key, const EventValue& value) {
    auto it = Requests().find(key);
    if (it == Requests().end()) return std::nullopt;
    const RequestCall call = it->second;  // the handler may Clear the table while it runs
    return call(key, value);
}

void EventMgr::Clear() {
    for (Table* table : {&Normal(), &OnceTable()}) {
        for (auto& [key, list] : table->lists)
            for (auto& handler : list) handler->live = false;
        table->lists.clear();
    }
    Requests().clear();
}

std::size_t EventMgr::Count(std::string_view key) {
    auto it = Normal().lists.find(key);
    return it == Normal().lists.end() ? 0 : it->second.size();
}

std::size_t EventMgr::CountOnce(std::string_view key) {
    auto it = OnceTable().lists.find(key);
    return it == OnceTable().lists.end() ? 0 : it->second.size();
}

std::size_t EventMgr::CountGlobal(std::string_view key) {
    auto it = Global().lists.find(key);
    return it == Global().lists.end() ? 0 : it->second.size();
}
