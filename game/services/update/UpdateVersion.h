#pragma once

#include "game/services/update/ConfigStaging.h"
#include "game/services/update/VersionInfo.h"
#include "platform/engine/Component.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

// Compares the published manifest of overridable configuration files with the
// one on the device and downloads what changed. Lives in the loading scene.
//
// Downloads go one at a time into the staging folder; the set moves into the
// version folder (the one the tables and texts are read from) only once every
// file of the published manifest has arrived, in this launch or an earlier one.
class UpdateVersion : public pk::Component {
public:
    static constexpr std::string_view VersionFile = "version_manifest.json";

    // Run once when the check finishes; the loading screen sets and clears it.
    std::function<void()> func_finish;
    std::function<void()> func_progress_add;
    std::function<void()> func_progress_del;

    // Starts the check; a second call in the same life does nothing.
    // Virtual so that a start-up test can hold the check's finish in its hand.
    virtual void CheckVersion();

    // Where the manifest and the files are published; empty without a server.
    const std::string& ServerUrl() const { return _serverUrl; }
    const std::filesystem::path& DownloadFolderPath() const { return _downloadFolderPath; }
    const std::filesystem::path& SrcFolderPath() const { return _srcFolderPath; }
    const std::filesystem::path& DestFolderPath() const { return _destFolderPath; }
    bool Finished() const { return _finished; }

    // Compares the published manifest text with the device's and downloads.
    void ComparisonVersion(const std::string& s_msg);

protected:
    void Awake() override;

private:
    struct Answer {
        bool ok = false;
        std::string body;
    };
    using OnAnswer = std::function<void(Answer)>;

    pk::Routine DownloadFiles();
    void OnManifest(Answer answer);
    // Unpacks and moves a complete set; the device's manifest is written either way.
    void FinishDownloads();
    void Finish();
    // A failed answer is logged once, naming the file.
    void Get(const std::string& name, const std::string& url, OnAnswer onAnswer);

    std::string _serverUrl;
    std::filesystem::path _downloadFolderPath;
    std::filesystem::path _srcFolderPath;
    std::filesystem::path _destFolderPath;
    std::unique_ptr<ConfigStaging> _staging;

    VersionInfo _onlineInfo;
    VersionInfo _localInfo;
    std::map<std::string, std::string> _downLoadFiles;

    bool _started = false;
    bool _finished = false;
};
