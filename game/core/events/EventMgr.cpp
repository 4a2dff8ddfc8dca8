#include "game/core/events/EventMgr.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <unordered_map>
#include <vector>

namespace {
template <class Groups>
bool Empty(const Groups& groups) {
    return std::ranges::all_of(groups, [](const auto& list) { return list.empty(); });
}

// A key looked up with the hash its emitter already holds.
struct HashedKey {
    std::string_view text;
    std::size_t hash;
    friend bool operator==(const HashedKey& a, const std::string& b) { return a.text == b; }
    friend bool operator==(const std::string& a, const HashedKey& b) { return a == b.text; }
};
struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept { return EventMgr::HashOf(key); }
    std::size_t operator()(const HashedKey& key) const noexcept { return key.hash; }
};
} // namespace

struct EventMgr::Table {
    std::unordered_map<std::string, Groups, KeyHash, std::equal_to<>> keys;
};

namespace {
EventMgr::Token g_nextToken = 1;

std::map<std::string, std::function<EventValue(std::string_view, const EventValue&)>, std::less<>>& Requests() {
    static std::map<std::string, std::function<EventValue(std::string_view, const EventValue&)>, std::less<>> table;
    return table;
}
} // namespace

// The table is never destroyed: a singleton torn down at exit may still
// unsubscribe from it, whatever the order of static destruction.
EventMgr::Table& EventMgr::Keys() {
    static Table& table = *new Table;
    return table;
}

EventMgr::Token EventMgr::Add(Group group, std::string_view key, HandlerPtr handler, bool unique) {
    auto& keys = Keys().keys;
    auto it = keys.find(key);
    if (it == keys.end()) it = keys.emplace(std::string(key), Groups{}).first;
    std::vector<HandlerPtr>& list = ListOf(it->second, group);
    if (unique && handler->identity) {
        for (const HandlerPtr& existing : list)
            if (existing->identity == handler->identity) return existing->token;
    }
    handler->token = g_nextToken++;
    list.push_back(handler);
    return handler->token;
}

template <class Match>
void EventMgr::RemoveFirst(Group group, const Key& key, Match match) {
    auto& keys = Keys().keys;
    auto it = keys.find(HashedKey{key.Text(), key.Hash()});
    if (it == keys.end()) return;
    auto& list = ListOf(it->second, group);
    auto found = std::find_if(list.begin(), list.end(), match);
    if (found == list.end()) return;
    (*found)->live = false;
    list.erase(found);
    if (Empty(it->second)) keys.erase(it);
}

void EventMgr::RemoveKey(Group group, std::string_view key) {
    auto& keys = Keys().keys;
    auto it = keys.find(key);
    if (it == keys.end()) return;
    auto& list = ListOf(it->second, group);
    for (auto& handler : list) handler->live = false;
    list.clear();
    if (Empty(it->second)) keys.erase(it);
}

void EventMgr::Remove(Group group, std::string_view key, Token token) {
    RemoveFirst(group, Key(key), [token](const HandlerPtr& h) { return h->token == token; });
}

void EventMgr::Remove(Group group, std::string_view key, const Identity& identity) {
    RemoveFirst(group, Key(key), [&identity](const HandlerPtr& h) { return h->identity == identity; });
}

void EventMgr::Off(std::string_view key) { RemoveKey(Group::Normal, key); }
void EventMgr::OffG(std::string_view key) { RemoveKey(Group::Global, key); }

const EventMgr::Groups* EventMgr::Find(std::string_view key, std::size_t hash) {
    auto& keys = Keys().keys;
    auto it = keys.find(HashedKey{key, hash});
    return it == keys.end() ? nullptr : &it->second;
}

void EventMgr::Deliver(const Key& key, const Groups& groups, std::span<const EventValue> values) {
    // Every group walks a copy of its list taken when the emission starts and
    // asks each handler whether it is still registered: removals during the
    // walk take effect at once, additions wait for the next emission (also
    // those to a later group), and a shrinking list cannot shift a handler
    // under the walk. The key's entry itself may go while handlers run, so
    // nothing below reads it.
    Groups snapshot = groups;
    for (const Group group : {Group::Global, Group::Once, Group::Normal}) {
        const std::vector<HandlerPtr>& list = ListOf(snapshot, group);
        for (auto h = list.rbegin(); h != list.rend(); ++h) {
            const HandlerPtr& handler = *h;
            if (!handler->live || handler->arity != values.size()) continue;
            // A one-shot handler is used up before its call, even if it throws.
            if (group == Group::Once) RemoveFirst(Group::Once, key, [&](const HandlerPtr& x) { return x == handler; });
            handler->call(key.Text(), values);
        }
    }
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
    auto& keys = Keys().keys;
    for (auto it = keys.begin(); it != keys.end();) {
        for (Group group : {Group::Normal, Group::Once}) {
            auto& list = ListOf(it->second, group);
            for (auto& handler : list) handler->live = false;
            list.clear();
        }
        it = Empty(it->second) ? keys.erase(it) : std::next(it);
    }
    Requests().clear();
}

std::size_t EventMgr::CountIn(Group group, std::string_view key) {
    auto& keys = Keys().keys;
    auto it = keys.find(key);
    return it == keys.end() ? 0 : ListOf(it->second, group).size();
}

std::size_t EventMgr::Count(std::string_view key) { return CountIn(Group::Normal, key); }
std::size_t EventMgr::CountOnce(std::string_view key) { return CountIn(Group::Once, key); }
std::size_t EventMgr::CountGlobal(std::string_view key) { return CountIn(Group::Global, key); }
