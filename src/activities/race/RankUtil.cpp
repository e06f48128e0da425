/*
 * Small helpers for the races: goal names, the network check with its retry, and random numbers
 * and ids drawn from one shared engine.
 */
#include "activities/race/RankUtil.h"

#include <fmt/format.h>

#include "core/TimerManager.h"
#include "core/Tools.h"
#include "core/WebTime.h"
#include "platform/Random.h"
#include "profile/profile/PersonalInformationManager.h"
#include "services/device/NetworkChecker.h"
#include "ui/loading/NoWifiTips.h"
#include "ui/panel/UIManager.h"

namespace RankUtil {

namespace {
// Read in both directions, by ParseRankEnum and GetRankEnumStr, so a kind added here is known to
// both. Names match exactly, including case; an unknown name gives no value and an unknown kind an
// empty text.
constexpr std::array<std::pair<RankEnum, std::string_view>, 5> kGoalTypes = {{{RankEnum::Word, "words"},
                                                                              {RankEnum::Level, "level"},
                                                                              {RankEnum::Score, "score"},
                                                                              {RankEnum::Butterfly, "butterfly"},
                                                                              {RankEnum::GoldenLetter, "golden"}}};
}  // namespace

std::optional<RankEnum> ParseRankEnum(std::string_view goalType) {
  for (const auto& [kind, text] : kGoalTypes)
    if (text == goalType) return kind;
  return std::nullopt;
}

std::string_view GetRankEnumStr(RankEnum kind) {
  for (const auto& [known, text] : kGoalTypes)
    if (known == kind) return text;
  return {};
}

bool IsSelf(std::string_view roleId) { return PersonalInformationManager::Instance().GetUserId() == roleId; }

bool IsNetworkOk() { return Tools::IsNetworkConnect() && WebTime::Now().has_value(); }

// True means go on now, and `retry` is not called. On false the caller must stop: `retry` may
// follow later from the tip, or not at all if the tip could not be shown.
bool CheckNetworkOk(std::function<void()> retry) {
  if (IsNetworkOk()) return true;
  auto* tips = UI().ShowPanel<NoWifiTips>();
  if (!tips) return false;
  tips->SetRetryCallback(
      tips,
      [tips, retry = std::move(retry)] {
        // Added before Close, so that it is in place however soon the hiding ends. The short
        // countdown then runs the retry after the tip's hide callback has returned.
        tips->HideAnimFinishedCallBack.Add(nullptr, [retry] {
          TimerManager::Instance().AddGameCountDownListener(nullptr, "rank_network_retry", 0.03f, {}, retry);
        });
        tips->Close();
      },
      true);
  return false;
}

std::mt19937& Random() {
  // Drawn from the game's own chance, so that a run repeats from its seed.
  static std::mt19937 engine{static_cast<std::mt19937::result_type>(platform::Random::Source().Next())};
  return engine;
}

// Both ends are included, so list callers pass size - 1. They must rule out an empty list first:
// (0, -1) is swapped to (-1, 0) and can return -1.
int RandomRange(int low, int high) {
  if (high < low) std::swap(low, high);
  return std::uniform_int_distribution<int>(low, high)(Random());
}

float RandomUnit() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(Random()); }

std::string NewGuid() {
  std::uniform_int_distribution<uint32_t> word;
  std::array<uint32_t, 4> bits{word(Random()), word(Random()), word(Random()), word(Random())};
  // For example, 0x12345678 becomes 0x12344678 and prints as the groups 1234-4678. The next line
  // makes the fourth group begin with 8, 9, a or b.
  bits[1] = (bits[1] & 0xFFFF0FFFu) | 0x00004000u;  // version 4
  bits[2] = (bits[2] & 0x3FFFFFFFu) | 0x80000000u;  // the RFC variant
  return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:04x}{:08x}", bits[0], bits[1] >> 16, bits[1] & 0xFFFF,
                     bits[2] >> 16, bits[2] & 0xFFFF, bits[3]);
}

}  // namespace RankUtil
