/*
 * Asks the risk server for the player's code and turns it into an IVTStatus. A reply with status
 * 200 goes through SetServerPreventionState, which saves the raw number, hands a code it can
 * translate to IVTPreventionManager, and then reports it. GetLastServeIVTState translates the
 * saved number again, so a new run can start from it before any reply has come. BanUser sends the
 * other way and reads nothing back.
 */
#include "ads/ivt/IVTPreventionServer.h"

#include "ads/ivt/IVTPreventionManager.h"
#include "config/RemoteConfigManager.h"
#include "core/Dates.h"
#include "platform/AppSettings.h"
#include "platform/Http.h"
#include "platform/Json.h"
#include "platform/Text.h"
#include "save/DIVTPrevention.h"
#include "services/analytics/Logger.h"
#include "services/device/Devices.h"
#include "services/device/PlayerInfo.h"

namespace {

/// The server's own codes. It may send others.
enum class ServerIVTState { Unknow = -1, Normal, ServerWorst, ServerBad };
constexpr auto NamesOf(ServerIVTState) {
  using enum ServerIVTState;
  return std::to_array<EnumName<ServerIVTState>>(
      {{Unknow, "Unknow"}, {Normal, "Normal"}, {ServerWorst, "ServerWorst"}, {ServerBad, "ServerBad"}});
}

// Translates by name because the numbers differ: the server's 1 is the worst and 2 the milder,
// while IVTStatus has ServerBad as 1 and ServerWorst as 3. Unknow and codes outside the enum give
// nullopt, which leaves the decision to the caller.
std::optional<IVTStatus> StatusOf(ServerIVTState code) {
  if (code == ServerIVTState::Normal) return IVTStatus::NoPrevention;
  if (code == ServerIVTState::ServerWorst) return IVTStatus::ServerWorst;
  if (code == ServerIVTState::ServerBad) return IVTStatus::ServerBad;
  return std::nullopt;
}

/// Empty without a server. `tail` is appended as it stands.
std::string PlayerUrl(std::string_view path, bool switchIsOn, std::string_view tail = {}) {
  const std::string server = AppSettings::GetString("risk.server_url");
  if (server.empty()) return {};
  const std::string query = Http::FormEncode(
      {{"bundle", PlatformConf::UseIvtBundleId ? AppInfo::Identifier() : AppSettings::GetString("risk.store_id")},
       {"uuid", PlayerInfo::Instance().GetUserUniqueIdentiferCode()},
       {"type", switchIsOn ? "B" : "A"}});
  return fmt::format("{}{}?{}{}", server, path, query, tail);
}

/// The status comes as a number or as the text of one.
std::optional<int> ReadStatus(const std::string& reply) {
  const auto status = JsonMember<Json>(ParseReply(reply, "The traffic check's reply").value_or(Json()), "status");
  if (!status) return std::nullopt;
  return Text::ParseInt(status->is_string() ? status->get<std::string>() : JsonText(*status));
}

void UploadServerStatus(ServerIVTState code) {
  auto& saved = DIVTPrevention::Instance();
  const int64_t lastReport = saved.LastEslogServerPreventionStatus();
  // Zero means that nothing has been reported yet. Only the first code of a day is logged, even if
  // a later reply that day differs.
  if (lastReport != 0 && Dates::IsToday(lastReport)) return;
  const std::string name(NameOf(code));
  Analysis::Logger::Log("server_prevention_status",
                        {{"uuid", PlayerInfo::Instance().GetUserId()},
                         {"server_prevention", name.empty() ? std::to_string(static_cast<int>(code)) : name}});
  saved.SetLastEslogServerPreventionStatus(Clock::UnixSeconds());
}

}  // namespace

void IVTPreventionServer::RequestServerState() {
  const std::string url = PlayerUrl("/tarnwick_status", RemoteConfigManager::Instance().IVTPreventionClickSwitch());
  Http::Send(this, {.url = url}, [this](const HttpResponse& response) {
    if (response.Answered() && response.status == 200) SetServerPreventionState(response.body);
  });
}

void IVTPreventionServer::SetServerPreventionState(const std::string& reply) {
  const auto number = ReadStatus(reply);
  if (!number) return;
  const auto code = static_cast<ServerIVTState>(*number);
  // Unknow keeps this false, so ReTryLoadServeIVTState will ask again. A code outside the enum,
  // such as 7, counts as known: it is saved and may be logged as "7", but leaves the combined
  // state as it was.
  isKnown_ = code != ServerIVTState::Unknow;
  DIVTPrevention::Instance().SetServeIVTStatus(*number);
  if (const auto status = StatusOf(code)) IVTPreventionManager::Instance().SetIVTByServer(*status);
  UploadServerStatus(code);
}

IVTStatus IVTPreventionServer::GetLastServeIVTState() {
  const auto code = static_cast<ServerIVTState>(DIVTPrevention::Instance().ServeIVTStatus());
  // A saved code without a translation counts as no suspicion here, since there is no earlier
  // state to keep.
  return StatusOf(code).value_or(IVTStatus::NoPrevention);
}

// Six decimals at E+12 leave steps of 1,000,000 ms, so the time sent is exact only to about 17
// minutes.
void IVTPreventionServer::BanUser() {
  // The server expects a single-precision time, such as 1.799057E+12.
  const std::string time = fmt::format("&ts={:.6E}", static_cast<float>(Clock::UnixMs()));
  Http::Send(nullptr, {.url = PlayerUrl("/p/client_ban", IVTPreventionManager::PreventionSwitch(), time)}, {});
}
