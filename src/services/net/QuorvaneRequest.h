#pragma once

#include "services/net/Request.h"

namespace Quorvane {

/// The headers of a backend request.
class Header : public Net::RequestHeaders {
 public:
  Header() { insert_or_assign("Accept", "application/json"); }
  explicit Header(std::string sessionToken) : Header() { SetSessionToken(std::move(sessionToken)); }

  void SetSessionToken(std::string token) { insert_or_assign("X-Quorvane-Session-Token", std::move(token)); }
  void SetXQuorvaneSign(std::string signature) { insert_or_assign("X-Quorvane-Sign", std::move(signature)); }
};

/// The plain transport, and the backend's signature.
class Request : public Net::Request {
 public:
  /// "MAC,milliseconds,key id", where the MAC covers the app id, the time and the data.
  static std::string Sign(std::string_view appId, std::string_view keyId, std::string_view secret,
                          std::string_view data);
};

}  // namespace Quorvane

/// Requests to the backend (the "backend.*" settings): signed over the plain body, with body and reply encrypted.
/// `method` is a path such as "qn/user/me", and may carry a query. Callers see plain text only.
class QuorvaneRequest {
 public:
  /// Empty when no backend is set up.
  static std::string GetUrl(std::string_view method);

  static void Post(std::string_view method, std::string_view body, Net::RequestCallback callback,
                   Quorvane::Header header = {});
  static void Put(std::string_view method, std::string_view body, Net::RequestCallback callback,
                  Quorvane::Header header = {});
  static void Get(std::string_view method, Net::RequestCallback callback, Quorvane::Header header = {});
  static void Delete(std::string_view method, Net::RequestCallback callback, Quorvane::Header header = {});
};
