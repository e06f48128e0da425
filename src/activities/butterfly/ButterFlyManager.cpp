/*
 * Places butterflies on letters of the levels that are due for them, follows the reveals that
 * catch them or drive them off, and keeps the saved state, counts and analytics. InitGridItemData
 * creates or restores them in the level's data, OnGridInitCompleted gives them views, and the word
 * and letter events both end in TryTriggerButterFly. A catch makes the gift box or, with a box
 * already waiting, may be held as the conflict. The butterflies, the box and the held butterfly
 * exist in memory and in the save, so a change to one side has to reach the other.
 */
#include "activities/butterfly/ButterFlyManager.h"

#include <algorithm>

#include "activities/butterfly/UIButterFlyGrid.h"
#include "config/GameSettingManager.h"
#include "config/ItemId.h"
#include "config/tables/ActivityTables.h"
#include "config/topics/QvConfigManager.h"
#include "core/EventCenter.h"
#include "core/Logging.h"
#include "core/Tools.h"
#include "economy/bag/BagManager.h"
#include "level/grid/UILetterGrid.h"
#include "level/hints/HintBtnManager.h"
#include "platform/Random.h"
#include "platform/Text.h"
#include "profile/language/MultiLanguageManager.h"
#include "puzzle/play/GameManager.h"
#include "save/CheckedNumber.h"
#include "save/DPlayData.h"
#include "services/analytics/Logger.h"

namespace {

constexpr std::string_view kLastInfo = "LastButterFlyInfo", kLastBox = "LastButterFlyBoxInfo",
                           kLastConflict = "LastConflictButterFlyInfo";

GameManager& Game() { return GameManager::Instance(); }

// Letter 12 with butterfly 3 becomes "12_3". RemoveStoredLetter compares whole texts, so the
// format must stay the same for writing and removing.
std::string StoredText(const ButterFlyInfo& butterFly) {
  return fmt::format("{0}_{1}", butterFly.LetterId, butterFly.ButterFlyId);
}

/// Letter id and butterfly id of a stored "letter_id" text.
std::optional<std::pair<int, int>> ParseStored(std::string_view text) {
  // Splits at the first underscore: "12_3" gives 12 and 3, while "12" or "12_x" gives nothing. The
  // letter comes first in the pair but second in ButterFlyInfo::Init, which is why callers pass
  // second before first.
  const auto split = text.find('_');
  if (split == std::string_view::npos) return std::nullopt;
  const auto letter = Text::ParseInt(text.substr(0, split));
  const auto id = Text::ParseInt(text.substr(split + 1));
  if (!letter || !id) return std::nullopt;
  return std::pair{*letter, *id};
}

// An empty name marks an unknown quality, and LogEsInfo then drops the event.
constexpr std::string_view QualityName(int quality) {
  switch (quality) {
    case 1:
      return "common";
    case 2:
      return "rare";
    case 3:
      return "legendary";
    default:
      return "";
  }
}

}  // namespace

// ---- The order of kinds

ButterFlyOrderLoopRule::ButterFlyOrderLoopRule(ADataPersistance& dataPersistance)
    : dataPersistance_(dataPersistance), orderList_(QvConfigManager::Instance().GetButterFlyShowType()) {}

// Walks through the configured qualities in a circle and remembers its place in the save. With the
// list 1, 1, 2 and a stored index of 1, the next index is 2 and the quality 2; after that, 3 is
// past the end and the walk restarts at 0.
int ButterFlyOrderLoopRule::GetButterFlyId() {
  if (orderList_.empty()) {
    Logging::Error("The butterflies have no sequence of qualities");
    return 0;
  }
  // The default of -1 makes the first call start at index 0.
  int index = dataPersistance_.GetNumber("LastButterFlyIndex", -1, CheckedNumber::kMostCount).value_or(-1) + 1;
  if (index >= std::ssize(orderList_)) index = 0;
  // Saved before the table is searched, so a quality without a row is passed over at the next call
  // instead of blocking the sequence.
  dataPersistance_.SaveData("LastButterFlyIndex", index);
  const int quality = orderList_[index];
  for (const DataButterfly* row : DataButterfly::GetList()) {
    // When several rows share the quality, the first in table order is taken.
    if (row->quality == quality) return row->id;
  }
  Logging::Error("No butterfly has the quality {}", quality);
  return 0;
}

// ---- Set-up

ButterFlyManager* ButterFlyManager::Get() {
  return FuncManager::Instance().GetFuncManagerByType<ButterFlyManager>(FuncType::TYPE_BUTTERFLY);
}

void ButterFlyManager::OnRegistSuccess() {
  AFuncBase::OnRegistSuccess();
  hasGeneratedBox_ = GetData("HasGeneratedBox", false);
  lastButterFlyLevel_ = GetNumber("LastButterFlyLevel", -1, CheckedNumber::kMostLevel).value_or(-1);
  butterFlyCollectNumDic_ = GetData<std::map<int, int>>("ButterFlyCollectNum");
  // One count out of range discards the whole map in memory; the save keeps the old entry until
  // the counts are stored again.
  if (std::ranges::any_of(butterFlyCollectNumDic_, [this](const auto& entry) {
        return !CheckedNumber::InRange(entry.second, ConvertKey("ButterFlyCollectNum"), 0, CheckedNumber::kMostCount);
      }))
    butterFlyCollectNumDic_.clear();
  // The box has to be restored before the conflict below, which depends on it. Its countdown
  // resumes from the saved remainder, and the time spent away is not subtracted here.
  if (const auto stored = GetData<Json>(kLastBox); !stored.is_null()) {
    butterFlyBoxInfo_ = ButterFlyBoxInfo::FromJson(stored);
    if (butterFlyBoxInfo_) butterFlyBoxInfo_->StartCountDown();
  }
  // A butterfly held for the conflict waits for the box that it came after; without that box it has no place.
  conflictButterFlyInfo_ = nullptr;
  if (const auto stored = ParseStored(GetData<std::string>(kLastConflict)); stored && butterFlyBoxInfo_) {
    auto held = std::make_shared<ButterFlyInfo>();
    if (held->Init(stored->second, stored->first)) conflictButterFlyInfo_ = std::move(held);
  }
  // Removes a saved text that could not be restored, so it does not turn up again at the next
  // start.
  if (!conflictButterFlyInfo_) ClearData(kLastConflict);
  // The level's own butterflies are not loaded here; InitGridItemData reads them from the save
  // once a level is being set up.
  butterFlyInfos_.clear();
  // The rule keeps a reference to this manager and saves its index through it, so it must not
  // outlive the manager.
  butterFlyRule_ = std::make_unique<ButterFlyOrderLoopRule>(*this);

  EventCenter::AddListener(EventKeys::EventOnLevelUp, this, &ButterFlyManager::OnLevelUp);
  EventCenter::AddListener(ApplicationEvent::OnQuit, this, &ButterFlyManager::OnAppQuitRecord);
  EventCenter::AddListener(ApplicationEvent::OnPause, this, &ButterFlyManager::OnApplicationPause);
  EventCenter::AddListener(EventKeys::EventGridInitCompleted, this, &ButterFlyManager::OnGridInitCompleted);
  EventCenter::AddListener(EventKeys::EventWordCompleted, this, &ButterFlyManager::OnWordCompleted);
  EventCenter::AddListener(EventKeys::EventLetterCompleted, this, &ButterFlyManager::OnLetterCompleted);
  EventCenter::AddListener(MultiLanguageEvent::LanguageChange, this, &ButterFlyManager::ClearButterFlyLetterInfos);
  EventCenter::AddListener(EventKeys::EventPatchUserData2Client, this, &ButterFlyManager::OnPatchUserData);
}

// ---- Which levels

bool ButterFlyManager::IsOpen() const {
  auto& topics = QvConfigManager::Instance();
  const int openLevel = topics.GetButterFlyOpenLevel();
  // A negative open level switches the feature off, whatever level the player has reached.
  if (topics.NewCurrencyUser() || openLevel < 0) return false;
  return DPlayData::Instance().TopLevel() >= openLevel;
}

bool ButterFlyManager::IsCurLevelNeedButterFly() const {
  if (!IsOpen()) return false;
  const int openLevel = QvConfigManager::Instance().GetButterFlyOpenLevel();
  const int interval = QvConfigManager::Instance().GetButterFlyShowIntervalLevel();
  if (interval < 1) return true;
  // With open level 20 and interval 3, levels 20, 23 and 26 qualify. IsOpen has already ruled out
  // a negative difference, and the check above rules out a division by zero.
  return (DPlayData::Instance().TopLevel() - openLevel) % interval == 0;
}

bool ButterFlyManager::IsNormal() { return Game().CurGamePlayType() == GamePlayType::Normal; }

// Three cases: a new top level gets fresh butterflies, the same level with a filled list reuses
// it, and the same level with an empty list reads the save, as after a restart.
void ButterFlyManager::InitGridItemData() {
  if (!IsOpen() || !IsNormal() || !IsCurLevelNeedButterFly()) return;
  const int topLevel = DPlayData::Instance().TopLevel();
  if (topLevel != lastButterFlyLevel_) {
    ClearButterFlyLetters();
    CreateButterFlyLetters();
    // Level number and letters are saved right away, so entering the same level again restores
    // these butterflies instead of drawing new ones and moving the rule on.
    lastButterFlyLevel_ = topLevel;
    SaveData("LastButterFlyLevel", topLevel);
    StoreLetters();
    return;
  }
  if (!butterFlyInfos_.empty()) {
    for (const auto& butterFly : butterFlyInfos_) {
      // The level data now in play need not carry the marks from before, so each letter is marked
      // again and the row is fetched anew.
      butterFly->Init(butterFly->ButterFlyId, butterFly->LetterId);
      SetLetterAsButterFly(butterFly->LetterId, true);
    }
    return;
  }
  // An empty saved list is a valid state: the butterflies of this level have already left, and
  // none are created in their place.
  for (const std::string& text : GetData<std::vector<std::string>>(kLastInfo)) {
    const auto stored = ParseStored(text);
    auto butterFly = std::make_shared<ButterFlyInfo>();
    if (!stored || !butterFly->Init(stored->second, stored->first)) {
      Logging::Warn("Skipping the stored butterfly \"{}\"", text);
      continue;
    }
    SetLetterAsButterFly(butterFly->LetterId, true);
    butterFlyInfos_.push_back(std::move(butterFly));
  }
}

// Needs a level in play, as the game data is dereferenced unchecked. Letters are grouped by
// unfinished word, and a group yields at most one butterfly, which spreads them over different
// words.
void ButterFlyManager::CreateButterFlyLetters() {
  IGameData& level = *Game().CurGameData();
  const int rewardAdLetter = DPlayData::Instance().TopLevelRewardAdLetterId();
  std::vector<std::vector<int>> candidates;
  std::vector<int> taken;
  for (const WordDataBase& word : level.GetWords()) {
    if (word.IsComplete()) continue;
    std::vector<int> kept;
    for (const LetterDataBase* cell : word.LetterDatas()) {
      const bool crossedByCompleteWord = std::ranges::any_of(cell->WordItems(), &WordDataBase::IsComplete);
      // Skips letters that are not in the normal state, the letter reserved for the reward ad, and
      // those on a finished word. The last test covers crossing cells, which belong to more than
      // one word.
      if (cell->GetLetterState() != LetterState::IS_NORMAL || cell->LetterId() == rewardAdLetter ||
          crossedByCompleteWord || std::ranges::count(taken, cell->LetterId()) > 0) {
        continue;
      }
      kept.push_back(cell->LetterId());
      // A cell shared by two words stays with the first word's group, so two butterflies can never
      // draw the same cell.
      taken.push_back(cell->LetterId());
    }
    if (!kept.empty()) candidates.push_back(std::move(kept));
  }

  // The rule moves on even when no letter qualifies.
  const int id = isFirstButterFly() ? firstbutterFlyId : butterFlyRule_->GetButterFlyId();
  // Fixed before the loop, because candidates shrinks with each draw.
  const int count = std::min(static_cast<int>(candidates.size()), maxButterFlyCount);
  for (int i = 0; i < count; ++i) {
    // The upper bound has to be exclusive, as the result indexes the vector directly.
    const int pick = Random::Range(0, static_cast<int>(candidates.size()));
    const std::vector<int> letters = std::move(candidates[pick]);
    candidates.erase(candidates.begin() + pick);
    auto butterFly = std::make_shared<ButterFlyInfo>();
    // All butterflies of a level share one id, so if the row is missing for one, the others would
    // fail as well.
    if (!butterFly->Init(id, Random::Pick(letters))) return;
    butterFlyInfos_.push_back(butterFly);
    SetLetterAsButterFly(butterFly->LetterId, true);
    LogEsInfo(id, "grid_butterfly_show");
  }
}

void ButterFlyManager::SetLetterAsButterFly(int letterId, bool isButterFly) const {
  IGameData* level = Game().CurGameData();
  LetterDataBase* cell = level ? level->GetLetterData(letterId) : nullptr;
  if (!cell) return;
  if (isButterFly) {
    cell->SetLetterState(LetterState::IS_BUTTERFLY);
  } else if (cell->GetLetterState() == LetterState::IS_BUTTERFLY) {
    cell->SetLetterState(LetterState::IS_NORMAL);
  }
}

std::shared_ptr<ButterFlyInfo> ButterFlyManager::FirstButterFly() const {
  return butterFlyInfos_.empty() ? nullptr : butterFlyInfos_.front();
}

// ---- Reveals

void ButterFlyManager::OnGridInitCompleted() {
  if (!IsNormal()) return;
  // Views go to butterflies already in the list, so InitGridItemData has to run before the grid
  // reports that it is complete.
  for (const auto& butterFly : butterFlyInfos_) butterFly->BindGrid();
}

void ButterFlyManager::OnWordCompleted(const EventObj& event) {
  if (!IsNormal() || !IsOpen()) return;
  const auto* text = event.Param1.If<std::string>();
  IGameData* level = Game().CurGameData();
  WordDataBase* word = text && level ? level->GetWordData(*text) : nullptr;
  if (!word) return;
  // Set before the trigger, which takes the flight delay from it and passes it on to the box's
  // analytics.
  spellTrigger_ = true;
  TryTriggerButterFly(word->LetterDatas());
  // Comes after the trigger, so butterflies that have just left get no warning.
  TryBFRemainNumberAnimation();
}

void ButterFlyManager::OnLetterCompleted(const EventObj& event) {
  if (!IsNormal() || !IsOpen()) return;
  const auto* letters = event.Param1.If<LetterList>();
  if (!letters) return;
  spellTrigger_ = false;
  TryTriggerButterFly(*letters);
}

void ButterFlyManager::TryTriggerButterFly(const LetterList& letters) {
  if (letters.empty()) return;
  const Seconds delay = spellTrigger_ ? kSpellFlyDelay : kLetterFlyDelay;
  // Runs backwards because entries are erased on the way; the indexes still to be visited stay
  // valid.
  for (int i = static_cast<int>(butterFlyInfos_.size()) - 1; i >= 0; --i) {
    // A copy of the shared pointer, not a reference: the butterfly is still needed after its entry
    // is erased.
    const std::shared_ptr<ButterFlyInfo> butterFly = butterFlyInfos_[i];
    bool caught = false;
    if (!butterFly->TryFly(letters, delay, caught)) continue;
    SetLetterAsButterFly(butterFly->LetterId, false);
    butterFlyInfos_.erase(butterFlyInfos_.begin() + i);
    RemoveStoredLetter(*butterFly);
    // A catch without a waiting box makes the box and is counted at once. A catch with one may
    // become the conflict and is counted when its own box is made. A butterfly that flies away
    // clears the held one.
    if (caught && !butterFlyBoxInfo_) {
      HoldConflict(nullptr);
      GenerateBoxInfo(*butterFly, spellTrigger_);
      RecordButterFlyCollectNum(butterFly->ButterFlyId);
    } else {
      if (caught) {
        SetConflictButterFlyInfo(butterFly);
      } else {
        HoldConflict(nullptr);
      }
      LogEsInfo(butterFly->ButterFlyId, "grid_butterfly_gone", {{"type", caught ? "invalid" : "spell"}});
    }
    // Sent for each butterfly that leaves, after the list, the save and the box are up to date, so
    // listeners see the new state.
    EventCenter::Send(ButterFlyEvent::FlyButterfly, caught);
  }
}

void ButterFlyManager::TryBFRemainNumberAnimation() const {
  for (const auto& butterFly : butterFlyInfos_) butterFly->UpdataRemainTimeAnimation();
}

void ButterFlyManager::RemoveStoredLetter(const ButterFlyInfo& butterFly) {
  auto stored = GetData<std::vector<std::string>>(kLastInfo);
  // The save is written only if an entry was really removed.
  if (std::erase(stored, StoredText(butterFly)) > 0) SaveData(kLastInfo, stored);
}

// A fallback for hints that found no target. As long as one normal letter remains, targets stays
// empty; after that the butterfly letters are offered, since the level could not be finished by
// hints otherwise.
void ButterFlyManager::GetTheEndLetterIfButterFly4HintUse(std::vector<UILetterGridBase*>& targets) const {
  if (!IsOpen() || !targets.empty()) return;
  IGameView* view = Game().CurGameView();
  if (!view) return;
  const auto cells = view->GetAllUILetterGrids();
  const auto inState = [](LetterState state) {
    return [state](const UILetterGridBase* cell) { return cell && cell->GetLetterState() == state; };
  };
  if (std::ranges::any_of(cells, inState(LetterState::IS_NORMAL))) return;
  std::ranges::copy_if(cells, std::back_inserter(targets), inState(LetterState::IS_BUTTERFLY));
}

// The same rule applied to the level's data instead of its views; it fills in pointers to the
// level's own letters.
void ButterFlyManager::GetTheEndLetterIfButterFly4HintUse(LetterList& targets) const {
  IGameData* level = Game().CurGameData();
  if (!IsOpen() || !targets.empty() || !level) return;
  const auto& cells = level->GetLetters();
  const auto inState = [](LetterState state) {
    return [state](const auto& entry) { return entry.second.GetLetterState() == state; };
  };
  if (std::ranges::any_of(cells, inState(LetterState::IS_NORMAL))) return;
  for (auto& [id, cell] : level->GetLetters()) {
    if (cell.GetLetterState() == LetterState::IS_BUTTERFLY) targets.push_back(&cell);
  }
}

// ---- Clearing

void ButterFlyManager::ClearButterFlyLetters() {
  for (const auto& butterFly : butterFlyInfos_) {
    SetLetterAsButterFly(butterFly->LetterId, false);
    if (UIButterFlyGrid* view = butterFly->ButterFlyGrid.Get()) view->ReleaseSelf();
  }
  butterFlyInfos_.clear();
}

void ButterFlyManager::OnLevelUp() {
  if (!IsNormal()) return;
  ClearButterFlyLetters();
  ClearData(kLastInfo);
}

// Logs before clearing, since the list supplies the ids; if it is empty, the saved texts are used.
// The stored level number stays, so InitGridItemData finds an empty save for the same level and
// places no new butterflies there.
void ButterFlyManager::ClearButterFlyLetterInfos() {
  if (!butterFlyInfos_.empty()) {
    for (const auto& butterFly : butterFlyInfos_) LogEsInfo(butterFly->ButterFlyId, "grid_butterfly_disappear");
  } else {
    for (const std::string& text : GetData<std::vector<std::string>>(kLastInfo)) {
      if (const auto stored = ParseStored(text)) LogEsInfo(stored->second, "grid_butterfly_disappear");
    }
  }
  ClearData(kLastInfo);
  ClearButterFlyLetters();
}

// ---- Pause and quit

void ButterFlyManager::OnApplicationPause(const EventObj& event) {
  // Acts on pausing; a resume, or an event without the flag, does nothing.
  if (event.Param1.Or(false)) OnAppQuitRecord();
}

void ButterFlyManager::OnAppQuitRecord() {
  // The waiting box is kept after any level; only the letters belong to normal levels.
  if (butterFlyBoxInfo_) StoreBox();
  if (!IsNormal()) return;
  SaveData("LastAppPauseTime", Tools::GetCurrentTimeUnix());
  StoreLetters();
}

void ButterFlyManager::StoreLetters() {
  std::vector<std::string> stored;
  for (const auto& butterFly : butterFlyInfos_) stored.push_back(StoredText(*butterFly));
  SaveData(kLastInfo, stored);
}

void ButterFlyManager::StoreBox() {
  if (butterFlyBoxInfo_) {
    SaveData(kLastBox, butterFlyBoxInfo_->ToJson());
  } else {
    ClearData(kLastBox);
  }
}

// Keeps memory and save in step for the held butterfly. Passing null both drops it and clears the
// saved entry.
void ButterFlyManager::HoldConflict(std::shared_ptr<::ButterFlyInfo> butterFly) {
  conflictButterFlyInfo_ = std::move(butterFly);
  if (conflictButterFlyInfo_) {
    SaveData(kLastConflict, StoredText(*conflictButterFlyInfo_));
  } else {
    ClearData(kLastConflict);
  }
}

// ---- Guides and one-time pop-ups

bool ButterFlyManager::isFirstButterFly() const {
  // While one of these guides is still due, the fixed first id is used and the rule's sequence
  // does not move.
  return NeedGuideButterFly() || NeedGuideButterFlyBox() || NeedGuideButterFlyBoxOpen();
}

bool ButterFlyManager::GetIfShowButterFlyInfo(int butterFlyId) const {
  if (NeedGuideButterFly() || !QvConfigManager::Instance().GetBFQualityGuide()) return false;
  // The stored flag runs against its name: true, also the default, means still to be shown, and
  // SetButterFlyInfoShowed writes false. The number in the key is the butterfly's id, so id 2 uses
  // Level2InfoPopHasShow.
  return GetData(fmt::format("Level{0}InfoPopHasShow", butterFlyId), true);
}

void ButterFlyManager::SetButterFlyInfoShowed(int butterFlyId) {
  SaveData(fmt::format("Level{0}InfoPopHasShow", butterFlyId), false);
}

bool ButterFlyManager::GetIfShowButterFlyPlaneGuidePop(const ButterFlyInfo& butterFly) const {
  const int quality = butterFly.GetButterFlyQuality();
  // An absent flag reads as true, so the offer stands until it is marked as made. It also needs a
  // rare or legendary butterfly, the setting, and the fourth hint unlocked, as the planes are that
  // hint's item.
  return GetData("ButterFlyPlaneGuideNeedShow", true) &&
         (quality == static_cast<int>(ButterFlyInfo::ButterFlyQuality::RARE) ||
          quality == static_cast<int>(ButterFlyInfo::ButterFlyQuality::LEGENDARY)) &&
         QvConfigManager::Instance().GetBFHintGuide() && HintBtnManager::Instance().IsUnlock(HINT_BTN_TYPE::HINT_4);
}

void ButterFlyManager::AddPlaneToBag() {
  BagManager::Instance().AddItem(ItemIdConvertUtil::HintType2ItemId(HINT_BTN_TYPE::HINT_4),
                                 GameSettingManager::Instance().FreePaperPlaneNumber(), true, "butter_fly");
}

// ---- Counts and the backup

int ButterFlyManager::GetButterFlyCollectNum(int id) const {
  // Uses find rather than the index operator, which would add a zero entry that later gets saved
  // and uploaded.
  const auto found = butterFlyCollectNumDic_.find(id);
  return found == butterFlyCollectNumDic_.end() ? 0 : found->second;
}

int ButterFlyManager::GetButterFlyCollectNumByQuality(int quality) const {
  int sum = 0;
  // Goes by the table, so counts of ids without a row are left out. Two ids of the quality with
  // counts 3 and 4 give 7.
  for (const DataButterfly* row : DataButterfly::GetList()) {
    if (row->quality == quality) sum += GetButterFlyCollectNum(row->id);
  }
  return sum;
}

void ButterFlyManager::RecordButterFlyCollectNum(int id) {
  ++butterFlyCollectNumDic_[id];
  StoreCollectCount();
  // Sends just the changed id; an empty list would send all counts.
  UploadData2Server({id});
}

void ButterFlyManager::StoreCollectCount() { SaveData("ButterFlyCollectNum", butterFlyCollectNumDic_); }

void ButterFlyManager::UploadData2Server(const std::vector<int>& ids) {
  UserDataTexts texts;
  for (const auto& [id, count] : butterFlyCollectNumDic_) {
    if (ids.empty() || std::ranges::count(ids, id) > 0) texts[std::to_string(id)] = std::to_string(count);
  }
  EventCenter::Send(EventKeys::EventUploadUserData2Server, UserDataModule::ButterFlyCollect, texts);
}

LocalData ButterFlyManager::GetLocalData() {
  LocalData data;
  for (const auto& [id, count] : butterFlyCollectNumDic_) {
    data[std::to_string(id)] = {UserDataModule::ButterFlyCollect, std::to_string(count)};
  }
  return data;
}

void ButterFlyManager::OnPatchUserData(const EventObj& event) {
  const UserDataTexts* texts = PatchedValues(event, UserDataModule::ButterFlyCollect);
  if (!texts) return;
  for (const auto& [key, value] : *texts) {
    const auto id = Text::ParseInt(key);
    const auto count = Text::ParseInt(value);
    if (!id || !count) {
      // What came before stays in memory and is stored by the next write.
      Logging::Error("The server's butterfly count {}={} is not a number", key, value);
      return;
    }
    // The server's count replaces the local one instead of being added: 5 here and 8 there give 8.
    // Ids that the patch does not mention keep their counts.
    butterFlyCollectNumDic_[*id] = *count;
  }
  StoreCollectCount();
}

// ---- Analytics

void ButterFlyManager::LogEsInfo(int butterFlyId, std::string_view eventName, Analysis::Params extra) const {
  const DataButterfly* row = DataButterfly::Get(butterFlyId);
  const std::string_view quality = row ? QualityName(row->quality) : "";
  // Nothing is logged for an id without a row or with an unknown quality.
  if (quality.empty()) return;
  Analysis::Params params{{"quality", quality}};
  params.Merge(extra);
  Analysis::Logger::Log(eventName, std::move(params), false, false, true);
}
