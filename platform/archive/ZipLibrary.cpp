/*
 * Fills a table of libzip function pointers from a shared library opened at run time, so
 * extraction calls libzip without being linked to it. Load passes the library's name and Bind to
 * SharedLibrary::LoadOnce.
 */
#include "platform/archive/ZipLibrary.h"

#include "platform/engine/SharedLibrary.h"

namespace pk {
namespace {
// The chain stops at the first function that does not resolve, leaving the later pointers null. A
// function added to ZipLibrary must be added here too, or its pointer stays null although Bind
// succeeds.
bool Bind(const SharedLibrary& so, ZipLibrary& z, std::string& error) {
    return so.Resolve(z.Open, "zip_open", error) && so.Resolve(z.Discard, "zip_discard", error) &&
           so.Resolve(z.ErrorInitWithCode, "zip_error_init_with_code", error) &&
           so.Resolve(z.ErrorStrerror, "zip_error_strerror", error) && so.Resolve(z.ErrorFini, "zip_error_fini", error) &&
           so.Resolve(z.GetNumEntries, "zip_get_num_entries", error) && so.Resolve(z.StatInit, "zip_stat_init", error) &&
           so.Resolve(z.StatIndex, "zip_stat_index", error) &&
           so.Resolve(z.FileGetExternalAttributes, "zip_file_get_external_attributes", error) &&
           so.Resolve(z.CompressionMethodSupported, "zip_compression_method_supported", error) &&
           so.Resolve(z.FopenIndex, "zip_fopen_index", error) && so.Resolve(z.Fread, "zip_fread", error) &&
           so.Resolve(z.Fclose, "zip_fclose", error) && so.Resolve(z.Strerror, "zip_strerror", error) &&
           so.Resolve(z.FileStrerror, "zip_file_strerror", error);
}
} // namespace

const ZipLibrary* ZipLibrary::Load(std::string& error) { return SharedLibrary::LoadOnce<ZipLibrary>(PLONKIT_ZIP_SONAME, &Bind, error); }

} // namespace pk
