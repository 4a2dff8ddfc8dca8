/*
 * Declares the account record: a data model of nine text fields, empty by default, generated from
 * one macro list. The token and loginPlatform rows are marked Permanent and Local where the other
 * seven have Save and Remote.
 */
#pragma once

#include "game/core/data/DataModel.h"

#include <string>
#include <string_view>

namespace UserData {

// clang-format off
#define PK_ACCOUNT_FIELDS(X) \
    X(VALUE, std::string, name,          Name,          "", Save,      Remote, Remote) \
    X(VALUE, std::string, email,         Email,         "", Save,      Remote, Remote) \
    X(VALUE, std::string, photoUrl,      PhotoUrl,      "", Save,      Remote, Remote) \
    X(VALUE, std::string, providerid,    Providerid,    "", Save,      Remote, Remote) \
    X(VALUE, std::string, uid,           Uid,           "", Save,      Remote, Remote) \
    X(VALUE, std::string, userid,        Userid,        "", Save,      Remote, Remote) \
    X(VALUE, std::string, deviceid,      Deviceid,      "", Save,      Remote, Remote) \
    X(VALUE, std::string, token,         Token,         "", Permanent, Local,  Remote) \
    X(VALUE, std::string, loginPlatform, LoginPlatform, "", Permanent, Local,  Remote)
// clang-format on

class BaseAccount : public Tolvane::DataCenter::DataModel {
    // The macro expands the list above, so a new field starts as a new row there, with its columns
    // in the same order.
    PK_DB_MODEL(BaseAccount, PK_ACCOUNT_FIELDS)
};

class Account final : public BaseAccount {
public:
    static constexpr std::string_view ModelName = "Account";
};

} // namespace UserData
