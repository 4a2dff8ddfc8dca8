#include "platform/archive/ZipLibrary.h"

#include "platform/engine/SharedLibrary.h"

#include <mutex>

namespace pk {

const ZipLibrary* ZipLibrary::Load(std::string& error) {
    static std::once_flag once;
    static ZipLibrary library;
    static bool loaded = false;
    static std::string failure;
    std::call_once(once, [] {
        auto so = SharedLibrary::Open(PLONKIT_ZIP_SONAME, failure);
        if (!so) return;
        ZipLibrary& z = library;
        loaded = so->Resolve(z.Open, "zip_open", failure) && so->Resolve(z.Discard, "zip_discard", failure) &&
                 so->Resolve(z.ErrorInitWithCode, "zip_error_init_with_code", failure) &&
                 so->Resolve(z.ErrorStrerror, "zip_error_strerror", failure) &&
                 so->Resolve(z.ErrorFini, "zip_error_fini", failure) &&
                 so->Resolve(z.GetNumEntries, "zip_get_num_entries", failure) &&
                 so->Resolve(z.StatInit, "zip_stat_init", failure) && so->Resolve(z.StatIndex, "zip_stat_index", failure) &&
                 so->Resolve(z.FileGetExternalAttributes, "zip_file_get_external_attributes", failure) &&
                 so->Resolve(z.CompressionMethodSupported, "zip_compression_method_supported", failure) &&
                 so->Resolve(z.FopenIndex, "zip_fopen_index", failure) && so->Resolve(z.Fread, "zip_fread", failure) &&
                 so->Resolve(z.Fclose, "zip_fclose", failure) && so->Resolve(z.Strerror, "zip_strerror", failure) &&
                 so->Resolve(z.FileStrerror, "zip_file_strerror", failure);
    });
    if (!loaded) error = failure;
    return loaded ? &library : nullptr;
}

} // namespace pk
