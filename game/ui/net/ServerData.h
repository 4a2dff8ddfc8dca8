#pragma once

#include "platform/storage/JsonMap.h"

#include <any>
#include <string>
#include <vector>

// The JSON envelope of a server answer: {"Code": .., "Msg": .., "Data": ..}.
// Tag is not read from the answer: it carries the request's tag.
struct ServerDataRootBase {
    int Code = 0;
    std::string Msg;
    std::any Tag;
};

template <class T>
struct ServerDataRoot : ServerDataRootBase {
    T Data{};
};

template <class T>
struct ServerDataListRoot : ServerDataRootBase {
    std::vector<T> Data;
};

template <>
struct pk::JsonFields<ServerDataRootBase> {
    static void Map(pk::JsonReader& r, ServerDataRootBase& v) {
        r.Field("Code", v.Code);
        r.Field("Msg", v.Msg);
    }
};

template <class T>
struct pk::JsonFields<ServerDataRoot<T>> {
    static void Map(pk::JsonReader& r, ServerDataRoot<T>& v) {
        pk::JsonFields<ServerDataRootBase>::Map(r, v);
        r.Field("Data", v.Data);
    }
};

template <class T>
struct pk::JsonFields<ServerDataListRoot<T>> {
    static void Map(pk::JsonReader& r, ServerDataListRoot<T>& v) {
        pk::JsonFields<ServerDataRootBase>::Map(r, v);
        r.Field("Data", v.Data);
    }
};
