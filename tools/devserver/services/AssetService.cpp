// The downloadable assets: /assets/PATH is the file remote/PATH of the built assets.

#include "devserver/Service.h"
#include "platform/Json.h"
#include "platform/Paths.h"

namespace devserver {
namespace {

using platform::Paths;

void SetUp(Service& service) {
  service.Route("GET", "/assets/(.+)", [&service](const Request& request) {
    const auto file = Paths::Inside(Paths::AssetDir() / "remote", request.captures[0]);
    const auto bytes = file ? Paths::ReadFile(*file) : std::nullopt;
    if (!bytes) return Reply{404, "no such asset"};
    service.Record({{"path", request.captures[0]}, {"size", bytes->size()}});
    return Reply{200, *bytes, "application/octet-stream"};
  });
}

const Registration kRegistration("assets", SetUp);

}  // namespace
}  // namespace devserver
