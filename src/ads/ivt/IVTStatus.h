#pragma once

#include "platform/EnumNames.h"

/// How strongly the player's ad traffic is suspected of being invalid, in rising order. The numbers are stored.
enum class IVTStatus { NoPrevention, ServerBad, ClientBad, ServerWorst, ClientWorst };

/// As analytics events name them.
constexpr auto NamesOf(IVTStatus) {
  using enum IVTStatus;
  return std::to_array<platform::EnumName<IVTStatus>>({{NoPrevention, "no_prevention"},
                                                       {ServerBad, "server_bad"},
                                                       {ClientBad, "client_bad"},
                                                       {ServerWorst, "server_worst"},
                                                       {ClientWorst, "client_worst"}});
}
