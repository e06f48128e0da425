#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "platform/JsonFwd.h"
#include "save/LocalDataModule.h"

/// The counts that play gains and spends on several installs of one account, as the bag's coins and crowns.
///
/// The backup keeps each such count under its own key, the total that every install reads. Beside it each install
/// that counts so keeps its own part, all it ever gained minus all it spent, under the key, "-" and its check code; and
/// two keys of the count's own: "-base", what the total held apart from the parts, and "-mark", the total as such an
/// install last wrote it. The keys beside have three parts or no module in front, so an install that reads only the
/// totals leaves them out.
///
/// The total is then the base and the parts added up. An install writes only its own part, so that uploads at the same
/// moment lose nothing: one total written from an older read is put right by the next read, which sees it still equal
/// to its mark. A total that differs from its mark was written by an install that keeps no part, and stands: the base
/// becomes what it leaves beside the parts. A write whose reply was lost is harmless: a part is the install's whole
/// sum, not a step, and writing it twice counts it once.
///
/// The device keeps, for each count, the value that it and the backup last agreed on and its own part then; so what
/// it gained and spent since, while offline, before a lost reply or across a launch, is its own and adds to the rest.
namespace SharedCounts {

/// What the backup holds of one count.
struct Backup {
  std::optional<int64_t> total, mark, base;
  /// Each install's part, by its check code.
  std::map<std::string, int64_t> parts;
};

/// What a device and the backup last agreed on for one count.
struct Agreed {
  /// The device's count then.
  int64_t count = 0;
  /// The device's part then.
  int64_t part = 0;
  bool operator==(const Agreed&) const = default;
};

/// A count once the device's changes are added to the backup's.
struct Counted {
  /// Written to the backup: the total and its mark, within reach; the base; this install's part.
  int64_t total = 0, base = 0, part = 0;
  /// What the device holds from now on, and agrees on.
  int64_t count = 0;
  bool operator==(const Counted&) const = default;
};

/// Adds what the device gained and spent since it last agreed to what the backup holds. Without an agreement the
/// device has never counted with this account: the backup's total stands where there is one, and where there is none
/// the device's count is its part.
Counted Count(const Backup& backup, const std::optional<Agreed>& agreed, int64_t local, const std::string& install,
              ValueReach reach);

/// The values to store for a counted count under `key`, the total's key.
std::map<std::string, std::string> Entries(const std::string& key, const std::string& install, const Counted& counted);

/// The count that `key` stands beside, and what it holds there: "part" with the install's code, "base" or "mark".
struct Beside {
  std::string count, role, install;
};
std::optional<Beside> BesideOf(const std::string& key);

/// What the devices agreed on with one account, kept in the save.
class Agreements {
 public:
  /// The agreements with `account`; none when those kept are another account's.
  static Agreements Load(const std::string& account);
  /// Nothing before the device first counted with the account; a zero agreement for a count that it did not hold then.
  std::optional<Agreed> Of(const std::string& key) const;
  /// Once the device has counted with the account, every count that it holds later is its own gain.
  void Begin() { known_ = true; }
  /// Noted and saved at once, within the frame that changes the device's count.
  void Note(const std::string& key, Agreed agreed);

 private:
  void Save() const;
  std::string account_;
  bool known_ = false;
  std::map<std::string, Agreed> counts_;
};

}  // namespace SharedCounts
