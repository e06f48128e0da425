// What the ad-event library talks to: its collector, the fraud service's score and click pixel, and the IP lookup.

#include "ad_events.pb.h"
#include "adevents/records/RecordJson.h"
#include "devserver/Service.h"
#include "platform/AppSettings.h"
#include "platform/Crypto.h"
#include "platform/Json.h"

namespace devserver {
namespace {

using namespace platform;

/// From the range that is reserved for examples.
constexpr const char* kPublicAddress = "203.0.113.7";

/// Leaves what was on the wire: protobuf writes no empty text, zero or empty list.
Json WithoutDefaults(const Json& json) {
  Json kept = json.is_array() ? Json::array() : Json::object();
  for (const auto& member : json.items()) {
    const Json& value = member.value();
    const bool isDefault = value.empty() || value == "" || (value == 0 && member.key() != "event_type");
    if (isDefault) continue;
    const Json shown = value.is_structured() && member.key() != "extra" ? WithoutDefaults(value) : value;
    json.is_array() ? kept.push_back(shown) : void(kept[member.key()] = shown);
  }
  return kept;
}

/// Logs the decoded event; one sent to the test collector is marked so.
Reply CollectAdEvent(Service& service, const Request& request) {
  EventV1::GEvent event;
  if (request.Param("gdpr").empty()) return {400, "gdpr is missing"};
  if (!event.ParseFromString(request.body)) return {400, "the body does not decode"};
  if (event.event_name().empty() || !event.has_event_type() || event.event_time() == 0) return {422, "not an event"};
  Json entry = WithoutDefaults(ToJson(event));
  if (request.path.starts_with("/test/")) entry["test_collector"] = true;
  service.Record(entry);
  return {200, "ok"};
}

Reply Score(Service& service, const Request& request) {
  const auto isKey = [&](const char* setting) {
    return Crypto::SecureEquals(request.Header("x-api-key"), AppSettings::GetString(setting));
  };
  if (!isKey("fraud.key") && !isKey("fraud.debug_key")) return {401, "wrong key"};
  if (request.Param("ip").empty() && request.Param("deviceId").empty()) return {400, "nothing to score"};
  service.Record(request.params);
  return Reply::FromJson({{"probability", AppSettings::Get("devserver.fraud_probability")}});
}

Reply CountClick(Service& service, const Request& request) {
  if (request.Param("clid").empty() || request.Param("publisherId").empty()) return {400, "whose click?"};
  service.Record(request.params);
  return {};
}

const Registration kCollector("ad_events", [](Service& service) {
  service.Route("POST", "(?:/test)?/api/v1/g_event", std::bind_front(CollectAdEvent, std::ref(service)));
});

const Registration kScore("fraud_score", [](Service& service) {
  service.Route("GET", "/api/v2/fraud", std::bind_front(Score, std::ref(service)));
});

const Registration kPixel("click_pixel", [](Service& service) {
  service.Route("GET", "/c", std::bind_front(CountClick, std::ref(service)));
});

const Registration kLookup("ip_lookup", [](Service& service) {
  service.Route("GET", "/ip", [](const Request&) { return Reply{200, kPublicAddress}; });
});

}  // namespace
}  // namespace devserver
