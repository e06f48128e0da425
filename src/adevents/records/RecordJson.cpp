/*
 * Turns an event record and its nested meta, vendor lines and extras into one JSON tree, working
 * from the outer record inwards. The fields are listed by hand, so a field added to a record stays
 * out of the JSON until it is named here too.
 */
#include "adevents/records/RecordJson.h"

#include "ad_events.pb.h"
#include "platform/Json.h"

using platform::Json;

// Builds the key and the getter call from one word, so the two cannot drift apart: FIELD(ecpm)
// becomes { "ecpm", record.ecpm() }. It works only where the message is called `record`.
#define FIELD(name) \
  { #name, record.name() }

namespace EventV1 {
namespace {

// Takes both metas and vendor lines. When a key occurs twice, the later value replaces the earlier
// one.
Json ExtrasOf(const auto& record) {
  Json extras = Json::object();
  for (const auto& extra : record.extra()) extras[extra.key()] = extra.value();
  return extras;
}

// clang-format off
Json VendorJson(const GVendor& record) {
  return {FIELD(vendor), FIELD(ad_format), FIELD(id), FIELD(ecpm), FIELD(duration), FIELD(load_result),
          FIELD(vendor_result_code), FIELD(vendor_result_msg), FIELD(adapter_version), {"extra", ExtrasOf(record)}};
}

Json MetaJson(const GEventMeta& record) {
  // Starts as an array, so a record without vendor lines shows an empty list.
  Json vendors = Json::array();
  for (const GVendor& vendor : record.request_list()) vendors.push_back(VendorJson(vendor));
  return {FIELD(ad_chance_name), FIELD(ad_format), FIELD(vendor), FIELD(id), FIELD(start_time), FIELD(end_time),
          FIELD(duration), FIELD(ad_finish), FIELD(ecpm), FIELD(placement_name), FIELD(placement_tagid),
          {"request_list", vendors}, FIELD(slot_id), FIELD(value), FIELD(risk_score), {"extra", ExtrasOf(record)}};
}

}  // namespace

// Unset fields appear with their default values, and a meta that was never set reads as an empty
// message, so event_meta is there in either case.
Json ToJson(const GEvent& record) {
  return {FIELD(gdpr_status), FIELD(event_name), FIELD(event_type), FIELD(event_time), FIELD(time_zone), FIELD(uuid),
          FIELD(customer_user_id), FIELD(customer_user_id_type), FIELD(idfa), FIELD(idfv), FIELD(gaid),
          FIELD(appsflyer_id), FIELD(app_instance_id), FIELD(app_id), FIELD(app_bundle), FIELD(app_version_name),
          FIELD(app_version_code), FIELD(device_type), FIELD(device_brand), FIELD(device_model), FIELD(language),
          FIELD(network_type), FIELD(ram), FIELD(screen), FIELD(os_version), FIELD(country), FIELD(country_source),
          FIELD(platform), FIELD(sdk_version), FIELD(store), FIELD(channel), FIELD(media), FIELD(campaign),
          FIELD(adset), FIELD(creative), FIELD(activating_time), FIELD(account), FIELD(apiv), FIELD(request_id),
          {"event_meta", MetaJson(record.event_meta())}};
}
// clang-format on

}  // namespace EventV1
