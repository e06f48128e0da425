#pragma once

#include "resources/download/DownloadHelper.h"

/// Downloads and loads the puzzle pack of a language, for a screen that offers languages. Without a network, or when
/// the download fails, it shows the no-network pop-up, whose retry asks again.
class DownLoadCrossDataAsset : public ShownDownload {
 public:
  DownLoadCrossDataAsset() : ShownDownload("DownLoadCross   showProgress: {0}") {}

  /// True when a download has started, so there is a bar to show. A pack that is there already is loaded at once.
  /// `onDownloadComplete` runs when the bar is full, and `onLoadDataSuccess` once the pack has been loaded.
  bool DownLoad(std::string languageCode, Action onDownloadComplete, Action onLoadDataSuccess);
  void ReDownLoad();
  /// Loads a shipped or a cached pack at once, network or not, and downloads any other.
  void LoadOrDownLoad(const std::string& languageCode, const Action& onLoadDataSuccess);
  /// Gives the request up, and with it the pop-up that offers its retry.
  void Abandon();
  /// Of the latest request: the language to switch to when its pack has loaded.
  const std::string& LanguageCode() const { return languageCode_; }

 private:
  void OnCompleted() override;
  void OnFailed() override;
  void LoadPack();
  void ShowNoWifiTips();
  void LogTime(int seconds) const;

  std::string languageCode_;
  Action onDownloadComplete_, onLoadDataSuccess_;
  int64_t startTime_ = 0;
  Weak<Node> noWifiTips_;
};
