#include "adevents/upload/CHttpUtils.h"

#include "platform/AppSettings.h"

namespace quillet::helper::CHttpUtils {

std::string ServiceUrl(std::string_view setting, std::string_view query) {
  std::string url = AppSettings::GetString(setting);
  return url.empty() ? url : url.append(query);
}

void HttpAsyncRequest(HttpRequest request, Http::Completion onDone) {
  // The services expect this type on every request, even one whose body is protobuf.
  request.headers.emplace_back("Content-Type", "application/json");
  Http::SendFromWorker(std::move(request), std::move(onDone));
}

}  // namespace quillet::helper::CHttpUtils
