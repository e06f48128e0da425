#include "resources/download/DownLoadCrossDataAsset.h"

#include "config/GameConfigManager.h"
#include "config/tables/Container.h"
#include "core/Logging.h"
#include "platform/Http.h"
#include "services/analytics/Logger.h"

bool DownLoadCrossDataAsset::DownLoad(std::string languageCode, Action onDownloadComplete, Action onLoadDataSuccess) {
  Cancel();  // An earlier download would complete under this request's language.
  languageCode_ = std::move(languageCode);
  onDownloadComplete_ = std::move(onDownloadComplete);
  onLoadDataSuccess_ = std::move(onLoadDataSuccess);
  Logging::Debug("downLoadLanguage{}", languageCode_);
  if (!Network::IsReachable()) {
    ShowNoWifiTips();
    return false;
  }
  const std::string address = ContainerAddress::OfLanguage(languageCode_, /*isLocal=*/false);
  if (WzResTool::AssetExists(address)) {
    LoadPack();
    return false;
  }
  Logging::Debug("DownLoadCross   开始下载");
  Logging::Debug("curDownLoadProgress start");
  startTime_ = Clock::UnixSeconds();
  Begin(address);
  Analysis::Logger::Log("language_download_start", {{"selectLang", languageCode_}});
  return true;
}

void DownLoadCrossDataAsset::ReDownLoad() { DownLoad(languageCode_, onDownloadComplete_, onLoadDataSuccess_); }

void DownLoadCrossDataAsset::OnCompleted() {
  Logging::Debug("DownLoadCross   下载完成");
  if (const Action callback = std::exchange(onDownloadComplete_, {})) callback();
  LogTime(static_cast<int>(Clock::UnixSeconds() - startTime_));
  Logging::Debug("DownloadCompleted");
  LoadPack();
}

void DownLoadCrossDataAsset::OnFailed() {
  Logging::Debug("No wifi");
  Logging::Debug("DownloadCompleted Failed");
  ShowNoWifiTips();
  LogTime(-1);
}

void DownLoadCrossDataAsset::LoadPack() {
  // Copies: the callback may make the next request.
  GameConfigManager::Instance().LoadCrossData(std::string(languageCode_), /*isLocalCrossData=*/false,
                                              Action(onLoadDataSuccess_));
}

void DownLoadCrossDataAsset::ShowNoWifiTips() {
  // TODO(loading): show NoWifiTips and SetRetryCallback(this, [this] { ReDownLoad(); }), with only-retry off
}

void DownLoadCrossDataAsset::LogTime(int seconds) const {
  Analysis::Logger::Log("language_download_time", {{"selectLang", languageCode_}, {"time", seconds}});
}
