/*
 * Encrypts a text and posts it to one endpoint, blocking until the exchange ends. An error status
 * is still a result, which the caller judges by its code; an empty optional means that there is no
 * reply to judge.
 */
#include "services/analytics/pipeline/DataTubeUploader.h"

#include "core/AESUtil.h"
#include "core/Logging.h"
#include "platform/Http.h"

std::string DataTubeUploader::UploadResult::ToString() const {
  return HasError() ? fmt::format("error code:{0}, message:{1}", Code, Message) : fmt::format("message:{0}", Message);
}

std::optional<DataTubeUploader::UploadResult> DataTubeUploader::UploadEventSync(const std::string& text) const {
  // Without an endpoint nothing is encrypted or sent, and nothing is logged.
  if (endpointUrl_.empty()) return std::nullopt;
  try {
    // Inside the try, so that a failed encryption does not escape into the worker thread, where an
    // uncaught exception would end the program.
    return UploadBytesSyn(AESUtil::Encrypt(text, encryptKey_));
  } catch (const std::exception& failure) {
    Logging::Exception(failure);
    return std::nullopt;
  }
}

std::optional<DataTubeUploader::UploadResult> DataTubeUploader::UploadBytesSyn(const std::string& body) const {
  const HttpResponse response = Http::SendBlocking(
      {.method = "POST", .url = endpointUrl_, .headers = {{"X-Alphabet-Secret", secret_}}, .body = body});
  if (!response.Answered()) {
    Logging::Warn("======== UploadEvent failed ========\n{}", response.errorMessage);
    return std::nullopt;
  }
  const UploadResult result{response.status, response.status == 200 ? response.body : response.reason};
  Logging::Debug("UploadEvent, result: {0}, request length:{1}", result.ToString(), body.size());
  return result;
}
