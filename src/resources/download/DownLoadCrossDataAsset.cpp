/*
 * Turns a language code into a loaded puzzle pack, either straight from the device or through the
 * base class's download with its bar. The request lives in three fields, the code and two
 * callbacks, which a failure leaves set so that the pop-up's retry can repeat it. The base class
 * reports the outcome through OnCompleted, which goes on to load the pack, or OnFailed, which
 * offers the retry.
 */
#include "resources/download/DownLoadCrossDataAsset.h"

#include "config/GameConfigManager.h"
#include "config/tables/Container.h"
#include "core/Logging.h"
#include "platform/Http.h"
#include "profile/language/MultiLanguageManager.h"
#include "services/analytics/Logger.h"
#include "ui/loading/NoWifiTips.h"
#include "ui/panel/UIManager.h"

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
  // No bar is needed for a cached pack, so the answer is false and onDownloadComplete does not
  // run; only the load callback is passed on.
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

// DownLoad takes its arguments by value, so the fields are copied before it moves the copies back
// into them.
void DownLoadCrossDataAsset::ReDownLoad() { DownLoad(languageCode_, onDownloadComplete_, onLoadDataSuccess_); }

void DownLoadCrossDataAsset::LoadOrDownLoad(const std::string& languageCode, const Action& onLoadDataSuccess) {
  const bool isLocal = MultiLanguageManager::IsLocalCrossData(languageCode);
  if (isLocal || WzResTool::AssetExists(ContainerAddress::OfLanguage(languageCode, isLocal))) {
    GameConfigManager::Instance().LoadCrossData(languageCode, isLocal, onLoadDataSuccess);
  } else {
    DownLoad(languageCode, {}, onLoadDataSuccess);
  }
}

void DownLoadCrossDataAsset::Abandon() {
  Cancel();
  // Emptying the handle first means that a second call hides nothing, and a pop-up that this
  // object did not show is left alone.
  if (std::exchange(noWifiTips_, {})) UI().HidePanel<NoWifiTips>();
}

void DownLoadCrossDataAsset::OnCompleted() {
  Logging::Debug("DownLoadCross   下载完成");
  // Taken out of the field before the call, so it runs once and may be replaced from within.
  if (const Action callback = std::exchange(onDownloadComplete_, {})) callback();
  LogTime(static_cast<int>(Clock::UnixSeconds() - startTime_));
  Logging::Debug("DownloadCompleted");
  LoadPack();
}

void DownLoadCrossDataAsset::OnFailed() {
  Logging::Debug("No wifi");
  Logging::Debug("DownloadCompleted Failed");
  ShowNoWifiTips();
  // -1 marks a failure; a success logs whole seconds, such as 7 for a start at 100 and an end at
  // 107.
  LogTime(-1);
}

void DownLoadCrossDataAsset::LoadPack() {
  // Copies: the callback may make the next request.
  GameConfigManager::Instance().LoadCrossData(std::string(languageCode_), /*isLocalCrossData=*/false,
                                              Action(onLoadDataSuccess_));
}

void DownLoadCrossDataAsset::ShowNoWifiTips() {
  auto* tips = UI().ShowPanel<NoWifiTips>();
  tips->SetRetryCallback(this, [this] { ReDownLoad(); });
  noWifiTips_ = tips;
}

void DownLoadCrossDataAsset::LogTime(int seconds) const {
  Analysis::Logger::Log("language_download_time", {{"selectLang", languageCode_}, {"time", seconds}});
}
