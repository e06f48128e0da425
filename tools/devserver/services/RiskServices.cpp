// The risk server, which knows a player's invalid-traffic status and takes bans, and the risk collector.

#include "devserver/Service.h"
#include "platform/AppSettings.h"
#include "platform/Json.h"
#include "platform/Text.h"

namespace devserver {
namespace {

using namespace platform;

bool NamesAPlayer(const Request& request) {
  const std::string type = request.Param("type");
  return !request.Param("bundle").empty() && !request.Param("uuid").empty() && (type == "A" || type == "B");
}

/// Everybody has the status of the setting: 0 normal, 1 worst, 2 bad.
Reply TellStatus(Service& service, const Request& request) {
  if (!NamesAPlayer(request)) return {400, "bundle, uuid or type is missing"};
  service.Record(request.params);
  return Reply::FromJson({{"status", AppSettings::Get("devserver.risk_status")}});
}

Reply TakeBan(Service& service, const Request& request) {
  // The client leaves the plus sign of the time's exponent unescaped, so it arrives as a space.
  const auto time = Text::ParseDouble(Text::Replace(request.Param("ts"), " ", "+"));
  if (!NamesAPlayer(request) || !time) return {400, "bundle, uuid, type or ts is missing"};
  Json entry = request.params;
  entry["ts"] = *time;
  service.Record(entry);
  return {};
}

/// Accepts JSON records that have a time, a user and the text member `kindKey`.
void RouteRecords(Service& service, const std::string& path, const std::string& kindKey) {
  service.Route("POST", path, [&service, kindKey](const Request& request) -> Reply {
    const Json record = ParseJson(request.body).value_or(Json());
    const bool complete = JsonMember<int64_t>(record, "vd_ad_common_event_time") > 0 &&
                          JsonMember<std::string>(record, "vd_device_uid") && JsonMember<std::string>(record, kindKey);
    if (!complete) return {422, "not a risk record"};
    service.Record(record);
    return {200, "ok"};
  });
}

const Registration kStatus("risk_status", [](Service& service) {
  service.Route("GET", "/tarnwick_status", std::bind_front(TellStatus, std::ref(service)));
});

const Registration kBan("risk_ban", [](Service& service) {
  service.Route("GET", "/p/client_ban", std::bind_front(TakeBan, std::ref(service)));
});

const Registration kEvents("risk_events",
                           [](Service& service) { RouteRecords(service, "/vesk/event", "vd_ad_common_event_name"); });

const Registration kDevices("risk_devices",
                            [](Service& service) { RouteRecords(service, "/vesk/device", "vd_device_device_type"); });

}  // namespace
}  // namespace devserver
