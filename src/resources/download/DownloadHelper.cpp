/*
 * Runs a download beside a bar that advances by the frame, and completes when both are done. Begin
 * sets the state to Running, the callback of the request turns it to Arrived or back to Idle, and
 * Update fills the bar and calls OnCompleted. A failure does not wait for the bar.
 */
#include "resources/download/DownloadHelper.h"

#include "core/Logging.h"
#include "platform/Http.h"

namespace {

// The bar passes 0.98 after about 99 steps, so even an instant download shows for some 1.6 seconds
// at 60 frames a second. The threshold lies below the cap so that rounding in the sum cannot keep
// a full bar from counting as full.
constexpr float kStepPerFrame = 0.01f, kNearlyFull = 0.98f, kFull = 0.99f;

void Run(const Action& callback) {
  if (callback) callback();
}

}  // namespace

void ShownDownload::Begin(const std::string& address) {
  request_.Renew();
  state_ = State::Running;
  showProgress_ = 0;
  WzResTool::DownLoadAsset(&request_, {address}, [this](OperationStatus status) {
    state_ = status == OperationStatus::Succeeded ? State::Arrived : State::Idle;
    if (state_ == State::Idle && IsAlive()) OnFailed();
  });
}

void ShownDownload::Cancel() {
  request_.Renew();
  state_ = State::Idle;
}

void ShownDownload::Update() {
  if (state_ == State::Idle) return;
  showProgress_ = std::min(showProgress_ + kStepPerFrame, kFull);
  if (showProgress_ > kNearlyFull && state_ == State::Arrived) {
    // Idle must come before the call: OnCompleted may begin another download, whose Running state
    // would otherwise be overwritten.
    state_ = State::Idle;
    OnCompleted();
  }
  Logging::Debug(progressLog_, showProgress_);
}

void DownloadHelper::DownLoad(const std::string& path, Action onSuccess, Action onFailure) {
  if (path.empty() || !Network::IsReachable()) return Run(onFailure);
  if (WzResTool::AssetExists(path)) {
    Logging::Debug("DownloadHelper   资源已存在: {}", path);
    return Run(onSuccess);
  }
  Logging::Debug("DownloadHelper   开始下载: {}", path);
  onSuccess_ = std::move(onSuccess);
  onFailure_ = std::move(onFailure);
  Begin(path);
}

void DownloadHelper::OnCompleted() {
  Logging::Debug("DownloadHelper   下载完成");
  Run(std::exchange(onSuccess_, {}));
}

void DownloadHelper::OnFailed() { Run(std::exchange(onFailure_, {})); }

void AddressableDownLoadAsset::Update() {
  if (curDownLoadProgress_) Logging::Debug("DownLoading {}", static_cast<int>(curDownLoadProgress_().Percent() * 100));
}

void AddressableDownLoadAsset::DownloadCompleted(OperationStatus status) {
  constexpr std::string_view kStatusNames[] = {"None", "Succeeded", "Failed"};
  Logging::Debug("DownloadCompleted {}", kStatusNames[static_cast<int>(status)]);
  curDownLoadProgress_ = {};
  Logging::Debug("DownloadCompleted");
}
