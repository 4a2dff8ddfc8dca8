#include "platform/net/CurlLibrary.h"

#include "platform/engine/SharedLibrary.h"

#include <mutex>

namespace pk {

const CurlLibrary* CurlLibrary::Load(std::string& error) {
    static std::once_flag once;
    static CurlLibrary library;
    static bool loaded = false;
    static std::string failure;
    std::call_once(once, [] {
        auto so = SharedLibrary::Open(PLONKIT_CURL_SONAME, failure);
        if (!so) return;
        CurlLibrary& c = library;
        loaded = so->Resolve(c.GlobalInit, "curl_global_init", failure) && so->Resolve(c.EasyInit, "curl_easy_init", failure) &&
                 so->Resolve(c.EasyCleanup, "curl_easy_cleanup", failure) &&
                 so->Resolve(c.EasySetopt, "curl_easy_setopt", failure) &&
                 so->Resolve(c.EasyGetinfo, "curl_easy_getinfo", failure) &&
                 so->Resolve(c.EasyStrerror, "curl_easy_strerror", failure) &&
                 so->Resolve(c.SlistAppend, "curl_slist_append", failure) &&
                 so->Resolve(c.SlistFreeAll, "curl_slist_free_all", failure) &&
                 so->Resolve(c.MultiInit, "curl_multi_init", failure) &&
                 so->Resolve(c.MultiCleanup, "curl_multi_cleanup", failure) &&
                 so->Resolve(c.MultiAddHandle, "curl_multi_add_handle", failure) &&
                 so->Resolve(c.MultiRemoveHandle, "curl_multi_remove_handle", failure) &&
                 so->Resolve(c.MultiPerform, "curl_multi_perform", failure) &&
                 so->Resolve(c.MultiInfoRead, "curl_multi_info_read", failure) &&
                 so->Resolve(c.MultiPoll, "curl_multi_poll", failure);
        if (loaded && c.GlobalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            failure = "libcurl could not initialise";
            loaded = false;
        }
    });
    if (!loaded) error = failure;
    return loaded ? &library : nullptr;
}

} // namespace pk
