#pragma once

#include "core/Prelude.h"
#include "platform/Http.h"

/// The library's web requests.
namespace quillet::helper::CHttpUtils {

/// The address in a setting with `query` appended; empty, which means offline, when the setting is.
std::string ServiceUrl(std::string_view setting, std::string_view query = {});
/// Starts a request and calls back on a thread of its own. The status is 0 when no reply came.
void HttpAsyncRequest(HttpRequest request, Http::Completion onDone);
/// No other status counts as success.
inline bool Succeeded(const HttpResponse& response) { return response.Answered() && response.status == 200; }

}  // namespace quillet::helper::CHttpUtils
