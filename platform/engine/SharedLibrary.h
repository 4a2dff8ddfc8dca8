#pragma once

#include <mutex>
#include <optional>
#include <string>

namespace pk {

// A shared library opened while the program runs rather than when it starts,
// for libraries (and the many they link) that most runs never call. Once
// opened it stays for the rest of the process: libraries with TLS or codec
// state do not all survive being closed.
class SharedLibrary {
public:
    // The library by its soname; nullopt, with the reason in error, when it
    // cannot be opened.
    static std::optional<SharedLibrary> Open(const std::string& soname, std::string& error);

    // Points function at the library's function of that name; false, with
    // the reason in error, when it has none.
    template <typename F>
    bool Resolve(F& function, const char* name, std::string& error) const {
        function = reinterpret_cast<F>(Symbol(name));
        if (function == nullptr) error = _soname + " has no " + name;
        return function != nullptr;
    }

    // A table of the library's functions, filled by bind once for the
    // process (one table per Table type). nullptr, with the reason in error,
    // when the library cannot be opened or bind fails. Safe from any thread.
    template <typename Table>
    static const Table* LoadOnce(const std::string& soname, bool (*bind)(const SharedLibrary&, Table&, std::string&),
                                 std::string& error) {
        static std::once_flag once;
        static Table table;
        static bool loaded = false;
        static std::string failure;
        std::call_once(once, [&] {
            if (auto so = Open(soname, failure)) loaded = bind(*so, table, failure);
        });
        if (!loaded) error = failure;
        return loaded ? &table : nullptr;
    }

private:
    SharedLibrary(void* handle, std::string soname) : _handle(handle), _soname(std::move(soname)) {}
    void* Symbol(const char* name) const;

    void* _handle;
    std::string _soname;
};

} // namespace pk
