/*
 * Sends the SDK's downloads and uploads as signed POSTs and turns whatever comes back into an
 * Outcome for the caller's callback. Both requests build a JSON document and give it to Post,
 * which passes the reply to ReadEnvelope, or to RequestError when the request itself failed. The
 * Outcome then carries the code and message for the callback, the data if the server accepted, and
 * the level at which LogFailure writes it. A download takes one more step through ReadConfig,
 * which can still turn an accepted reply into a failure.
 */
#include "remoteconfig/services/WzQVNetworkService.h"

#include "core/Logging.h"
#include "platform/AppSettings.h"
#include "platform/Http.h"
#include "platform/Json.h"
#include "platform/Text.h"
#include "remoteconfig/services/DataExtensions.h"
#include "remoteconfig/services/WireFormat.h"
#include "services/analytics/FileWriteManager.h"
#include "services/analytics/Logger.h"

namespace remoteconfig {
namespace {

using namespace DataExtensions;

constexpr int kFailure = NetworkResponseMeta::kFailure;
constexpr int kSuccess = NetworkResponseMeta::kSuccess;

/// What came of one request.
struct Outcome {
  NetworkResponseMeta meta;
  Json data;  ///< An object when the server accepted the request.
  /// Being offline, or closing, is nobody's fault.
  LogLevel severity = LogLevel::Error;

  bool Accepted() const { return meta.code == kSuccess; }
};

// Read anew on every call rather than cached. An empty text is what HasServer takes as having no
// server.
std::string BaseUrl() { return AppSettings::GetString("remoteconfig.url"); }

void ReportAbnormal(const std::string& event, const std::string& error) {
  Analysis::Logger::Log(event, {{event + "_error", error}}, false, false, true);
}

// Offline lowers the level to Warning but is still reported to analytics. A BadRequest is reported
// under both event names, since its branch does not return.
Outcome RequestError(const HttpResponse& response) {
  const std::string error =
      response.Answered() ? fmt::format("HTTP {} {}", response.status, response.reason) : response.errorMessage;
  // Returns before any log or report, and Info makes LogFailure skip the outcome too, so a
  // cancelled request reaches the callback without being logged here.
  if (response.error == HttpError::Cancelled) return {{kFailure, error}, {}, LogLevel::Info};
  if (response.error == HttpError::BadRequest) {
    Logging::Error("OnConnection Exception:{}", error);
    ReportAbnormal("qv_connect_abnormal", error);
  }
  const LogLevel severity = response.error == HttpError::Offline ? LogLevel::Warning : LogLevel::Error;
  Log::Write(severity, "RequestConnection = requestError:" + error);
  ReportAbnormal("qv_request_abnormal", error);
  return {{kFailure, error}, {}, severity};
}

// A request that succeeded over HTTP can still fail here. The checks run from the outside in
// (body, JSON, "meta", its code, "data"), and the first one that fails decides the message.
Outcome ReadEnvelope(const std::string& body) {
  if (body.empty()) {
    Logging::Error("RequestConnection = reponseStr.Length <= 0");
    return {{kFailure, "reponseStr.Length <= 0"}};
  }
  Logging::Debug("RequestConnection = ResponseText: \n {}", body);
  const auto parsed = ParseReply(body, "The remote config's reply");
  // The refusal is logged where it is made.
  if (!parsed) return {{kFailure, "the reply is refused"}, {}, LogLevel::Warning};
  const Json& envelope = *parsed;
  const Json* meta = GetJsonDataObject(envelope, "meta");
  if (!meta) return {{kFailure, "response code is not 200!"}};
  // A code that does not parse as an integer becomes kFailure. Other codes from the server reach
  // the callback unchanged.
  const int code = Text::ParseInt(TextOf(*meta, "code")).value_or(kFailure);
  if (code != kSuccess) return {{code, TextOf(*meta, "error_message")}};
  const Json* data = GetJTokenData(envelope, "data");
  if (!data) return {{kFailure, "reponse data is empty"}};
  // This check is what makes Outcome::data an object in an accepted outcome.
  if (!data->is_object()) return {{kFailure, ""}};
  return {{kSuccess, ""}, *data};
}

// An exception while the body is being built leaves this call before anything is sent, and onDone
// then does not run.
void Post(const std::string& url, const std::string& document, std::function<void(Outcome)> onDone) {
  HttpRequest request{
      .method = "POST",
      .url = url,
      .headers = {{"Content-Type", "application/x-www-form-urlencoded; charset=utf-8"},
                  {"Cache-Control", "no-cache, no-store"}},
      .body = wire::RequestBody(document, AppSettings::GetString("remoteconfig.signing_key")),
  };
  Http::SendFromWorker(std::move(request), [onDone = std::move(onDone)](const HttpResponse& response) {
    onDone(response.Ok() ? ReadEnvelope(response.body) : RequestError(response));
  });
}

// The format is checked at compile time against an int and a string in that order, so {0} is the
// code and {1} the message.
void LogFailure(const Outcome& outcome, fmt::format_string<const int&, const std::string&> format) {
  if (outcome.severity != LogLevel::Info)
    Log::Write(outcome.severity, fmt::format(format, outcome.meta.code, outcome.meta.msg));
}

/// A reply with any malformed part fails as a whole, so that none of it is applied.
std::optional<RemoteConfig> ReadConfig(Outcome& outcome) {
  if (!outcome.Accepted()) return std::nullopt;
  try {
    const std::string text = IndentedText(outcome.data);
    Logging::Debug("Qv---RemoteCfgConnectSuccess:response: \n {}", text);
    FileWriteManager::WriteLog(Analysis::FileWriteType::QvLog, text);
    return wire::ReadRemoteConfig(outcome.data);
  } catch (const std::exception& failure) {
    // Rewrites the accepted outcome, so that LogFailure and the callback, which come next, see why
    // the config was unusable instead of the success code.
    outcome.meta = {kFailure, failure.what()};
    return std::nullopt;
  }
}

}  // namespace

bool WzQVNetworkService::HasServer() const { return !BaseUrl().empty(); }

void WzQVNetworkService::GetRemoteConfig(const std::vector<ToDownloadTopic>& topics, const UserProperty& user,
                                         DownloadCallback callback) {
  const std::string url = BaseUrl() + "/v1/init/download";
  const std::string document = IndentedText(wire::CreateRequestJson(topics, user));
  Logging::Debug("Qv---RemoteConfigUrl:{}", url);
  Logging::Debug("Qv---RequestJson:{}", document);
  try {
    // The lambda holds a copy of the callback, because the catch below still needs it if Post
    // throws.
    Post(url, document, [callback](Outcome outcome) {
      std::optional<RemoteConfig> config = ReadConfig(outcome);
      if (!config) LogFailure(outcome, "Qv---RemoteCfgConnectFail:errorCode:{0},errorMsg{1}");
      callback(outcome.meta, std::move(config));
    });
  } catch (const std::exception& failure) {
    Logging::Error("Qv---RequestException={}", failure.what());
    callback({}, std::nullopt);
  }
}

void WzQVNetworkService::UploadEvents(UploadReason reason, const std::vector<EventData>& events,
                                      const UserProperty& user, UploadCallback callback) {
  const std::string url = BaseUrl() + "/v1/process/upload";
  const std::string document = IndentedText(wire::CreatEventParamJson(reason, events, user));
  Logging::Debug("Qv---uploadEvents: url={}", url);
  Logging::Debug("Qv---uploadEvents: submitJson= \n {}", document);
  // The data of an accepted upload is only logged; the callback learns the code and message.
  // Nothing uses the callback after this, so it can be moved.
  Post(url, document, [callback = std::move(callback)](const Outcome& outcome) {
    if (outcome.Accepted()) {
      Logging::Debug("Qv---uploadEventsConnectSuccess response = \n {}", IndentedText(outcome.data));
    } else {
      LogFailure(outcome, "Qv---uploadEventsConnectFail= errorCode:{0},errorMsg:{1}");
    }
    callback(outcome.meta);
  });
}

}  // namespace remoteconfig
