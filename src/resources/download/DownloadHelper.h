#pragma once

#include "resources/WzResTool.h"

/// A download with a bar to show. The bar fills by 1% a frame whatever the bytes do, and waits at 99% for the download
/// to succeed.
class ShownDownload : public Component {
 public:
  float GetDownloadProgress() const { return showProgress_; }
  bool IsDownloading() const { return state_ != State::Idle; }

 protected:
  /// `progressLog` is the format of the debug line of each frame.
  explicit ShownDownload(std::string_view progressLog) : progressLog_(progressLog) {}

  /// Replaces a running download.
  void Begin(const std::string& address);
  void Cancel();
  /// The download has succeeded and the bar is full.
  virtual void OnCompleted() = 0;
  virtual void OnFailed() = 0;

 private:
  enum class State { Idle, Running, Arrived };

  void Update() override;

  std::string_view progressLog_;
  Owner request_;
  State state_ = State::Idle;
  float showProgress_ = 0;
};

/// Downloads one asset for a screen.
class DownloadHelper : public ShownDownload {
 public:
  DownloadHelper() : ShownDownload("DownloadHelper   下载进度: {0}") {}

  /// Exactly one of the callbacks runs; at once when the asset is there already or cannot be asked for.
  void DownLoad(const std::string& path, Action onSuccess, Action onFailure);

 private:
  void OnCompleted() override;
  void OnFailed() override;

  Action onSuccess_, onFailure_;
};

/// Logs the percentage of a download at each frame, for debugging.
class AddressableDownLoadAsset : public Component {
 public:
  void Watch(DownloadPoller poller) { curDownLoadProgress_ = std::move(poller); }
  void DownloadCompleted(OperationStatus status);

 private:
  void Update() override;

  DownloadPoller curDownLoadProgress_;
};
