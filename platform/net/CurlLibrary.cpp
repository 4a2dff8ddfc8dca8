/*
 * Fills the CurlLibrary function table from the shared library at run time and initialises
 * libcurl, so that callers reach curl through the table's pointers.
 */
#include "platform/net/CurlLibrary.h"

#include "platform/engine/SharedLibrary.h"

namespace pk {
namespace {
// Resolves the names in turn and stops at the first one that fails, with the reason in error. A
// table counts as bound only when each name was found.
bool Bind(const SharedLibrary& so, CurlLibrary& c, std::string& error) {
    const bool found =
        so.Resolve(c.GlobalInit, "curl_global_init", error) && so.Resolve(c.EasyInit, "curl_easy_init", error) &&
        so.Resolve(c.EasyCleanup, "curl_easy_cleanup", error) && so.Resolve(c.EasySetopt, "curl_easy_setopt", error) &&
        so.Resolve(c.EasyGetinfo, "curl_easy_getinfo", error) && so.Resolve(c.EasyStrerror, "curl_easy_strerror", error) &&
        so.Resolve(c.SlistAppend, "curl_slist_append", error) && so.Resolve(c.SlistFreeAll, "curl_slist_free_all", error) &&
        so.Resolve(c.MultiInit, "curl_multi_init", error) && so.Resolve(c.MultiCleanup, "curl_multi_cleanup", error) &&
        so.Resolve(c.MultiAddHandle, "curl_multi_add_handle", error) &&
        so.Resolve(c.MultiRemoveHandle, "curl_multi_remove_handle", error) &&
        so.Resolve(c.MultiPerform, "curl_multi_perform", error) && so.Resolve(c.MultiInfoRead, "curl_multi_info_read", error) &&
        so.Resolve(c.MultiPoll, "curl_multi_poll", error);
    // Global initialisation has to come before any other curl call, so it is part of binding; if
    // it fails, the load fails too.
    if (found && c.GlobalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        error = "libcurl could not initialise";
        return false;
    }
    return found;
}
} // namespace

const CurlLibrary* CurlLibrary::Load(std::string& error) { return SharedLibrary::LoadOnce<CurlLibrary>(PLONKIT_CURL_SONAME, &Bind, error); }

} // namespace pk
