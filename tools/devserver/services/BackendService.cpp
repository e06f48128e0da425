// The maker's backend. /qn/echo answers with what it was sent, which proves a client's keys and envelope.

#include "devserver/Backend.h"
#include "platform/Json.h"

namespace devserver {
namespace {

void SetUp(Service& service) {
  const auto echo =
      InBackendEnvelope(std::make_shared<SignatureLedger>(service.GetOptions()), [&service](const Request& request) {
        service.Record({{"method", request.method}, {"path", request.path}, {"body", request.body}});
        return Reply{200, request.body};
      });
  for (const char* method : {"GET", "POST", "PUT", "DELETE"}) service.Route(method, "/qn/echo", echo);
}

const Registration kRegistration("backend", SetUp);

}  // namespace
}  // namespace devserver
