/*
 * Fills in a missing user id, name, head and frame at start-up, then handles changes to them and
 * trades the synced ones with the backup as text. A change made through a Request method is
 * validated, saved, announced by an event and, if asked, uploaded, in that order. OnPatchUserData
 * takes the backup's values in by a shorter path that goes straight to the saved data. Item-count
 * events rebuild the acquisition orders from the bag, and a level-up gathers the statistics of the
 * profile tab into one analytics event.
 */
#include "profile/profile/PersonalInformationManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "config/ItemId.h"
#include "config/tables/ItemTables.h"
#include "config/tables/ProfileTables.h"
#include "core/EventCenter.h"
#include "core/Logging.h"
#include "economy/bag/BagManager.h"
#include "platform/Crypto.h"
#include "platform/Random.h"
#include "platform/Text.h"
#include "profile/account/FaceBookManager.h"
#include "services/analytics/Logger.h"

namespace {

// These strings are both the keys of the saved data and the keys sent to the backup. The getters
// in the header spell the head, frame and order keys out as literals, so a rename here must be
// made there too, or reads and writes part ways.
constexpr const char* kUserId = "UserId";
constexpr const char* kUserName = "UserName";
constexpr const char* kUserHead = "UserHead";
constexpr const char* kFirstUserHead = "FirstUserHead";
constexpr const char* kUserHeadOrder = "UserHeadOrder";
constexpr const char* kUserHeadFrame = "UserHeadFrame";
constexpr const char* kFirstUserHeadFrame = "FirstUserHeadFrame";
constexpr const char* kUserHeadFrameOrder = "UserHeadFrameOrder";

/// What the backup carries, in the order it is sent. The user id and the first choices stay on the device.
constexpr std::array<const char*, 5> kSyncedKeys = {kUserName, kUserHead, kUserHeadOrder, kUserHeadFrame,
                                                    kUserHeadFrameOrder};

// Counted in UTF-16 units, both ends included: 3 and 15 pass, 2 and 16 do not.
constexpr int kMinNameUnits = 3, kMaxNameUnits = 15;
/// The numbers of the default names.
constexpr int kDefaultNameLow = 1000000, kDefaultNameHigh = 10000000;

// The placeholder that GetUserId answers with counts as no id, so a stored copy of it is replaced
// at start-up.
bool IsEmptyGuid(const std::string& id) { return id.empty() || id == PersonalInformationManager::kEmptyGuid; }

/// The stored form and the sent form alike: {"30201": 1767225600}.
Json OrderToJson(const PersonalInformationManager::AcquisitionOrder& order) {
  // Starting from an object makes an empty order dump as {} and not as null, which OrderFromJson
  // would refuse.
  Json json = Json::object();
  for (const auto& [itemId, time] : order) json[std::to_string(itemId)] = time;
  return json;
}

// All or nothing: one member whose name is not a number, or whose time is not an integer, rejects
// the whole map. An empty object is valid and gives an empty order, which callers can tell from
// nullopt.
std::optional<PersonalInformationManager::AcquisitionOrder> OrderFromJson(const Json& json) {
  if (!json.is_object()) return std::nullopt;
  PersonalInformationManager::AcquisitionOrder order;
  for (const auto& [member, value] : json.items()) {
    const std::optional<int> itemId = platform::Text::ParseInt(member);
    if (!itemId || !value.is_number_integer()) return std::nullopt;
    order[*itemId] = value.get<int64_t>();
  }
  return order;
}

// An id without a row in the item table gives 0.
int ItemTypeOf(int itemId) {
  const DataItem* item = DataItem::Get(itemId);
  return item ? item->type : 0;
}

void LogProfileEvent(std::string_view name, Analysis::Params params) {
  Analysis::Logger::Log(name, std::move(params), false, false, true);
}

}  // namespace

// Start-up

void PersonalInformationManager::Init() {
  // The listeners go in before TryInitDefaultInfo, so that any item-count event raised while the
  // default heads and frames are granted is recorded in the acquisition orders.
  EventCenter::AddListener(EventKeys::EventItemNumChange, this, &PersonalInformationManager::OnItemNumChange);
  EventCenter::AddListener(EventKeys::EventPatchUserData2Client, this, &PersonalInformationManager::OnPatchUserData);
  EventCenter::AddListener(EventKeys::EventOnLevelUp, this, &PersonalInformationManager::OnLevelUp);
  EventCenter::AddListener(FaceBookEvent::LoginSuccess, this, [this] { AdoptSignedInName(); });
  tabs_.push_back(NewPersonalInformationProfileTab());
  TryInitDefaultInfo();
}

// Runs at each Init and fills only what is missing: the id and the name are tested one by one, and
// a stored head ends the work before anything is granted.
void PersonalInformationManager::TryInitDefaultInfo() {
  if (IsEmptyGuid(GetData<std::string>(kUserId))) SaveData(kUserId, platform::Crypto::NewGuid());
  if (GetData<std::string>(kUserName).empty()) SaveData(kUserName, GetDefaultUserName());
  if (GetUserHead() != 0) return;

  auto& bag = BagManager::Instance();
  // Every default head is granted with its frame, not just the one chosen below. The counts are
  // tested first, so a second run does not add another copy of an item already owned.
  for (const DataHead* head : DataHead::GetList()) {
    if (head->default_random != 1) continue;
    if (bag.GetItemNum(head->item_id) < 1) bag.AddItem(head->item_id, 1, true);
    const DataHead_Frame* frame = DataHead_Frame::Get(head->default_frame_id);
    if (!frame) {
      Logging::Error("The default head {0} names frame {1}, which has no row", head->id, head->default_frame_id);
      continue;
    }
    if (bag.GetItemNum(frame->item_id) < 1) bag.AddItem(frame->item_id, 1, true);
  }
  // With no default head in the table this stores 0, and since 0 also means that no head is
  // stored, the next start tries again.
  const auto [head, frame] = GetDefaultUserHeadAndFrame();
  SaveData(kUserHead, head);
  SaveData(kFirstUserHead, head);
  SaveData(kUserHeadFrame, frame);
  SaveData(kFirstUserHeadFrame, frame);
}

// Queries

std::string PersonalInformationManager::GetUserId() const {
  const std::string id = GetData<std::string>(kUserId);
  return id.empty() ? kEmptyGuid : id;
}

// Without a stored name, two calls can give two different names, because each draws its own
// number.
std::string PersonalInformationManager::GetUserName() const {
  const std::string name = GetData<std::string>(kUserName);
  return name.empty() ? GetDefaultUserName() : name;
}

// "U1234567" passes, since 1234567 lies between the two bounds, while "U999999" falls below the
// lower one. The digit test stands beside ParseInt so that a sign or a space after the U is
// refused whatever the parser makes of it.
bool PersonalInformationManager::IsDefaultUserName(std::string_view name) {
  if (name.size() < 2 || name.front() != 'U') return false;
  const auto number = platform::Text::ParseInt(name.substr(1));
  return number && std::ranges::all_of(name.substr(1), [](char c) { return c >= '0' && c <= '9'; }) &&
         *number >= kDefaultNameLow && *number <= kDefaultNameHigh;
}

void PersonalInformationManager::AdoptSignedInName() {
  // A name that the player never chose gives way to the account's, so that the profile, the races and the rest show
  // the player as signed in; one the player typed stays.
  if (!IsDefaultUserName(GetUserName())) return;
  // The account's name takes the same road as a typed one, so it is checked, saved, announced and
  // uploaded. The error is read only after a refused request, which has set it by then.
  const std::string name = FaceBookManager::Instance().GetFBName();
  UserInformationError error;
  if (!name.empty() && !RequestChangeUserName(name, error, true))
    Logging::Debug("The account's name is not one the profile takes ({0})", static_cast<int>(error));
}

std::string PersonalInformationManager::GetDefaultUserName() {
  // The upper bound of Range is exclusive, hence the + 1: the numbers run from 1000000 to
  // 10000000, the same span that IsDefaultUserName accepts.
  return fmt::format("U{0}", Random::Range(kDefaultNameLow, kDefaultNameHigh + 1));
}

std::pair<int, int> PersonalInformationManager::GetDefaultUserHeadAndFrame() {
  std::vector<const DataHead*> defaults;
  for (const DataHead* head : DataHead::GetList()) {
    if (head->default_random == 1) defaults.push_back(head);
  }
  // An empty list must leave here, as there would be no element for the random index to pick.
  if (defaults.empty()) return {0, 0};
  const DataHead* chosen = defaults[Random::Range(0, static_cast<int>(defaults.size()))];
  return {chosen->id, chosen->default_frame_id};
}

// A stored value that does not parse is logged and read as an empty order, so the next
// RecordAcquisition builds it anew from the bag.
PersonalInformationManager::AcquisitionOrder PersonalInformationManager::ReadOrder(std::string_view key) const {
  const Json json = GetData<Json>(key, Json::object());
  if (auto order = OrderFromJson(json)) return *order;
  Logging::Error("The stored {0} is not a map of item ids to times", key);
  return {};
}

void PersonalInformationManager::SaveOrder(std::string_view key, const AcquisitionOrder& order) {
  SaveData(key, OrderToJson(order));
}

// Checks

bool PersonalInformationManager::CheckUserNameRightful(const std::string& name, UserInformationError& error) {
  // The first failing test decides the code, so the order matters: a name of two spaces is
  // reported as blank and not as too short, and a forbidden word is reported as forbidden whatever
  // its length. A character outside the basic plane, as many emoji are, counts as two units, so
  // one letter and one such emoji make 3 and pass.
  const int units = platform::Text::Utf16Length(name);
  if (platform::Text::IsBlank(name)) {
    error = UserInformationError::ERROR_CODE_NAME_SPACE;
  } else if (Forbidden::IsForbidName(name)) {
    error = UserInformationError::ERROR_CODE_NAME_CHAR;
  } else if (units < kMinNameUnits) {
    error = UserInformationError::ERROR_CODE_NAME_MIN;
  } else if (units > kMaxNameUnits) {
    error = UserInformationError::ERROR_CODE_NAME_MAX;
  } else {
    error = UserInformationError::ERROR_CODE_NONE;
  }
  return error == UserInformationError::ERROR_CODE_NONE;
}

// Asks only whether the table has a row for the id; whether the player owns the head is not part
// of this check.
bool PersonalInformationManager::CheckUserHeadRightful(int headId, UserInformationError& error) {
  const bool exists = DataHead::Get(headId) != nullptr;
  error = exists ? UserInformationError::ERROR_CODE_NONE : UserInformationError::ERROR_CODE_HEAD_EXIST;
  return exists;
}

bool PersonalInformationManager::CheckUserHeadFrameRightful(int frameId, UserInformationError& error) {
  const bool exists = DataHead_Frame::Get(frameId) != nullptr;
  error = exists ? UserInformationError::ERROR_CODE_NONE : UserInformationError::ERROR_CODE_HEADFRAME_EXIST;
  return exists;
}

// Changes

bool PersonalInformationManager::RequestChangeUserName(const std::string& name, UserInformationError& error,
                                                       bool uploadServer) {
  const bool valid = CheckUserNameRightful(name, error);
  // Logged before the early return, so refused names are reported too, with issuccess false.
  LogProfileEvent("user_rename", {{"issuccess", valid}, {"name", name}});
  if (!valid) return false;
  // Saved before the event goes out, so a listener that calls GetUserName already gets the new
  // name.
  SaveData(kUserName, name);
  EventCenter::Send(PersonalInformationEventKeys::EventOnUserNameChange, name);
  if (uploadServer) UploadData2Server({kUserName});
  return true;
}

bool PersonalInformationManager::RequestChangeUserHead(int headId, UserInformationError& error, bool uploadServer) {
  if (!CheckUserHeadRightful(headId, error)) return false;
  SaveData(kUserHead, headId);
  EventCenter::Send(PersonalInformationEventKeys::EventOnUserHeadChange, headId);
  if (uploadServer) UploadData2Server({kUserHead});
  // The row is there, because CheckUserHeadRightful has just found it. The frame is a separate
  // change with its own event and upload, and the head change still returns true when the frame
  // stays as it was.
  TryReplaceHeadFrameByPriority(DataHead::Get(headId)->default_frame_id, uploadServer);
  LogProfileEvent("user_avatars", {{"avatars_id", headId}});
  return true;
}

bool PersonalInformationManager::RequestChangeUserHeadFrame(int frameId, UserInformationError& error,
                                                            bool uploadServer) {
  if (!CheckUserHeadFrameRightful(frameId, error)) return false;
  SaveData(kUserHeadFrame, frameId);
  EventCenter::Send(PersonalInformationEventKeys::EventOnUserHeadFrameChange, frameId);
  if (uploadServer) UploadData2Server({kUserHeadFrame});
  return true;
}

void PersonalInformationManager::TryReplaceHeadFrameByPriority(int frameId, bool uploadServer) {
  const DataHead_Frame* current = DataHead_Frame::Get(GetUserHeadFrame());
  const DataHead_Frame* offered = DataHead_Frame::Get(frameId);
  // A tie goes to the offered frame: with a current priority of 2, an offered 1 is turned down and
  // an offered 2 is taken. When the current frame has no row, the offered id goes on to the
  // request, which refuses it if it has no row either.
  if (current && (!offered || offered->priority < current->priority)) return;
  UserInformationError error;
  if (!RequestChangeUserHeadFrame(frameId, error, uploadServer)) {
    Logging::Error("The frame {0} cannot be shown: {1}", frameId, UserInformationErrorText::GetErrorMessage(error));
  }
}

// Acquisition order

void PersonalInformationManager::OnItemNumChange(const EventObj& event) {
  // If yields null when the event carries something other than an int, and such an event is
  // ignored.
  const int* itemId = event.Param1.If<int>();
  if (!itemId) return;
  const int type = ItemTypeOf(*itemId);
  if (type == EnumItemType::Head) {
    RecordAcquisition(type, kUserHeadOrder);
  } else if (type == EnumItemType::HeadFrame) {
    RecordAcquisition(type, kUserHeadFrameOrder);
  } else {
    return;
  }
  // An empty list stands for all the synced keys, so the name, head and frame go along with the
  // orders.
  UploadData2Server({});
}

// Walks all the bag's entries of the type, not only the item that changed. A stored time gives way
// when it is -1 or later than the bag's: stored 200 against 100 becomes 100, stored 100 against
// 200 stays 100. Nothing is erased, so an item that has left the bag keeps its time.
void PersonalInformationManager::RecordAcquisition(int itemType, std::string_view key) {
  AcquisitionOrder order = ReadOrder(key);
  for (const OverdueItemInfo& entry : BagManager::Instance().GetItemInfosByType(itemType, true)) {
    const auto known = order.find(entry.Id);
    if (known == order.end() || known->second == -1 || known->second > entry.Time) order[entry.Id] = entry.Time;
  }
  SaveOrder(key, order);
}

// The backup

LocalData PersonalInformationManager::GetLocalData() {
  LocalData data;
  for (auto& [key, text] : UploadInfo({})) data[key] = {UserDataModule::PersonalInformation, std::move(text)};
  return data;
}

void PersonalInformationManager::UploadData2Server(const std::vector<std::string>& keys) {
  EventCenter::Send(EventKeys::EventUploadUserData2Server, UserDataModule::PersonalInformation, UploadInfo(keys));
}

// The value's text form depends on its key: the name as it is, ids as decimal numbers, orders as
// JSON. OnPatchUserData reads these same forms, so the two must change together. A key outside the
// synced five is left out of the result.
UserDataTexts PersonalInformationManager::UploadInfo(const std::vector<std::string>& keys) const {
  std::vector<std::string> wanted = keys;
  if (wanted.empty()) wanted.assign(kSyncedKeys.begin(), kSyncedKeys.end());
  UserDataTexts texts;
  for (const std::string& key : wanted) {
    if (key == kUserName) {
      texts[key] = GetUserName();
    } else if (key == kUserHead) {
      texts[key] = std::to_string(GetUserHead());
    } else if (key == kUserHeadFrame) {
      texts[key] = std::to_string(GetUserHeadFrame());
    } else if (key == kUserHeadOrder) {
      texts[key] = OrderToJson(GetUserHeadOrder()).dump();
    } else if (key == kUserHeadFrameOrder) {
      texts[key] = OrderToJson(GetUserHeadFrameOrder()).dump();
    }
  }
  return texts;
}

// Writes the values directly and not through the Request methods, so their checks, change events
// and uploads do not run for a patch.
void PersonalInformationManager::OnPatchUserData(const EventObj& event) {
  const UserDataTexts* texts = PatchedValues(event, UserDataModule::PersonalInformation);
  if (!texts) return;
  // A value that does not read is skipped, so that one bad entry cannot keep the others out.
  for (const auto& [key, text] : *texts) {
    if (key == kUserName) {
      SaveData(kUserName, text);
    } else if (key == kUserHead || key == kUserHeadFrame) {
      if (const std::optional<int> id = platform::Text::ParseInt(text)) {
        SaveData(key, *id);
      } else {
        Logging::Error("The backup's {0} is not a number: {1}", key, text);
      }
    } else if (key == kUserHeadOrder || key == kUserHeadFrameOrder) {
      // Text that is not JSON becomes a null value, which OrderFromJson refuses, so both kinds of
      // bad input end in the same log line. A good order replaces the stored one outright; the two
      // are not merged.
      const auto order = OrderFromJson(platform::ParseJson(text).value_or(Json()));
      if (order) {
        SaveOrder(key, *order);
      } else {
        Logging::Error("The backup's {0} is not a map of item ids to times", key);
      }
    }
  }
}

// Reads the numbers at the moment of the level-up, and creates the modules and cells if nobody has
// asked for them before. A cell for which AnalyticsNameOf gives null is left out.
void PersonalInformationManager::OnLevelUp() {
  const auto tab = std::ranges::find(tabs_, PersonalInformationTab::Tab_Profile,
                                     [](const auto& candidate) { return candidate->Tab(); });
  if (tab == tabs_.end()) return;
  Analysis::Params params;
  for (const auto& module : (*tab)->Modules()) {
    for (const auto& cell : module->Cells()) {
      if (const char* name = AnalyticsNameOf(cell->Key())) params[name] = cell->CellValue();
    }
  }
  LogProfileEvent("gamewin", std::move(params));
}

// Companions

std::string UserInformationErrorText::GetErrorMessage(UserInformationError code) {
  // A blank name and a too short one share a message.
  switch (code) {
    case UserInformationError::ERROR_CODE_NAME_MIN:
    case UserInformationError::ERROR_CODE_NAME_SPACE:
      return "user_err_nicknames_3";
    case UserInformationError::ERROR_CODE_NAME_MAX:
      return "user_name_too_long";
    case UserInformationError::ERROR_CODE_NAME_CHAR:
      return "user_name_forbidden";
    default:
      return "";
  }
}

bool Forbidden::IsForbidName(std::string_view name) {
  // The whole name is compared with each listed word, letter case included: with "abc" in the
  // list, "abc" is refused and "abcd" is not. Without the row nothing is forbidden.
  const DataForbidden* row = DataForbidden::Get("forbidden_words");
  return row && std::ranges::find(row->words, name) != row->words.end();
}
