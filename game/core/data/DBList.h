#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace Tolvane::DataCenter {

// The public face of a list field of a model; Add and Remove with save
// rewrite the whole list (Remove also when it found nothing).
template <class T>
class DBList {
public:
    using List = std::vector<T>;

    DBList() = default;
    DBList(const DBList&) = delete;
    DBList& operator=(const DBList&) = delete;

    void Init(std::function<List&()> funcGet, std::function<void()> funcSave) {
        _funcGet = std::move(funcGet);
        _funcSave = std::move(funcSave);
    }

    void Add(T item, bool save) {
        _funcGet().push_back(std::move(item));
        if (save && _funcSave) _funcSave();
    }
    void Remove(const T& item, bool save) {
        List& list = _funcGet();
        auto it = std::find(list.begin(), list.end(), item);
        if (it != list.end()) list.erase(it);
        if (save && _funcSave) _funcSave();
    }
    bool Contains(const T& item) const {
        const List& list = _funcGet();
        return std::find(list.begin(), list.end(), item) != list.end();
    }

    std::size_t Count() const { return _funcGet().size(); }
    const List& Value() const { return _funcGet(); }

private:
    std::function<List&()> _funcGet;
    std::function<void()> _funcSave;
};

template <class L>
using DBListOf = DBList<typename L::value_type>;

} // namespace Tolvane::DataCenter
