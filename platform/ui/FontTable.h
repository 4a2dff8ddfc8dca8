#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace pk {

// Font names, as texts ask for them ("DejaVuSans"), to font files. A file is
// looked for in the assets' Fonts folder first, then in the search folders;
// the default folder is where Debian's fonts-dejavu-core puts its fonts. An
// unknown name is logged once and gets the default font.
class FontTable {
public:
    static constexpr std::string_view kDefaultFolder = "/usr/share/fonts/truetype/dejavu";
    static constexpr std::string_view kDefaultFont = "DejaVuSans";

    FontTable();  // the DejaVu families, searched in the default folder

    // The table in use by texts.
    static FontTable& Current();

    void Add(std::string name, std::string regularFile, std::string boldFile);
    void SetSearchFolders(std::vector<std::filesystem::path> folders);
    bool Has(std::string_view name) const { return _fonts.find(name) != _fonts.end(); }

    // The font file to draw a name with; the first folder's path when no folder has it.
    const std::string& Resolve(std::string_view name, bool bold);

private:
    struct Files {
        std::string regular;
        std::string bold;
    };
    std::string Locate(const std::string& file) const;

    std::map<std::string, Files, std::less<>> _fonts;
    std::vector<std::filesystem::path> _folders;
    std::map<std::string, std::string, std::less<>> _resolved;  // name + '\n' + bold
    std::map<std::string, bool, std::less<>> _warned;
};

} // namespace pk
