/*
 * Sends four kinds of HTTP request through one helper, which hands them to a worker and turns the
 * platform's response into a RequestResult. The outcome, failure included, reaches the caller only
 * through the callback.
 */
#include "services/net/Request.h"

#include "platform/Http.h"

namespace Net {
namespace {

RequestResult ToResult(const HttpResponse& response) {
  // Without an answer there is neither status nor Date, so the code is "0" and the text is the
  // platform's message.
  if (!response.Answered()) return RequestResult::Error(RequestResult::kNoReply, response.errorMessage);
  // Other 2xx statuses count as errors too: a 204 gives the code "204".
  RequestResult result = response.status == 200 ? RequestResult::Ok(response.body)
                                                : RequestResult::Error(std::to_string(response.status),
                                                                       response.reason + "\n" + response.body);
  // Set on errors as well, since QuorvaneRequest learns the server's time from a 401.
  result.Date = response.Header("Date").value_or("");
  return result;
}

void Send(const char* method, std::string url, std::string body, RequestCallback callback,
          const RequestHeaders& headers) {
  HttpRequest request{.method = method, .url = std::move(url), .body = std::move(body)};
  for (const auto& header : headers) {
    if (!header.first.empty()) request.headers.push_back(header);
  }
  Http::SendFromWorker(std::move(request), [callback = std::move(callback)](const HttpResponse& response) {
    // Calling an empty std::function would throw.
    if (callback) callback(ToResult(response));
  });
}

}  // namespace

std::string RequestResult::ToString() const {
  return HasError() ? "error code: " + ErrorCode + " " + ErrorMessage : "message:\n" + Message;
}

void Request::Post(std::string url, std::string body, RequestCallback callback, const RequestHeaders& headers) {
  Send("POST", std::move(url), std::move(body), std::move(callback), headers);
}

void Request::Put(std::string url, std::string body, RequestCallback callback, const RequestHeaders& headers) {
  Send("PUT", std::move(url), std::move(body), std::move(callback), headers);
}

void Request::Get(std::string url, RequestCallback callback, const RequestHeaders& headers) {
  Send("GET", std::move(url), {}, std::move(callback), headers);
}

void Request::Delete(std::string url, RequestCallback callback, const RequestHeaders& headers) {
  Send("DELETE", std::move(url), {}, std::move(callback), headers);
}

}  // namespace Net
