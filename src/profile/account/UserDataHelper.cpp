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
constexpr const char* MainLevel = "main_level";
constexpr const char* LevelIndex = "level_Index";
constexpr const char* CheckCode = "check_code";
constexpr const char* Diamond = "diamond";
}  // namespace OldDataKey

constexpr const char* kDiamondId = "4";

void SyncLog(std::string_view line) {
  Logging::Debug(line);
  FileWriteManager::WriteLog(Analysis::FileWriteType::ServerDataSync, line);
}

/// The providers of the device's values, in the order the merge asks them.
std::vector<ILocalDataModule*> Providers() {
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

bool SameCode(std::string_view a, std::string_view b) { return platform::Text::Trim(a) == platform::Text::Trim(b); }

}  // namespace

std::string UserDataHelper::ModuleName(UserDataModule module) { return std::string(platform::NameOf(module)); }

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
  const auto parts = platform::Text::Split(contentKey, '-');
  if (parts.size() != 2) return std::nullopt;
  const auto module = platform::ParseEnum<UserDataModule>(parts[0]);
  if (!module) return std::nullopt;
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

std::vector<IQNService::Texts> UserDataHelper::SplitUploadData(const IQNService::Texts& data) {
  std::vector<IQNService::Texts> chunks;
  for (const auto& entry : data) {
    if (chunks.empty() || chunks.back().size() == MaxUploadDatasCount) chunks.emplace_back();
    chunks.back().insert(entry);
  }
  return chunks;
}

bool UserDataHelper::IsOtherInstall() const {
  return !serverCheckCode.empty() && !SameCode(serverCheckCode, PlayerInfo::Instance().GetLocalCheckCode());
}

// The merge

bool UserDataHelper::TrySyncLocalData(const Json& document) {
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
  for (const UserDataItem& item : items) {
    if (item.DataType == UserDataType::CheckCode) {
      serverCheckCode = item.Value;
      break;
    }
  }
  TakeSnapshot();
  refused.clear();
  tookOtherInstalls_ = false;
  agreed_.clear();
  TrySyncLocalLevelGroupData(items);
  if (items.empty()) {
    UploadSnapshot();
  } else {
    TrySyncData(items);
  }
  LogRefused();
  return true;
}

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
      if (!localDatas.values.contains(entry.module)) localDatas.order.push_back(entry.module);
      if (localDatas.values[entry.module].try_emplace(key, ValueText(entry.value)).second && entry.reach) {
        localDatas.reach[entry.module].emplace(key, *entry.reach);
      }
    }
  }
}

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
  if (!group || !index || *group < 0 || *group > groupCount || *index < 0 || *index > groupSize) {
    refused.push_back(fmt::format("{}={}, {}={}", groupItem.Key, groupItem.Value, indexItem.Key, indexItem.Value));
    return uploadLocal();
  }
  LevelGroupBugFix::Instance().TryFixFBLevelGroup(*group, *index);
  const int64_t local = int64_t{play.CompletedLevelGroupCount()} * 1000 + play.CurrentLevelGroupLevel();
  const int64_t server = int64_t{*group} * 1000 + *index;
  if (server <= local) return uploadLocal();
  // The position only grows: the backup keeps a further one, which this install takes only when another wrote the
  // backup last. This one may have won levels that its saves lost, or another install signed in at the same time.
  if (!IsOtherInstall())
    return SyncLog(fmt::format("FB:the backup keeps its further level position {0}/{1}", *group, *index));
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
  const auto add = [&](SyncState state, UserDataModule module, const std::string& key, const std::string& value) {
    if (value.empty()) return;
    auto group = std::ranges::find(results, state, &Results::state);
    if (group == results.end()) group = results.insert(results.end(), Results{state});
    if (!group->values.contains(module)) group->order.push_back(module);
    group->values[module][key] = value;
  };
  const bool otherInstall = IsOtherInstall();
  // The device's values that the backup also holds, to tell which of the backup's differ.
  std::map<std::pair<UserDataModule, std::string>, std::string> mergedLocal;

  for (const UserDataItem& item : items) {
    if (item.DataType == UserDataType::CheckCode || item.Module == UserDataModule::LevelGroup) continue;
    const auto module = localDatas.values.find(item.Module);
    if (module == localDatas.values.end()) {
      Logging::Error("module can not found,please check this module:{0} is registered", ModuleName(item.Module));
      continue;
    }
    const DataValueType type = moduleDataType[item.Module];
    const std::string key =
        item.Module == UserDataModule::BagAsset && item.Key == OldDataKey::Diamond ? kDiamondId : item.Key;
    // Only what this device itself backs up, within what play can reach, comes back: a key that it lacks is one that
    // it never gave, and a value beyond reach would hand the player what no play earns. Its own value then stays, and
    // goes up in place of the backup's.
    auto& local = module->second;
    const auto held = local.find(key);
    if (!Takes(item, key) || held == local.end()) continue;
    const std::string mine = held->second;
    mergedLocal[{item.Module, key}] = mine;
    local.erase(held);
    if (item.DataType == UserDataType::Assset) {
      otherInstall ? add(SyncState::Server2Local, item.Module, key, item.Value)
                   : add(SyncState::Local2Server, item.Module, key, mine);
    } else if (!otherInstall) {
      // What only grows is not lowered: the backup keeps a further value.
      const auto own = platform::Text::ParseLong(mine), theirs = platform::Text::ParseLong(item.Value);
      if (RuleOf(item.Module) != UploadRule::Grow || !own || !theirs || *theirs <= *own) {
        add(SyncState::Local2Server, item.Module, key, mine);
      }
    } else if (type == DataValueType::Int) {
      const auto own = platform::Text::ParseLong(mine);
      own&&* platform::Text::ParseLong(item.Value) > *own ? add(SyncState::Server2Local, item.Module, key, item.Value)
                                                          : add(SyncState::Local2Server, item.Module, key, mine);
    } else if (type == DataValueType::Bool) {
      platform::Text::ToLower(item.Value) == "true" ? add(SyncState::Server2Local, item.Module, key, item.Value)
                                                    : add(SyncState::Local2Server, item.Module, key, mine);
    }
  }

  for (const Results& group : results) {
    for (const UserDataModule module : group.order) {
      for (const auto& [key, value] : group.values.at(module)) Agree(module, key, value);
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

void UserDataHelper::Agree(UserDataModule module, const std::string& key, const std::string& value) {
  if (RuleOf(module) != UploadRule::Add) return;
  if (const auto number = platform::Text::ParseLong(value)) agreed_[ServerKey(module, key)] = *number;
}

void UserDataHelper::UploadSnapshot() {
  // The keys that the backup lacked, which now hold the device's values.
  for (const UserDataModule module : localDatas.order) {
    for (const auto& [key, value] : localDatas.values[module]) Agree(module, key, value);
  }
  for (const UserDataModule module : localDatas.order) UploadNow(module, localDatas.values[module]);
  UploadNow(UserDataModule::None, {{OldDataKey::CheckCode, PlayerInfo::Instance().GetLocalCheckCode()}});
}

// Uploads

void UserDataHelper::UploadNow(UserDataModule module, const UserDataTexts& data) {
  if (data.empty()) return;
  IQNService::Texts texts;
  for (const auto& [key, value] : data) texts[ServerKey(module, key)] = value;
  for (const IQNService::Texts& chunk : SplitUploadData(texts)) {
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
}

// Live changes

void UserDataHelper::UpLoadToServer(UserDataModule module, const UserDataTexts& data) {
  if (patching_) return;
  for (const auto& [key, value] : data) waiting_[ServerKey(module, key)] = {module, key, value};
  SendWaiting();
}

void UserDataHelper::Forget() {
  live_.Renew();
  waiting_.clear();
  agreed_.clear();
  sending_ = false;
  unanswered_ = 0;
  refusedSession_ = false;
}

void UserDataHelper::ResendRefused() {
  if (!sending_) SendWaiting();
}

void UserDataHelper::Requeue(const Change& change) {
  waiting_.try_emplace(ServerKey(change.module, change.key), change);
}

void UserDataHelper::SendWaiting() {
  if (sending_ || waiting_.empty()) return;
  sending_ = true;
  refusedSession_ = false;
  const auto batch = std::make_shared<const Changes>(std::exchange(waiting_, {}));
  std::vector<std::string> read;
  for (const auto& [serverKey, change] : *batch) {
    if (RuleOf(change.module) != UploadRule::Replace) read.push_back(serverKey);
  }
  if (read.empty()) return OnRead(*batch, Net::RequestResult::Ok(R"({"storages": []})"));
  mNetService.GetDataFromServer(
      platform::Text::Join(read, ","), [this, owner = OwnerRef(&live_), batch](const Net::RequestResult& result) {
        MainThreadCommunicator::ExecuteAsync(owner, [this, batch, result] { OnRead(*batch, result); });
      });
}

ValueReach UserDataHelper::ReachOf(const Change& change) const {
  const auto module = localDatas.reach.find(change.module);
  if (module != localDatas.reach.end()) {
    if (const auto reach = module->second.find(change.key); reach != module->second.end()) return reach->second;
  }
  return {0, std::numeric_limits<int>::max()};
}

void UserDataHelper::OnRead(const Changes& batch, const Net::RequestResult& read) {
  const auto document = read.HasError() ? std::nullopt : ParseReply(read.Message, "FB:the backup's values read");
  const Json* storages =
      document && document->is_object() && document->contains("storages") && (*document)["storages"].is_array()
          ? &(*document)["storages"]
          : nullptr;
  if (!storages) {
    for (const auto& [serverKey, change] : batch) Requeue(change);
    sending_ = false;
    if (read.ErrorCode == "401") {
      refusedSession_ = true;
      if (listener_.sessionRefused) listener_.sessionRefused();
      return;
    }
    // What waits goes up with the next change, or with the next merge.
    SyncLog(fmt::format("FB:the backup's values could not be read before an upload: {0}",
                        read.HasError() ? read.ErrorCode : "its reply holds no list"));
    return;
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
    const auto theirs = std::pair(heldOf(OldDataKey::MainLevel), heldOf(OldDataKey::LevelIndex));
    positionBehind = theirs.first && theirs.second && std::pair(*theirs.first, *theirs.second) > mine;
  }

  std::vector<Sending> sending;
  for (const auto& [serverKey, change] : batch) {
    const UploadRule rule = RuleOf(change.module);
    const auto mine = platform::Text::ParseLong(change.value);
    // A backup's value that play cannot reach counts for none, as the merge leaves it out.
    const ValueReach reach = ReachOf(change);
    auto theirs = heldOf(serverKey);
    if (theirs && !reach.Holds(*theirs)) theirs.reset();
    if (rule == UploadRule::Replace || !mine || !theirs) {
      sending.push_back({change, change.value});
    } else if (rule == UploadRule::Grow) {
      const bool behind = change.module == UserDataModule::LevelGroup ? positionBehind : *theirs > *mine;
      // Another install is further: the backup keeps its value, and this device takes it at its next merge.
      if (behind) {
        SyncLog(fmt::format("FB:{0} stays at the backup's {1}, which is further than this device's {2}", serverKey,
                            *theirs, *mine));
      } else {
        sending.push_back({change, change.value});
      }
    } else {
      const auto agreed = agreed_.find(serverKey);
      const int64_t sum = agreed == agreed_.end() ? *mine : *theirs + (*mine - agreed->second);
      sending.push_back({change, std::to_string(std::clamp(sum, reach.least, reach.most))});
    }
  }
  SendBatch(std::move(sending));
}

void UserDataHelper::SendBatch(std::vector<Sending> sending) {
  std::vector<std::vector<Sending>> chunks;
  for (Sending& value : sending) {
    if (chunks.empty() || chunks.back().size() == MaxUploadDatasCount) chunks.emplace_back();
    chunks.back().push_back(std::move(value));
  }
  if (chunks.empty()) {
    sending_ = false;
    return SendWaiting();
  }
  unanswered_ = chunks.size();
  for (auto& chunk : chunks) {
    IQNService::Texts texts;
    for (const Sending& value : chunk) texts[ServerKey(value.change.module, value.change.key)] = value.value;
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
  if (result.ErrorCode == "401") {
    refusedSession_ = true;
    for (const Sending& value : chunk) Requeue(value.change);
  } else if (!result.HasError()) {
    if (listener_.uploaded) listener_.uploaded();
    // The device takes the sum of each count: what it holds now, with what the other installs added meanwhile.
    std::map<UserDataModule, UserDataTexts> patches;
    for (const Sending& value : chunk) {
      if (RuleOf(value.change.module) != UploadRule::Add) continue;
      const std::string serverKey = ServerKey(value.change.module, value.change.key);
      const auto sum = platform::Text::ParseLong(value.value), mine = platform::Text::ParseLong(value.change.value);
      if (!sum || !mine) continue;
      agreed_[serverKey] = *sum;
      if (*sum == *mine) continue;
      auto later = waiting_.find(serverKey);
      const int64_t now =
          later == waiting_.end() ? *mine : platform::Text::ParseLong(later->second.value).value_or(*mine);
      const ValueReach reach = ReachOf(value.change);
      const std::string taken = std::to_string(std::clamp(*sum + (now - *mine), reach.least, reach.most));
      if (later != waiting_.end()) later->second.value = taken;
      patches[value.change.module][value.change.key] = taken;
    }
    Patch(patches);
  }
  if (--unanswered_ > 0) return;
  sending_ = false;
  if (refusedSession_) {
    if (listener_.sessionRefused) listener_.sessionRefused();
    return;
  }
  SendWaiting();
}

void UserDataHelper::Patch(const std::map<UserDataModule, UserDataTexts>& patches) {
  if (patches.empty()) return;
  patching_ = true;
  for (const auto& [module, values] : patches) {
    SyncLog(fmt::format("FB:{0} takes {1} counts that another install changed", ModuleName(module), values.size()));
    EventCenter::Send(EventKeys::EventPatchUserData2Client, module, values);
  }
  patching_ = false;
  if (listener_.tookOtherInstalls) listener_.tookOtherInstalls();
}
