#include "game/services/update/UpdateVersion.h"

#include "game/core/util/MUtil.h"
#include "game/core/util/MUtilFile.h"
#include "game/services/update/ConfigServerSetting.h"
#include "game/ui/net/SingleHttp.h"
#include "game/ui/resources/ResMgr.h"
#include "platform/engine/Log.h"

#include <optional>

namespace fs = std::filesystem;

void UpdateVersion::Awake() {
    // The version folder is the one the tables and texts read overrides from;
    // it is named after the app version, which also names the server's folder.
    _destFolderPath = MUtil::File::OverlayFolder();
    if (_destFolderPath.empty()) return;
    const std::string version = _destFolderPath.filename().string();
    _downloadFolderPath = _destFolderPath.parent_path() / "Temp";
    _srcFolderPath = _downloadFolderPath / version;
    _staging = std::make_unique<ConfigStaging>(_downloadFolderPath, _srcFolderPath, _destFolderPath);
    if (const auto host = ConfigServerSetting::StorageHost())
        _serverUrl = ConfigServerSetting::ServerUrl(*host, version);
}

void UpdateVersion::CheckVersion() {
    if (_started) return;
    _started = true;
    if (_serverUrl.empty() || !_staging) {
        Finish();
        return;
    }
    if (!ConfigServerSetting::IsLoopback(_serverUrl) && !MUtil::Helper::IsNetworkReachability()) {
        Finish();
        return;
    }
    // A late answer to a destroyed component falls silent.
    Get(std::string(VersionFile), _serverUrl + std::string(VersionFile), [self = pk::Ref<UpdateVersion>(this)](Answer answer) {
        if (UpdateVersion* alive = self.Get()) alive->OnManifest(std::move(answer));
    });
}

void UpdateVersion::OnManifest(Answer answer) {
    if (!answer.ok) {
        Finish();
        return;
    }
    ComparisonVersion(answer.body);
}

void UpdateVersion::ComparisonVersion(const std::string& s_msg) {
    try {
        _onlineInfo = VersionInfo::Parse(s_msg);
    } catch (const ManifestError& e) {
        // Nothing of a bad manifest is used, and start-up need not wait for the counter.
        pk::Log::Error(std::string("configuration: the published manifest is refused: ") + e.what());
        Finish();
        return;
    }
    _localInfo = {};
    try {
        if (const auto text = ResMgr::LoadText(VersionFile)) _localInfo = VersionInfo::Parse(*text);
    } catch (const std::exception& e) {
        pk::Log::Error(std::string("configuration: the device's manifest is unreadable, taken as empty: ") + e.what());
        _localInfo = {};
    }
    _downLoadFiles = ConfigStaging::Pending(_onlineInfo, ConfigStaging::Effective(_localInfo, _staging->Staged()));
    StartCoroutine(DownloadFiles());
}

pk::Routine UpdateVersion::DownloadFiles() {
    for (const auto& [name, version] : _downLoadFiles) {
        if (func_progress_add) func_progress_add();
        // Shared, not on the routine's frame: the routine may stop before the answer comes.
        auto answer = std::make_shared<std::optional<Answer>>();
        Get(name, _serverUrl + ManifestNames::Encode(name), [answer](Answer a) { *answer = std::move(a); });
        while (!answer->has_value()) co_await pk::NextFrame{};
        if (func_progress_del) func_progress_del();
        if ((*answer)->ok) _staging->Stage(name, version, (*answer)->body);
    }
    FinishDownloads();
}

void UpdateVersion::FinishDownloads() {
    const VersionInfo effective = ConfigStaging::Effective(_localInfo, _staging->Staged());
    if (ConfigStaging::Pending(_onlineInfo, effective).empty()) _staging->Install(_localInfo);
    ConfigStaging::WriteManifest(_destFolderPath / VersionFile, _localInfo);
    Finish();
}

void UpdateVersion::Finish() {
    if (_finished) return;
    _finished = true;
    if (!_serverUrl.empty()) pk::Log::Info("configuration: the check of " + _serverUrl + " finished");
    // Copied: the hook's owner may clear it while it runs.
    if (auto finish = func_finish) finish();
}

void UpdateVersion::Get(const std::string& name, const std::string& url, OnAnswer onAnswer) {
    // The wrapper's success is a whole 2xx answer within the size cap; anything
    // else, cut-off transfers included, is a failure here.
    SingleHttp::CreateGet(url, [name, onAnswer = std::move(onAnswer)](const ResultInfo& info) {
        const bool ok = info.State == RequestState::Success && info.Response;
        if (!ok)
            pk::Log::Warning("configuration: the download of " + name + " failed: " +
                             (info.Error.empty() ? std::string("no reason given") : info.Error));
        onAnswer(Answer{ok, ok ? info.Response->body : std::string()});
    })->Send();
}
