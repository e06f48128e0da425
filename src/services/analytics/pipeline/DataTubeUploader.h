#pragma once

#include <optional>
#include <string>

/// Posts rows of events to the collector, encrypted. It waits for the reply, so it is for worker threads only.
class DataTubeUploader {
 public:
  struct UploadResult {
    bool HasError() const { return Code != 200; }
    /// The collector will never take this content.
    bool IsSchemeError() const { return Code == 422; }
    std::string ToString() const;

    int Code = 0;
    /// The reply's text, or the reason phrase of an error.
    std::string Message;
  };

  DataTubeUploader(std::string endpointUrl, std::string encryptKey, std::string secret)
      : endpointUrl_(std::move(endpointUrl)), encryptKey_(std::move(encryptKey)), secret_(std::move(secret)) {}

  /// Nothing, with the reason logged, when no reply came or the key is unusable.
  std::optional<UploadResult> UploadEventSync(const std::string& text) const;

 private:
  std::optional<UploadResult> UploadBytesSyn(const std::string& body) const;

  std::string endpointUrl_;
  std::string encryptKey_;
  std::string secret_;
};
