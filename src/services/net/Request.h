#pragma once

#include "core/Prelude.h"
#include "platform/OrderedMap.h"

namespace Net {

using RequestHeaders = OrderedMap<std::string, std::string>;

/// How a request ended. Only status 200 is success.
struct RequestResult {
  /// The code of a request that got no usable reply.
  static constexpr const char* kNoReply = "0";

  static RequestResult Ok(std::string message) { return {.Message = std::move(message)}; }
  static RequestResult Error(std::string code, std::string message) { return {std::move(code), std::move(message)}; }

  bool HasError() const { return !ErrorCode.empty(); }
  std::string ToString() const;

  /// The status in decimal, such as "404"; empty on success.
  std::string ErrorCode;
  /// The reason phrase, a newline and the reply's body.
  std::string ErrorMessage;
  /// The body of a successful reply.
  std::string Message;
  /// The reply's Date header, the server's time when it answered; empty when it gave none.
  std::string Date;
};

/// Called exactly once, on a worker thread: go through MainThreadCommunicator before touching the game. May be empty.
using RequestCallback = std::function<void(const RequestResult&)>;

/// Plain HTTP requests. Each returns at once.
class Request {
 public:
  static void Post(std::string url, std::string body, RequestCallback callback, const RequestHeaders& headers = {});
  static void Put(std::string url, std::string body, RequestCallback callback, const RequestHeaders& headers = {});
  static void Get(std::string url, RequestCallback callback, const RequestHeaders& headers = {});
  static void Delete(std::string url, RequestCallback callback, const RequestHeaders& headers = {});
};

}  // namespace Net
