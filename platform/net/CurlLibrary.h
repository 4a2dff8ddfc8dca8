#pragma once

#include <curl/curl.h>

#include <string>

namespace pk {

// The libcurl functions the HTTP client calls, resolved when the first
// request is sent: libcurl links TLS, Kerberos, LDAP and SSH libraries whose
// loading costs every run memory and start-up time, and most runs send nothing.
struct CurlLibrary {
    decltype(&curl_global_init) GlobalInit = nullptr;
    decltype(&curl_easy_init) EasyInit = nullptr;
    decltype(&curl_easy_cleanup) EasyCleanup = nullptr;
    decltype(&curl_easy_setopt) EasySetopt = nullptr;
    decltype(&curl_easy_getinfo) EasyGetinfo = nullptr;
    decltype(&curl_easy_strerror) EasyStrerror = nullptr;
    decltype(&curl_slist_append) SlistAppend = nullptr;
    decltype(&curl_slist_free_all) SlistFreeAll = nullptr;
    decltype(&curl_multi_init) MultiInit = nullptr;
    decltype(&curl_multi_cleanup) MultiCleanup = nullptr;
    decltype(&curl_multi_add_handle) MultiAddHandle = nullptr;
    decltype(&curl_multi_remove_handle) MultiRemoveHandle = nullptr;
    decltype(&curl_multi_perform) MultiPerform = nullptr;
    decltype(&curl_multi_info_read) MultiInfoRead = nullptr;
    decltype(&curl_multi_poll) MultiPoll = nullptr;

    // Loaded and globally initialised once for the process. nullptr, with
    // the reason in error, when the library or one of its functions is
    // missing. Safe to call from any thread.
    static const CurlLibrary* Load(std::string& error);
};

} // namespace pk
