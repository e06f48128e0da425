// The event collector. Its log has one line for each event, together with the common parameters of the event's row.

#include "devserver/Backend.h"
#include "platform/AppSettings.h"
#include "platform/Crypto.h"
#include "platform/Json.h"

namespace devserver {
namespace {

using namespace platform;

bool IsEvent(const Json& event) {
  return JsonMember<std::string>(event, "action_name") && JsonMember<std::string>(event, "event_id") &&
         JsonMember<std::string>(event, "timestamp") && JsonMember<int64_t>(event, "event_count");
}

// A body that is no object, or has no list, falls back to null here and fails the array test. The
// empty list is refused separately, because all_of holds for an empty range. One malformed event
// refuses the whole row.
bool IsRow(const Json& row) {
  const Json events = JsonMember<Json>(row, "events").value_or(Json());
  return JsonMember<std::string>(row, "user_id") && events.is_array() && !events.empty() &&
         std::all_of(events.begin(), events.end(), IsEvent);
}

// The checks run from secret to decryption to shape, and nothing is recorded until all have
// passed, so a refused row leaves no line.
Reply Collect(Service& service, const Request& request) {
  if (!Crypto::SecureEquals(request.Header("X-Alphabet-Secret"), AppSettings::GetString("events.secret"))) {
    return {401, "wrong secret"};
  }
  const auto plain = DecryptBody(request.body, AppSettings::GetString("events.key"));
  if (!plain) return {400, "the body does not decrypt"};
  Json common = ParseJson(*plain).value_or(Json());
  if (!IsRow(common)) return {422, "not a row of events"};
  // The list is copied out before it is erased; otherwise each line would repeat it. A row
  // {"user_id": "u", "events": [a, b]} gives two lines, each with "common" {"user_id": "u"}.
  const Json events = common["events"];
  common.erase("events");
  for (Json event : events) {
    event["common"] = common;
    service.Record(event);
  }
  return {200, "ok"};
}

void SetUp(Service& service) {
  service.Route("POST", "/marlowe/datalog/events", [&](const Request& request) { return Collect(service, request); },
                {.encryptedWith = "events.key"});
}

const Registration kRegistration("events", SetUp);

}  // namespace
}  // namespace devserver
