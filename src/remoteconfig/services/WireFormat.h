#pragma once

#include "platform/JsonFwd.h"
#include "remoteconfig/sdk/base/HostServices.h"

// The documents that client and server exchange. Members are left out when they hold nothing.
namespace remoteconfig::wire {

using platform::Json;

Json CreateRequestJson(const std::vector<ToDownloadTopic>& topics, const UserProperty& user);
Json CreatEventParamJson(UploadReason reason, const std::vector<EventData>& events, const UserProperty& user);

/// The signed form that carries a document. It is not percent-encoded: the server takes the document's bytes as they
/// are.
std::string RequestBody(std::string_view documentText, std::string_view signingKey);

/// Reads the "data" of a download's reply. Throws when a part of it is malformed.
RemoteConfig ReadRemoteConfig(const Json& data);

}  // namespace remoteconfig::wire
