// A web site that is asked only for its Date header.

#include "devserver/Service.h"
#include "platform/DateTime.h"

namespace devserver {
namespace {

void SetUp(Service& service) {
  service.Route("GET", "/(?:time)?", [&service](const Request&) {
    return Reply{.headers = {{"Date", platform::DateTime::FromUnixMs(service.GetOptions().UnixMs()).ToRfc1123()}}};
  });
}

const Registration kRegistration("time", SetUp);

}  // namespace
}  // namespace devserver
