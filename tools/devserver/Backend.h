#pragma once

#include <optional>

#include "devserver/Service.h"

namespace devserver {

/// The plain text of a body that is AES in Base64; nothing when it is not, or the key is another.
std::optional<std::string> DecryptBody(std::string_view body, std::string_view key);

/// Puts a handler inside the backend's envelope. A request whose signature is wrong (401) or whose body does not
/// decrypt (400) never reaches it; it sees the plain body, and the body of its 200 replies is encrypted.
Service::Handler InBackendEnvelope(Service::Handler handler);

}  // namespace devserver
