#pragma once

#include <zip.h>

#include <string>

namespace pk {

// The libzip functions extraction calls, resolved with the first archive:
// only a configuration update unpacks one, and libzip brings a cryptography
// library along that every run would otherwise load.
struct ZipLibrary {
    decltype(&zip_open) Open = nullptr;
    decltype(&zip_discard) Discard = nullptr;
    decltype(&zip_error_init_with_code) ErrorInitWithCode = nullptr;
    decltype(&zip_error_strerror) ErrorStrerror = nullptr;
    decltype(&zip_error_fini) ErrorFini = nullptr;
    decltype(&zip_get_num_entries) GetNumEntries = nullptr;
    decltype(&zip_stat_init) StatInit = nullptr;
    decltype(&zip_stat_index) StatIndex = nullptr;
    decltype(&zip_file_get_external_attributes) FileGetExternalAttributes = nullptr;
    decltype(&zip_compression_method_supported) CompressionMethodSupported = nullptr;
    decltype(&zip_fopen_index) FopenIndex = nullptr;
    decltype(&zip_fread) Fread = nullptr;
    decltype(&zip_fclose) Fclose = nullptr;
    decltype(&zip_strerror) Strerror = nullptr;
    decltype(&zip_file_strerror) FileStrerror = nullptr;

    // Loaded once for the process. nullptr, with the reason in error, when
    // the library or one of its functions is missing. Safe from any thread.
    static const ZipLibrary* Load(std::string& error);
};

} // namespace pk
