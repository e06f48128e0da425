// The maker's backend. /qn/echo answers with what it was sent, which proves a client's keys and envelope.

#include "devserver/Backend.h"
#include "platform/Json.h"

namespace devserver {
namespace {

/// Anyone may ask for an echo: its signatures are all of one sender.
std::variant<std::string, Reply> Anyone(const Request&) { return "anyone"; }

void SetUp(Service& service) {
  const auto echo = InBackendEnvelope(
      std::make_shared<SignatureLedger>(service.GetOptions()), Anyone, [&service](const Request& request) {
        service.Record({{"method", request.method}, {"path", request.path}, {"bytes", request.body.size()}});
        return Reply{200, request.body};
      });
  for (const char* method : {"GET", "POST", "PUT", "DELETE"}) {
    service.Route(method, "/qn/echo", echo, {.concurrent = true, .encryptedWith = "backend.body_key"});
  }
}

const Registration kRegistration("backend", SetUp);

}  // namespace
}  // namespace devserver
