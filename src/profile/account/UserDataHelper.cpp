/*
 * Brings the values that play keeps on this device together with the account's backup, and sends
 * later changes up. A merge starts in TrySyncLocalData: it takes a snapshot of the device's
 * values, settles the level position, then the shared counts, then the rest, and each step removes
 * from the snapshot what it has dealt with, so that the remainder can go up as it is. Live changes
 * take another path: they gather in waiting_, and SendWaiting, OnRead, SendBatch and OnStored pass
 * one batch at a time through reading, comparing, writing and retrying. Both paths share the
 * agreements on counts and the reach noted in the snapshot, so a merge should come first for the
 * true limits to apply.
 */
#include "profile/account/UserDataHelper.h"

#include <fmt/format.h>

#include <limits>
#include <memory>
#include <span>

#include <algorithm>

#include "activities/core/ActivityFeature.h"
#include "config/ConfigChapterList.h"
#include "core/EventCenter.h"
#include "core/Logging.h"
#include "economy/bag/BagManager.h"
#include "engine/Timer.h"
#include "platform/EnumNames.h"
#include "platform/Json.h"
#include "platform/Text.h"
#include "profile/profile/PersonalInformationManager.h"
#include "profile/upgrades/LevelGroupBugFix.h"
#include "puzzle/daily/DailyPuzzleManager.h"
#include "save/DPlayData.h"
#include "services/analytics/FileWriteManager.h"
#include "services/device/MainThreadCommunicator.h"
#include "services/device/PlayerInfo.h"

// These names are part of the stored format: ModuleName puts them in front of the backup's keys
// and the parser reads them back. Renaming one would leave the values already stored under the old
// name unrecognised, and they would be skipped at the next merge.
constexpr auto NamesOf(UserDataModule) {
  using enum UserDataModule;
  return std::to_array<platform::EnumName<UserDataModule>>({{None, "None"},
                                                            {BagAsset, "BagAsset"},
                                                            {BagProgress, "BagProgress"},
                                                            {AcStatus, "AcStatus"},
                                                            {LevelGroup, "LevelGroup"},
                                                            {LevelProgressNormal, "LevelProgressNormal"},
                                                            {DailyV2ItemsProgress, "DailyV2ItemsProgress"},
                                                            {DailyV2RewardedState, "DailyV2RewardedState"},
                                                            {Day7AcRewardDays, "Day7AcRewardDays"},
                                                            {Cost, "Cost"},
                                                            {PersonalInformation, "PersonalInformation"},
                                                            {ButterFlyCollect, "ButterFlyCollect"}});
}

namespace {

namespace OldDataKey {
// These keys stand in the backup without a module in front, so ServerKey and
// ParseJsonDataToUserData both treat them apart. The two must change together.
constexpr const char* MainLevel = "main_level";
constexpr const char* LevelIndex = "level_Index";
constexpr const char* CheckCode = "check_code";
constexpr const char* Diamond = "diamond";
}  // namespace OldDataKey

// The bag's own key for what the backup stores as "diamond". ServerKey turns "4" into "diamond",
// but the parser does not turn it back, so code that looks such an item up in the snapshot has to
// translate it first.
constexpr const char* kDiamondId = "4";
/// How long what waits after a request that got no reply waits for a change to go up with, before it goes alone.
constexpr Seconds kTryAgainAfter{30};
/// After a count went up, the backup is read once more this much later: installs that uploaded at the same moment
/// each read before the others wrote, and the total and the devices then come to the sum of every part.
constexpr Seconds kReadAgainAfter{5};
/// A part or base of a count beyond this is no sum that play makes.
constexpr int64_t kMostPart = int64_t{1} << 52;

void SyncLog(std::string_view line) {
  Logging::Debug(line);
  FileWriteManager::WriteLog(Analysis::FileWriteType::ServerDataSync, line);
}

/// The providers of the device's values, in the order the merge asks them.
std::vector<ILocalDataModule*> Providers() {
  // The slots fix the order of asking, and with it which provider wins when two give the same key,
  // since TakeSnapshot keeps the first. The sort is stable, so an activity with slot 30 is asked
  // after DPlayData, which was listed before it.
  std::vector<std::pair<int, ILocalDataModule*>> slotted{{10, &BagManager::Instance()},
                                                         {30, &DPlayData::Instance()},
                                                         {40, &DailyPuzzleManager::Instance()},
                                                         {70, &PersonalInformationManager::Instance()}};
  for (const ActivityFeature* feature : ActivityFeature::All())
    if (feature->DataModule) slotted.emplace_back(feature->DataModuleSlot, feature->DataModule());
  std::ranges::stable_sort(slotted, {}, &std::pair<int, ILocalDataModule*>::first);
  std::vector<ILocalDataModule*> providers;
  for (const auto& [slot, provider] : slotted)
    if (provider) providers.push_back(provider);
  return providers;
}

// Gives the text under which a value is stored and compared. Booleans need their own branch,
// because fmt would write them as "true" and "false" without the capital.
std::string ValueText(const decltype(LocalDataValue::value)& value) {
  return std::visit(
      [](const auto& held) -> std::string {
        using Held = std::decay_t<decltype(held)>;
        if constexpr (std::is_same_v<Held, std::string>) {
          return held;
        } else if constexpr (std::is_same_v<Held, bool>) {
          return held ? "True" : "False";
        } else {
          return fmt::format("{}", held);
        }
      },
      value);
}

/// Enough of a refused backup to see what it held, on one line.
constexpr size_t kMostRefusedShown = 12;

// Spaces around a code do not make it another install's.
bool SameCode(std::string_view a, std::string_view b) { return platform::Text::Trim(a) == platform::Text::Trim(b); }

}  // namespace

std::string UserDataHelper::ModuleName(UserDataModule module) { return std::string(platform::NameOf(module)); }

// Says how OnRead settles a live change against the backup: Grow keeps the further value, Add goes
// through SharedCounts, and Replace sends the device's value without comparing. A module that is
// not named here is replaced, so a new one whose values must not shrink has to be added to the
// list.
UserDataHelper::UploadRule UserDataHelper::RuleOf(UserDataModule module) {
  using enum UserDataModule;
  switch (module) {
    case LevelGroup:
    case LevelProgressNormal:
    case AcStatus:
    case DailyV2ItemsProgress:
    case DailyV2RewardedState:
      return UploadRule::Grow;
    case BagAsset:
    case BagProgress:
      return UploadRule::Add;
    default:
      return UploadRule::Replace;
  }
}

// Builds the key under which the backup holds a value, for example "BagProgress-7" for key 7 of
// BagProgress. Both the merge and the live path index by this text, so it must stay the same for
// the same value.
std::string UserDataHelper::ServerKey(UserDataModule module, const std::string& key) {
  if (module == UserDataModule::None && key == OldDataKey::CheckCode) return key;
  if (module == UserDataModule::LevelGroup && (key == OldDataKey::MainLevel || key == OldDataKey::LevelIndex)) {
    return key;
  }
  if (module == UserDataModule::BagAsset && key == kDiamondId) return OldDataKey::Diamond;
  return ModuleName(module) + "-" + key;
}

std::optional<UserDataItem> UserDataHelper::ParseJsonDataToUserData(const std::string& contentKey,
                                                                    const std::string& contentValue) {
  if (contentKey == OldDataKey::Diamond) {
    return UserDataItem{UserDataType::Assset, UserDataModule::BagAsset, contentKey, contentValue};
  }
  if (contentKey == OldDataKey::CheckCode) {
    return UserDataItem{UserDataType::CheckCode, UserDataModule::None, contentKey, contentValue};
  }
  if (contentKey == OldDataKey::MainLevel || contentKey == OldDataKey::LevelIndex) {
    return UserDataItem{UserDataType::Progress, UserDataModule::LevelGroup, contentKey, contentValue};
  }
  // Exactly two parts are wanted. "BagAsset-7" is a value, while "BagAsset-7-base" has three parts
  // and "diamond-base" has no module in front, so the helper keys of a shared count never pass for
  // values of their own.
  const auto parts = platform::Text::Split(contentKey, '-');
  if (parts.size() != 2) return std::nullopt;
  const auto module = platform::ParseEnum<UserDataModule>(parts[0]);
  if (!module) return std::nullopt;
  // The range test below goes by the enumerators' numbers, so their order in UserDataModule
  // matters: a module moved out of the span from BagProgress to Day7AcRewardDays would no longer
  // be read from the backup.
  const int id = static_cast<int>(*module);
  UserDataType type = UserDataType::None;
  if (*module == UserDataModule::BagAsset) {
    type = UserDataType::Assset;
  } else if (id >= static_cast<int>(UserDataModule::BagProgress) &&
             id <= static_cast<int>(UserDataModule::Day7AcRewardDays)) {
    type = UserDataType::Progress;
  } else {
    return std::nullopt;
  }
  return UserDataItem{type, *module, parts[1], contentValue};
}

// Cuts the values into requests of at most MaxUploadDatasCount. Neighbouring keys may land in
// different requests, which is why counts go through UploadGroups instead. Empty data gives no
// chunk and so no request.
std::vector<IQNService::Texts> UserDataHelper::SplitUploadData(const IQNService::Texts& data) {
  std::vector<IQNService::Texts> chunks;
  for (const auto& entry : data) {
    if (chunks.empty() || chunks.back().size() == MaxUploadDatasCount) chunks.emplace_back();
    chunks.back().insert(entry);
  }
  return chunks;
}

// A backup without a check code counts as nobody else's, so the answer is then false.
bool UserDataHelper::IsOtherInstall() const {
  return !serverCheckCode.empty() && !SameCode(serverCheckCode, PlayerInfo::Instance().GetLocalCheckCode());
}

// The merge

bool UserDataHelper::TrySyncLocalData(const Json& document) {
  // A document of the wrong shape is refused before anything is changed: the snapshot, the check
  // code and the agreements stay as they were, and nothing is uploaded over a backup that could
  // not be read.
  const Json* storages = document.is_object() && document.contains("storages") ? &document["storages"] : nullptr;
  if (!storages || !storages->is_array()) {
    const std::string line =
        fmt::format("FB:the fetched backup is refused: it holds no list of stored values but {}",
                    document.is_object() && document.contains("storages") ? document["storages"].type_name()
                                                                          : document.type_name());
    Logging::Error(line);
    FileWriteManager::WriteLog(Analysis::FileWriteType::ServerDataSync, line);
    return false;
  }
  std::vector<UserDataItem> items;
  size_t untyped = 0;
  for (const Json& stored : *storages) {
    const auto key = JsonMember<std::string>(stored, "content_key");
    const auto value = JsonMember<std::string>(stored, "content_value");
    if (!key || !value) {
      ++untyped;
    } else if (auto item = ParseJsonDataToUserData(*key, *value)) {
      items.push_back(std::move(*item));
    }
  }
  if (untyped > 0) {
    const std::string line =
        fmt::format("FB:{} of the backup's {} stored values are left out, for they hold no text key with a text value",
                    untyped, storages->size());
    Logging::Error(line);
    FileWriteManager::WriteLog(Analysis::FileWriteType::ServerDataSync, line);
  }
  serverCheckCode.clear();
  // The first check code in the list counts; a later one is ignored.
  for (const UserDataItem& item : items) {
    if (item.DataType == UserDataType::CheckCode) {
      serverCheckCode = item.Value;
      break;
    }
  }
  // The snapshot has to come before the steps below. Takes looks up the reach of each value in it,
  // and CountShared and TrySyncData strike out what they settle, so that UploadSnapshot sends no
  // value a second time. The agreements must likewise be loaded for this account before
  // CountShared asks for them.
  TakeSnapshot();
  refused.clear();
  tookOtherInstalls_ = false;
  agreements_ = SharedCounts::Agreements::Load(account_);
  TrySyncLocalLevelGroupData(items);
  CountShared(items, *storages);
  if (items.empty()) {
    UploadSnapshot();
  } else {
    TrySyncData(items);
  }
  LogRefused();
  return true;
}

// Accepts a backup's value only if it is a number within the reach that the device gave for that
// key. A key without a known reach is refused too. Each refusal is remembered for LogRefused, so
// calling this has an effect even where the answer is not used.
bool UserDataHelper::Takes(const UserDataItem& item, const std::string& key) {
  const auto values = localDatas.reach.find(item.Module);
  const ValueReach* reach = nullptr;
  if (values != localDatas.reach.end()) {
    if (const auto found = values->second.find(key); found != values->second.end()) reach = &found->second;
  }
  const auto number = platform::Text::ParseLong(item.Value);
  if (reach && number && reach->Holds(*number)) return true;
  refused.push_back(fmt::format("{}={}", ServerKey(item.Module, key), item.Value));
  return false;
}

void UserDataHelper::LogRefused() {
  if (refused.empty()) return;
  // With 15 refused values the line shows the first 12 and ends in "and 3 more".
  const size_t shown = std::min(refused.size(), kMostRefusedShown);
  std::string line = fmt::format(
      "FB:the backup's values that this game does not back up or that play cannot reach "
      "are left out: {}",
      platform::Text::Join(std::span(refused).first(shown), ", "));
  if (shown < refused.size()) line += fmt::format(" and {} more", refused.size() - shown);
  Logging::Error(line);
  FileWriteManager::WriteLog(Analysis::FileWriteType::ServerDataSync, line);
  refused.clear();
}

void UserDataHelper::TakeSnapshot() {
  localDatas = {};
  for (ILocalDataModule* provider : Providers()) {
    const LocalData data = provider->GetLocalData();
    for (const auto& [key, entry] : data) {
      moduleDataType.try_emplace(entry.module, provider->ValueType());
      // This test must stand before the next line, whose operator[] creates the module's entry. It
      // keeps each module in the order once, at its first appearance.
      if (!localDatas.values.contains(entry.module)) localDatas.order.push_back(entry.module);
      // The first provider to give a key wins. Its reach is noted only together with its value, so
      // a later provider cannot set limits for a value that is not its own.
      if (localDatas.values[entry.module].try_emplace(key, ValueText(entry.value)).second && entry.reach) {
        localDatas.reach[entry.module].emplace(key, *entry.reach);
      }
    }
  }
}

// Settles the level position apart from the other values, because it is spread over two keys that
// only make sense together. The device's position goes up when the backup's is incomplete, out of
// range or not further; otherwise the device takes the backup's.
void UserDataHelper::TrySyncLocalLevelGroupData(const std::vector<UserDataItem>& items) {
  auto& play = DPlayData::Instance();
  const auto uploadLocal = [&] {
    UploadNow(UserDataModule::LevelGroup, {{OldDataKey::MainLevel, std::to_string(play.CompletedLevelGroupCount())},
                                           {OldDataKey::LevelIndex, std::to_string(play.CurrentLevelGroupLevel())}});
  };
  std::vector<const UserDataItem*> position;
  for (const UserDataItem& item : items) {
    if (item.Module == UserDataModule::LevelGroup) position.push_back(&item);
  }
  // Anything but exactly two entries, be it one key missing or a key given twice, is no position
  // that can be compared.
  if (position.size() != 2) return uploadLocal();
  const UserDataItem& groupItem = position[0]->Key == OldDataKey::MainLevel ? *position[0] : *position[1];
  const UserDataItem& indexItem = &groupItem == position[0] ? *position[1] : *position[0];
  const auto group = platform::Text::ParseInt(groupItem.Value);
  const auto index = platform::Text::ParseInt(indexItem.Value);
  const auto& groups = ConfigChapterList::GetLevelGroupSequence();
  const int groupCount = static_cast<int>(groups.size());
  // Within a group the position runs from its first level to its last; past the last group there is none.
  int groupSize = 1;
  if (group && *group >= 0 && *group < groupCount) {
    const auto [first, last] = ConfigChapterList::GetLevelGroupRangeBySequence(groups[*group]);
    groupSize = last - first + 1;
  }
  // A group of levels 11 to 20 has a size of 10, so an index from 0 to 10 passes. A group equal to
  // groupCount means that all groups are done; groupSize then stays 1 and the index may be 0 or 1.
  if (!group || !index || *group < 0 || *group > groupCount || *index < 0 || *index > groupSize) {
    refused.push_back(fmt::format("{}={}, {}={}", groupItem.Key, groupItem.Value, indexItem.Key, indexItem.Value));
    return uploadLocal();
  }
  LevelGroupBugFix::Instance().TryFixFBLevelGroup(*group, *index);
  // Folds the two numbers into one that sorts by group first: group 3 at level 12 gives 3012,
  // which is less than 4000 for group 4 at level 0. This holds as long as no level within a group
  // reaches 1000.
  const int64_t local = int64_t{play.CompletedLevelGroupCount()} * 1000 + play.CurrentLevelGroupLevel();
  const int64_t server = int64_t{*group} * 1000 + *index;
  // Equal positions also go up, which writes the same values again and changes nothing.
  if (server <= local) return uploadLocal();
  // The position only grows: a further one in the backup was reached on another install, or on this one before its
  // saves were lost, whichever install merged last.
  SyncLog(fmt::format("FB:the level position comes from the backup: {0}/{1}", *group, *index));
  tookOtherInstalls_ = true;
  play.SetCompletedLevelGroupCount(*group);
  play.SetCurrentLevelGroupLevel(*index);
  play.UpdateLevelInfo(false);
  EventCenter::Send(EventKeys::EventOnLevelUp);
  EventCenter::Send(EventKeys::EventOnNormalLevelAmend, true);
}

void UserDataHelper::TrySyncData(const std::vector<UserDataItem>& items) {
  struct Results {
    SyncState state;
    std::vector<UserDataModule> order;
    std::map<UserDataModule, UserDataTexts> values;
  };
  std::vector<Results> results;
  // Sorts a settled value under the direction in which it travels. An empty value is dropped, so
  // it is neither patched nor uploaded, although its key has already left the snapshot.
  const auto add = [&](SyncState state, UserDataModule module, const std::string& key, const std::string& value) {
    if (value.empty()) return;
    auto group = std::ranges::find(results, state, &Results::state);
    if (group == results.end()) group = results.insert(results.end(), Results{state});
    if (!group->values.contains(module)) group->order.push_back(module);
    group->values[module][key] = value;
  };
  // The device's values that the backup also holds, to tell which of the backup's differ.
  std::map<std::pair<UserDataModule, std::string>, std::string> mergedLocal;

  for (const UserDataItem& item : items) {
    if (item.DataType == UserDataType::CheckCode || item.Module == UserDataModule::LevelGroup) continue;
    // The counts that play gains and spends are added up apart.
    if (RuleOf(item.Module) == UploadRule::Add) continue;
    const auto module = localDatas.values.find(item.Module);
    if (module == localDatas.values.end()) {
      Logging::Error("module can not found,please check this module:{0} is registered", ModuleName(item.Module));
      continue;
    }
    const DataValueType type = moduleDataType[item.Module];
    const std::string& key = item.Key;
    // Only what this device itself backs up, within what play can reach, comes back: a key that it lacks is one that
    // it never gave, and a value beyond reach would hand the player what no play earns. Its own value then stays, and
    // goes up in place of the backup's.
    auto& local = module->second;
    const auto held = local.find(key);
    // Takes is asked first, so that a refused value is logged even where the device does not hold
    // the key. The second test also covers a key listed twice in the backup: the first entry
    // struck it from the snapshot, so the later one is passed over.
    if (!Takes(item, key) || held == local.end()) continue;
    // This has to be a copy, since erasing the entry two lines on destroys the text it came from.
    const std::string mine = held->second;
    mergedLocal[{item.Module, key}] = mine;
    local.erase(held);
    // Whichever install wrote last, what only grows takes the further of the two.
    if (type == DataValueType::Int) {
      // With 12 on the device and 15 in the backup, the device takes 15. With equal numbers, or
      // with one that cannot be read, the device's own value goes up.
      const auto own = platform::Text::ParseLong(mine), theirs = platform::Text::ParseLong(item.Value);
      const bool further = own && theirs && *theirs > *own;
      further ? add(SyncState::Server2Local, item.Module, key, item.Value)
              : add(SyncState::Local2Server, item.Module, key, mine);
    } else if (type == DataValueType::Bool) {
      platform::Text::ToLower(item.Value) == "true" ? add(SyncState::Server2Local, item.Module, key, item.Value)
                                                    : add(SyncState::Local2Server, item.Module, key, mine);
    } else {
      add(SyncState::Local2Server, item.Module, key, mine);
    }
  }

  for (const Results& group : results) {
    for (const UserDataModule module : group.order) {
      if (group.state == SyncState::Server2Local) {
        for (const auto& [key, value] : group.values.at(module)) {
          const auto held = mergedLocal.find({module, key});
          if (held == mergedLocal.end() || held->second != value) tookOtherInstalls_ = true;
        }
        SyncLog(fmt::format("FB:patching {0} with {1} values", ModuleName(module), group.values.at(module).size()));
        EventCenter::Send(EventKeys::EventPatchUserData2Client, module, group.values.at(module));
      } else if (group.state == SyncState::Local2Server) {
        UploadNow(module, group.values.at(module));
      }
    }
  }
  UploadSnapshot();
}

// Sends what the merge steps left in the snapshot, then this install's check code, by which a
// later merge tells who merged last. Modules whose values were all settled are empty by now, and
// UploadNow passes over them.
void UserDataHelper::UploadSnapshot() {
  // The keys that the backup lacked, which now hold the device's values.
  for (const UserDataModule module : localDatas.order) UploadNow(module, localDatas.values[module]);
  UploadNow(UserDataModule::None, {{OldDataKey::CheckCode, PlayerInfo::Instance().GetLocalCheckCode()}});
}

// Counts that play gains and spends

std::string UserDataHelper::Install() {
  // The code becomes part of the keys in the backup and is looked up among the parts, so it is
  // brought to one spelling. Under a second spelling the install would not find its own part and
  // would start another beside it.
  return platform::Text::ToLower(platform::Text::Trim(PlayerInfo::Instance().GetLocalCheckCode()));
}

namespace {

/// What the backup holds of each count that play gains and spends, by its key; `total` says whether a total is one
/// that the device may take.
std::map<std::string, SharedCounts::Backup> ReadCounts(const Json& storages,
                                                       const std::function<bool(const UserDataItem&)>& total) {
  std::map<std::string, SharedCounts::Backup> counts;
  for (const Json& stored : storages) {
    const auto key = JsonMember<std::string>(stored, "content_key");
    const auto value = JsonMember<std::string>(stored, "content_value");
    if (!key || !value) continue;
    const auto number = platform::Text::ParseLong(*value);
    if (const auto beside = SharedCounts::BesideOf(*key)) {
      // Only the module is wanted here, to see whether the key belongs to a count at all; the
      // value passed in plays no role.
      const auto of = UserDataHelper::ParseJsonDataToUserData(beside->count, "");
      if (!of || UserDataHelper::RuleOf(of->Module) != UserDataHelper::UploadRule::Add || !number) continue;
      // A sum beyond any that play makes is left out, as a total beyond reach is.
      if (*number > kMostPart || *number < -kMostPart) continue;
      // The entry is made only after the checks above, so a foreign key leaves no empty count
      // behind. The numbers that get here are at most 2^52 either way, and 2000 of them still add
      // up within 64 bits.
      auto& count = counts[beside->count];
      if (beside->role == "base") {
        count.base = *number;
      } else if (beside->role == "mark") {
        count.mark = *number;
      } else {
        count.parts[beside->install] = *number;
      }
      continue;
    }
    const auto item = UserDataHelper::ParseJsonDataToUserData(*key, *value);
    if (!item || UserDataHelper::RuleOf(item->Module) != UserDataHelper::UploadRule::Add) continue;
    auto& count = counts[*key];
    // A refused total leaves the field empty but keeps the count's parts, base and mark, so
    // SharedCounts::Count sees a backup without a total rather than one with a wrong total.
    if (number && total(*item)) count.total = *number;
  }
  return counts;
}

}  // namespace

void UserDataHelper::CountShared(const std::vector<UserDataItem>& items, const Json& storages) {
  const auto counts = ReadCounts(storages, [&](const UserDataItem& item) {
    // The parser leaves "diamond" as the key while the snapshot knows it as "4". Without this
    // translation no reach would be found and the total would be refused.
    const std::string key =
        item.Module == UserDataModule::BagAsset && item.Key == OldDataKey::Diamond ? kDiamondId : item.Key;
    // A count that this device does not give is none of its business, and is logged with those beyond reach.
    const auto module = localDatas.values.find(item.Module);
    const bool gives = module != localDatas.values.end() && module->second.contains(key);
    return Takes(item, key) && gives;
  });
  const std::string install = Install();
  std::map<UserDataModule, UserDataTexts> patches;
  std::vector<IQNService::Texts> groups;
  for (const UserDataModule module : localDatas.order) {
    if (RuleOf(module) != UploadRule::Add) continue;
    auto& values = localDatas.values[module];
    // The loop moves on by erasing, so a continue strikes the entry out as well. No count is left
    // for UploadSnapshot, which would write a bare total without its mark and part.
    for (auto entry = values.begin(); entry != values.end(); entry = values.erase(entry)) {
      const auto& [key, value] = *entry;
      const auto local = platform::Text::ParseLong(value);
      if (!local) continue;
      const std::string serverKey = ServerKey(module, key);
      const auto found = counts.find(serverKey);
      const SharedCounts::Backup backup = found == counts.end() ? SharedCounts::Backup{} : found->second;
      const auto counted =
          SharedCounts::Count(backup, agreements_.Of(serverKey), *local, install, ReachOf({module, key, value}));
      if (counted.count != *local) {
        patches[module][key] = std::to_string(counted.count);
        tookOtherInstalls_ = true;
      }
      // Noted even when the count did not change, because the part and the agreement may still be
      // new.
      agreements_.Note(serverKey, {counted.count, counted.part});
      groups.push_back(SharedCounts::Entries(serverKey, install, counted));
    }
  }
  // This must follow the loop. On a device that never counted with the account, Of has to answer
  // nothing, so that the backup's total stands. Begun earlier, it would answer with a zero
  // agreement, and a device holding 100 beside a backup of 250 would come to 350 instead of 250.
  agreements_.Begin();
  for (const auto& [module, values] : patches) {
    SyncLog(fmt::format("FB:patching {0} with {1} values", ModuleName(module), values.size()));
    EventCenter::Send(EventKeys::EventPatchUserData2Client, module, values);
  }
  UploadGroups(groups);
}

// Asks the bag for the count as it is at this moment, not as it was in the snapshot. A value that
// is not held as an int gives nothing, and OnRead then falls back on the value that came with the
// change.
std::optional<int64_t> UserDataHelper::CurrentCount(UserDataModule module, const std::string& key) const {
  for (const auto& [held, value] : BagManager::Instance().GetLocalData()) {
    if (value.module != module || held != key) continue;
    if (const auto* count = std::get_if<int>(&value.value)) return *count;
  }
  return std::nullopt;
}

// Packs whole groups into requests, so that a total never travels without the mark, base and part
// that explain it. A group is sent ahead of the limit rather than split across it.
void UserDataHelper::UploadGroups(const std::vector<IQNService::Texts>& groups) {
  IQNService::Texts chunk;
  const auto send = [&] {
    if (!chunk.empty()) UploadChunk(std::exchange(chunk, {}));
  };
  for (const IQNService::Texts& group : groups) {
    if (chunk.size() + group.size() > MaxUploadDatasCount) send();
    chunk.insert(group.begin(), group.end());
  }
  send();
}

// Uploads

void UserDataHelper::UploadNow(UserDataModule module, const UserDataTexts& data) {
  if (data.empty()) return;
  IQNService::Texts texts;
  for (const auto& [key, value] : data) texts[ServerKey(module, key)] = value;
  for (const IQNService::Texts& chunk : SplitUploadData(texts)) UploadChunk(chunk);
}

// The replies to a merge's uploads are only logged; retrying belongs to the live path, which goes
// through SendBatch.
void UserDataHelper::UploadChunk(const IQNService::Texts& chunk) {
  mNetService.UploadData2Server(
      chunk,
      [](const Net::RequestResult& result) {
        Logging::Debug(result.HasError() ? "FB:UpLoadToServer Put Failed:{0}" : "FB:UpLoadToServer Put Success:{0}",
                       result.HasError() ? result.ErrorMessage : result.Message);
      },
      [](const Net::RequestResult& result) {
        Logging::Debug(result.HasError() ? "FB:UpLoadToServer Post Failed:{0}" : "FB:UpLoadToServer Post Success:{0}",
                       result.HasError() ? result.ErrorMessage : result.Message);
      });
}

// Live changes

void UserDataHelper::UpLoadToServer(UserDataModule module, const UserDataTexts& data) {
  // Setting a patched count on the device can itself be reported as a change. It came from the
  // backup, so it is not sent back.
  if (patching_) return;
  // Changes are kept by server key, so a value that goes from 5 to 7 before it is sent goes up
  // once, as 7.
  for (const auto& [key, value] : data) waiting_[ServerKey(module, key)] = {module, key, value};
  SendWaiting();
}

void UserDataHelper::Forget() {
  // The timers and the replies that alter state are bound to live_, so it is renewed together with
  // the fields below. A reply from an earlier round that still arrived would otherwise disturb the
  // count of unanswered requests in the next one.
  live_.Renew();
  waiting_.clear();
  sending_ = false;
  unanswered_ = 0;
  refusedSession_ = false;
}

void UserDataHelper::ResendRefused() {
  if (!sending_) SendWaiting();
}

void UserDataHelper::Requeue(const Change& change) {
  // A newer change that is already waiting wins: if 5 failed to go up while 7 came in, the 7
  // stays.
  waiting_.try_emplace(ServerKey(change.module, change.key), change);
}

void UserDataHelper::SendWaiting() {
  // Only one round runs at a time. Changes that arrive meanwhile stay in waiting_, and every path
  // that ends a round must clear sending_, or nothing would go up again.
  if (sending_ || waiting_.empty()) return;
  sending_ = true;
  refusedSession_ = false;
  // Emptying waiting_ here lets new changes gather while this batch is under way. The batch is
  // shared with the callback because it has to outlive this call.
  const auto batch = std::make_shared<const Changes>(std::exchange(waiting_, {}));
  const bool reads =
      std::ranges::any_of(*batch, [](const auto& entry) { return RuleOf(entry.second.module) != UploadRule::Replace; });
  // Values that are simply replaced need no comparison, so an empty list stands in for the read
  // and saves a request.
  if (!reads) return OnRead(*batch, Net::RequestResult::Ok(R"({"storages": []})"));
  // The whole list, for the parts of every install that counts with the account.
  mNetService.GetAllData([this, owner = OwnerRef(&live_), batch](const Net::RequestResult& result) {
    MainThreadCommunicator::ExecuteAsync(owner, [this, batch, result] { OnRead(*batch, result); });
  });
}

ValueReach UserDataHelper::ReachOf(const Change& change) const {
  const auto module = localDatas.reach.find(change.module);
  if (module != localDatas.reach.end()) {
    if (const auto reach = module->second.find(change.key); reach != module->second.end()) return reach->second;
  }
  // Without a noted reach, as before the first merge, any count from zero to the largest int is
  // accepted.
  return {0, std::numeric_limits<int>::max()};
}

namespace {

/// Whether a request that failed so may well succeed when sent again: its reply did not come, or the server could not
/// answer for the moment.
bool MayTryAgain(const Net::RequestResult& result) {
  // "503" may be tried again, "404" may not. Both callers deal with "401" before they ask, since
  // that needs a new session rather than time.
  return result.ErrorCode == Net::RequestResult::kNoReply || result.ErrorCode.starts_with('5');
}

}  // namespace

void UserDataHelper::OnRead(const Changes& batch, const Net::RequestResult& read) {
  const auto document = read.HasError() ? std::nullopt : ParseReply(read.Message, "FB:the backup's values read");
  const Json* storages =
      document && document->is_object() && document->contains("storages") && (*document)["storages"].is_array()
          ? &(*document)["storages"]
          : nullptr;
  if (!storages) {
    // The whole batch goes back before anyone is told, and sending_ is cleared first, so a
    // listener may start a new round at once.
    for (const auto& [serverKey, change] : batch) Requeue(change);
    sending_ = false;
    if (read.ErrorCode == "401") {
      refusedSession_ = true;
      if (listener_.sessionRefused) listener_.sessionRefused();
      return;
    }
    if (read.HasError() && MayTryAgain(read)) {
      // What waits goes up with the next change, or alone a while later.
      Timer::After(&live_, kTryAgainAfter, [this] { SendWaiting(); });
      return SyncLog(fmt::format("FB:the backup's values could not be read before an upload: {0}", read.ErrorCode));
    }
    return Unusable(read.HasError() ? "its read was answered " + read.ErrorCode : "its read holds no list");
  }
  std::map<std::string, int64_t> held;
  for (const Json& stored : *storages) {
    const auto key = JsonMember<std::string>(stored, "content_key");
    const auto value = JsonMember<std::string>(stored, "content_value");
    const auto number = value ? platform::Text::ParseLong(*value) : std::nullopt;
    if (key && number) held[*key] = *number;
  }
  const auto heldOf = [&](const std::string& serverKey) {
    const auto found = held.find(serverKey);
    return found == held.end() ? std::nullopt : std::optional(found->second);
  };
  // The level position is one value in two keys, the groups before the level within the group.
  bool positionBehind = false;
  const auto group = batch.find(OldDataKey::MainLevel), index = batch.find(OldDataKey::LevelIndex);
  if (group != batch.end() && index != batch.end()) {
    const auto mine = std::pair(platform::Text::ParseLong(group->second.value).value_or(0),
                                platform::Text::ParseLong(index->second.value).value_or(0));
    // Pairs compare by group first, so 4/0 is further than 3/12. Unless both keys are in the batch
    // and both are numbers in the backup, the device's position is not held to be behind.
    const auto theirs = std::pair(heldOf(OldDataKey::MainLevel), heldOf(OldDataKey::LevelIndex));
    positionBehind = theirs.first && theirs.second && std::pair(*theirs.first, *theirs.second) > mine;
  }
  const auto counts = ReadCounts(*storages, [&](const UserDataItem& item) {
    const std::string key =
        item.Module == UserDataModule::BagAsset && item.Key == OldDataKey::Diamond ? kDiamondId : item.Key;
    // ReadCounts asks only about values that parse as numbers, so the -1 never decides anything.
    return ReachOf({item.Module, key, ""}).Holds(platform::Text::ParseLong(item.Value).value_or(-1));
  });

  const std::string install = Install();
  std::vector<Sending> sending;
  std::map<UserDataModule, UserDataTexts> patches;
  for (const auto& [serverKey, change] : batch) {
    const UploadRule rule = RuleOf(change.module);
    if (rule == UploadRule::Add) {
      // The count as the device holds it now: what changed since the batch was made goes up with it.
      auto local = CurrentCount(change.module, change.key);
      if (!local) local = platform::Text::ParseLong(change.value);
      if (!local) continue;
      const auto found = counts.find(serverKey);
      const SharedCounts::Backup backup = found == counts.end() ? SharedCounts::Backup{} : found->second;
      // Suppose the device and backup agreed on 100 with an own part of 30, another install has
      // since added 50, and the device now holds 120. Its own gain of 20 is added to the backup's
      // 150: the count becomes 170 and the part 50, provided that is within reach.
      const auto counted = SharedCounts::Count(backup, agreements_.Of(serverKey), *local, install, ReachOf(change));
      if (counted.count != *local) patches[change.module][change.key] = std::to_string(counted.count);
      agreements_.Note(serverKey, {counted.count, counted.part});
      // What the backup holds already is not sent again.
      const auto part = backup.parts.find(install);
      // All four stored values must match, for a right total with an old mark would be read as
      // written by an install that keeps no part. This test also ends the repeated reading that
      // OnStored starts: once nothing differs, nothing is sent and no further read is planned.
      const bool held = backup.total == counted.total && backup.mark == counted.total && backup.base == counted.base &&
                        part != backup.parts.end() && part->second == counted.part;
      if (!held) sending.push_back({change, SharedCounts::Entries(serverKey, install, counted)});
      continue;
    }
    const auto mine = platform::Text::ParseLong(change.value);
    // A backup's value that play cannot reach counts for none, as the merge leaves it out.
    auto theirs = heldOf(serverKey);
    if (theirs && !ReachOf(change).Holds(*theirs)) theirs.reset();
    // Text that is not a number cannot be compared, so it goes up as it is.
    if (rule == UploadRule::Replace || !mine || !theirs) {
      sending.push_back({change, {{serverKey, change.value}}});
      continue;
    }
    // Both keys of the level position follow one verdict. Compared singly, 4/0 against 3/12 would
    // keep the group from one side and the level from the other.
    const bool behind = change.module == UserDataModule::LevelGroup ? positionBehind : *theirs > *mine;
    // Another install is further: the backup keeps its value, and this device takes it at its next merge.
    if (behind) {
      SyncLog(fmt::format("FB:{0} stays at the backup's {1}, which is further than this device's {2}", serverKey,
                          *theirs, *mine));
    } else {
      sending.push_back({change, {{serverKey, change.value}}});
    }
  }
  Patch(patches);
  SendBatch(std::move(sending));
}

void UserDataHelper::SendBatch(std::vector<Sending> sending) {
  // A count goes up whole with the values beside it, in one request.
  std::vector<std::vector<Sending>> chunks;
  // Starting at the limit makes the first value open the first chunk. With a limit of 10 and
  // counts of four keys each, two counts fill a chunk with eight and the third opens the next.
  size_t keys = MaxUploadDatasCount;
  for (Sending& value : sending) {
    if (keys + value.texts.size() > MaxUploadDatasCount) {
      chunks.emplace_back();
      keys = 0;
    }
    keys += value.texts.size();
    chunks.back().push_back(std::move(value));
  }
  // The backup already held everything, so no reply will come to end the round; it ends here, and
  // changes that came in meanwhile get their turn.
  if (chunks.empty()) {
    sending_ = false;
    return SendWaiting();
  }
  // Set in full before the first request leaves, so that an early reply cannot take the round for
  // finished.
  unanswered_ = chunks.size();
  for (auto& chunk : chunks) {
    IQNService::Texts texts;
    // The texts are gathered before the next line moves the chunk away. The moved chunk is kept
    // for the reply, which needs the changes to put them back on failure.
    for (const Sending& value : chunk) texts.insert(value.texts.begin(), value.texts.end());
    const auto sent = std::make_shared<const std::vector<Sending>>(std::move(chunk));
    mNetService.UploadData2Server(
        texts,
        [this, owner = OwnerRef(&live_), sent](const Net::RequestResult& result) {
          MainThreadCommunicator::ExecuteAsync(owner, [this, sent, result] { OnStored(*sent, result); });
        },
        [](const Net::RequestResult& result) {
          Logging::Debug(result.HasError() ? "FB:UpLoadToServer Post Failed:{0}" : "FB:UpLoadToServer Post Success:{0}",
                         result.HasError() ? result.ErrorMessage : result.Message);
        });
  }
}

void UserDataHelper::OnStored(const std::vector<Sending>& chunk, const Net::RequestResult& result) {
  Logging::Debug(result.HasError() ? "FB:UpLoadToServer Put Failed:{0}" : "FB:UpLoadToServer Put Success:{0}",
                 result.HasError() ? result.ErrorMessage : result.Message);
  std::string unusable;
  if (result.HasError()) {
    // Whether or not it was stored, sending it again counts it once: a count goes up as its whole sum.
    for (const Sending& value : chunk) Requeue(value.change);
    // Only noted here. The listener hears of it once, after the last reply of the round, however
    // many chunks were refused.
    if (result.ErrorCode == "401") {
      refusedSession_ = true;
    } else if (MayTryAgain(result)) {
      Timer::After(&live_, kTryAgainAfter, [this] { SendWaiting(); });
      SyncLog(fmt::format("FB:an upload got no answer ({0}); it goes up again with the next change", result.ErrorCode));
    } else {
      unusable = "a write was refused with " + result.ErrorCode;
    }
  } else {
    if (listener_.uploaded) listener_.uploaded();
    std::vector<Change> counts;
    for (const Sending& value : chunk) {
      if (RuleOf(value.change.module) == UploadRule::Add) counts.push_back(value.change);
    }
    if (!counts.empty()) {
      // The requeued changes carry old values, but for counts OnRead asks the bag for the present
      // one. A newer change already waiting is not overwritten.
      Timer::After(&live_, kReadAgainAfter, [this, counts] {
        for (const Change& change : counts) Requeue(change);
        SendWaiting();
      });
    }
  }
  // Until the last chunk is answered the round stays open, and only an unusable reply is reported
  // straight away.
  if (--unanswered_ > 0) {
    if (!unusable.empty()) Unusable(unusable);
    return;
  }
  sending_ = false;
  if (!unusable.empty()) return Unusable(unusable);
  if (refusedSession_) {
    if (listener_.sessionRefused) listener_.sessionRefused();
    return;
  }
  // A change that came meanwhile goes up now; one that waits after a lost reply, with the next change.
  if (!result.HasError()) SendWaiting();
}

// Both callers have put the failed changes back before this, and no timer is set, so they wait for
// the next change or for ResendRefused.
void UserDataHelper::Unusable(const std::string& why) {
  SyncLog("FB:the backend's reply cannot be used: " + why);
  if (listener_.unusable) listener_.unusable(why);
}

void UserDataHelper::Patch(const std::map<UserDataModule, UserDataTexts>& patches) {
  if (patches.empty()) return;
  // The flag covers just the events, so that UpLoadToServer ignores the changes they cause. It is
  // lowered before the listener is told, so a change that the listener makes goes up as usual.
  patching_ = true;
  for (const auto& [module, values] : patches) {
    SyncLog(fmt::format("FB:{0} takes {1} counts that another install changed", ModuleName(module), values.size()));
    EventCenter::Send(EventKeys::EventPatchUserData2Client, module, values);
  }
  patching_ = false;
  if (listener_.tookOtherInstalls) listener_.tookOtherInstalls();
}
