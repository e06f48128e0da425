/*
 * Adds up one count that several installs of an account change, so that no install overwrites
 * another's share. The total is a base plus one part for each install. Count works it out from the
 * backup and from what this device last agreed on, Entries turns the result into texts for the
 * backup, and BesideOf recognises their keys again. Agreements keeps the last agreed count and
 * part of each key in Prefs, for one account at a time.
 */
#include "profile/account/SharedCounts.h"

#include <algorithm>

#include "core/Logging.h"
#include "platform/Json.h"
#include "platform/Prefs.h"
#include "platform/Text.h"

namespace SharedCounts {
namespace {

constexpr const char* kSaveKey = "UserDataAgreedCounts";
constexpr const char* kBase = "base";
constexpr const char* kMark = "mark";
/// A check code: a GUID as 32 hexadecimal digits.
constexpr size_t kCodeDigits = 32;
/// A part or base beyond this is no sum of play's.
constexpr int64_t kLargest = int64_t{1} << 52;

// Both cases are accepted; BesideOf lowers the code, so one install does not appear as two.
bool IsCode(std::string_view text) {
  return text.size() == kCodeDigits && std::ranges::all_of(text, [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
         });
}

int64_t Within(int64_t value, ValueReach reach) { return std::clamp(value, reach.least, reach.most); }

}  // namespace

Counted Count(const Backup& backup, const std::optional<Agreed>& agreed, int64_t local, const std::string& install,
              ValueReach reach) {
  int64_t others = 0, read = 0;
  std::optional<int64_t> ownRead;
  for (const auto& [code, part] : backup.parts) {
    read += part;
    if (code == install) {
      ownRead = part;
    } else {
      others += part;
    }
  }
  // A total that its mark does not name was written by an install that keeps no part: it stands as written.
  int64_t base = 0;
  // The base takes up whatever the parts do not explain. With base 10, parts of 15 and 15 and mark
  // 40, a total of 50 gives a new base of 50 - 30 = 20, and the parts stay as they are.
  if (backup.total && (!backup.mark || *backup.mark != *backup.total || !backup.base)) {
    base = *backup.total - read;
  } else if (backup.base) {
    base = *backup.base;
  }
  int64_t part = 0;
  if (agreed) {
    // Just the change since the last agreement goes to this install's part. Agreed on count 40 and
    // part 15, a local count of 47 gives 15 + 7 = 22. If the base is 10 and another install has
    // meanwhile reached 18, the total is 50 and both gains are kept.
    part = agreed->part + (local - agreed->count);
  } else if (ownRead) {
    // Without an agreement the part continues from the backup, and the local count is left out.
    part = *ownRead;
  } else if (!backup.total) {
    // With no total in the backup, the whole local count becomes this install's part. With one,
    // the part stays 0, so the local count is not added on top.
    part = local;
  }
  Counted counted;
  counted.base = base;
  counted.part = part;
  // Just the total is limited; base and part keep their full values. With a least value of 0, base
  // 0, others 3 and part -5 give a total of 0.
  counted.total = Within(base + others + part, reach);
  counted.count = counted.total;
  return counted;
}

// The mark repeats the total. An install that later writes the total alone leaves the old mark
// behind, and Count sees the difference.
std::map<std::string, std::string> Entries(const std::string& key, const std::string& install, const Counted& counted) {
  return {{key, std::to_string(counted.total)},
          {key + "-" + kMark, std::to_string(counted.total)},
          {key + "-" + kBase, std::to_string(counted.base)},
          {key + "-" + install, std::to_string(counted.part)}};
}

std::optional<Beside> BesideOf(const std::string& key) {
  // The last dash counts, so a key may hold dashes itself: "a-b-mark" gives the count "a-b" and
  // the role "mark". A dash at the very start leaves no count name and is refused.
  const size_t dash = key.rfind('-');
  if (dash == std::string::npos || dash == 0) return std::nullopt;
  const std::string count = key.substr(0, dash), role = key.substr(dash + 1);
  if (role == kBase || role == kMark) return Beside{count, role, ""};
  if (IsCode(role)) return Beside{count, "part", platform::Text::ToLower(role)};
  return std::nullopt;
}

Agreements Agreements::Load(const std::string& account) {
  Agreements agreements;
  agreements.account_ = account;
  const std::string text = platform::Prefs::GetString(kSaveKey);
  if (text.empty()) return agreements;
  const auto saved = platform::ParseJson(text);
  if (!saved || !saved->is_object()) {
    Logging::Error("The agreed counts of the backup are damaged and are left out");
    return agreements;
  }
  // Another account's counts are not taken over, and the next Note replaces them in Prefs.
  if (JsonMember<std::string>(*saved, "account") != account) return agreements;
  const auto counts = JsonMember<platform::Json>(*saved, "counts");
  if (!counts || !counts->is_object()) return agreements;
  for (const auto& [key, pair] : counts->items()) {
    // A malformed pair is skipped by itself, and the others are still read.
    if (!pair.is_array() || pair.size() != 2 || !pair[0].is_number_integer() || !pair[1].is_number_integer()) continue;
    const auto count = pair[0].get<int64_t>(), part = pair[1].get<int64_t>();
    // A count below 0 is refused but a part may be negative: agreed on count 10 and part 0, a
    // local count of 4 gives part -6.
    if (count < 0 || count > kLargest || part < -kLargest || part > kLargest) continue;
    agreements.counts_[key] = {count, part};
  }
  // Without a usable pair Of answers nothing, and Count falls back on the backup or the local
  // count.
  agreements.known_ = !agreements.counts_.empty();
  return agreements;
}

std::optional<Agreed> Agreements::Of(const std::string& key) const {
  if (!known_) return std::nullopt;
  const auto found = counts_.find(key);
  // A count that the device agreed on nothing of since it first counted with the account: it held none then.
  return found == counts_.end() ? Agreed{} : found->second;
}

void Agreements::Note(const std::string& key, Agreed agreed) {
  counts_[key] = agreed;
  // Writes the whole map, so each call replaces all that was saved before.
  Save();
}

void Agreements::Save() const {
  platform::Json counts = platform::Json::object();
  for (const auto& [key, agreed] : counts_) counts[key] = platform::Json::array({agreed.count, agreed.part});
  platform::Prefs::SetString(kSaveKey, platform::JsonText({{"account", account_}, {"counts", counts}}));
}

}  // namespace SharedCounts
