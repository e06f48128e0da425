/*
 * Keeps the rules of a run: which words score, which stages the points reach and what a claim
 * grants. Init builds the stages, their locks, the words and the score, and looks for the current
 * stage last. After that the bus drives it: a spelt word goes through TryCollect to Collect, and a
 * won level through CheckCanClaimRewards to ClearWords. GetRewards later grants the ids that the
 * won levels left waiting. Progress is written to DCollectLetter as it changes, because the next
 * Init reads it back from there.
 */
#include "activities/collectletter/CollectLetterManager.h"

#include <algorithm>

#include "activities/collectletter/CollectLetterCondition.h"
#include "activities/collectletter/CollectLetterEvent.h"
#include "activities/collectletter/CollectLetterIds.h"
#include "activities/collectletter/CollectLetterTypeActivity.h"
#include "activities/collectletter/DCollectLetter.h"
#include "activities/core/Conditions.h"
#include "activities/core/NewActivityManager.h"
#include "config/ItemId.h"
#include "config/tables/ItemTables.h"
#include "config/topics/QvConfigManager.h"
#include "core/EventCenter.h"
#include "core/Logging.h"
#include "economy/bag/RewardUtil.h"
#include "platform/Text.h"
#include "profile/language/MultiLanguageManager.h"
#include "puzzle/model/GamePlayType.h"
#include "save/DPlayData.h"
#include "services/analytics/Logger.h"

namespace CollectLetterTool {
void Log(const std::string& message) { Logging::Debug("Collect_Letter   {0}", message); }
}  // namespace CollectLetterTool

namespace {

std::string JoinIds(const std::vector<int>& ids) {
  std::vector<std::string> texts;
  for (const int id : ids) texts.push_back(std::to_string(id));
  return Text::Join(texts, ",");
}

std::string JoinRewards(const std::vector<Hint>& rewards) {
  std::vector<std::string> texts;
  for (const Hint& reward : rewards) texts.push_back(fmt::format("{0}|{1}", reward.Id, reward.Num));
  return Text::Join(texts, ",");
}

}  // namespace

// A stage

int CollectLetterItem::Need() const { return condition ? condition->score : 0; }

// Looked up at the first call and kept as long as the stage lives. A detail without rewards keeps
// an empty Hint.
const Hint& CollectLetterItem::hint() {
  if (!_hint) {
    const auto& rewards = detail->GetRewardInfo().AllRewards();
    _hint = rewards.empty() ? Hint{} : Hint(rewards.front());
  }
  return *_hint;
}

int CollectLetterItem::DetailConfigId() const { return detail->DetailId; }

// The manager

CollectLetterManager::CollectLetterManager() {
  EventCenter::AddListener(CollectLetterEvent::OnQvFetched, this, [this] { OnQvFetched(); });
  EventCenter::AddListener(MultiLanguageEvent::LanguageChange, this, &CollectLetterManager::OnLanguageChange);
  EventCenter::AddListener(CollectLetterEvent::OnWordCompleted, this, &CollectLetterManager::OnWordCompleted);
  EventCenter::AddListener(CollectLetterEvent::OnLevelComplete, this, [this] { OnLevelComplete(); });
  EventCenter::AddListener(CollectLetterEvent::OnHomeUIShow, this, [this] { OnHomeUIShow(); });
  // Init reads its progress back from the save, so the save must be reset before this event is
  // sent.
  EventCenter::AddListener(CollectLetterEvent::OnDataReset, this, [this] { Init(); });
}

CollectLetterTypeActivity* CollectLetterManager::ActivityManager() const {
  return NewActivityManager::Instance().GetActivityManagerByType<CollectLetterTypeActivity>(
      NewActivityType::TYPE_COLLECT_LETTER);
}

ActivityData* CollectLetterManager::Activity() const {
  const auto* manager = ActivityManager();
  return manager ? manager->GetNearlyActivity() : nullptr;
}

// Asks for the live language, not languageCode_, and stays false until Init or OnQvFetched has
// filled lettersDic_. Activity() alone is not enough, since it may answer a run that has not
// opened yet.
bool CollectLetterManager::Switch() const {
  if (!QvConfigManager::Instance().GetTopicCollectLetterSwitch()) return false;
  if (!lettersDic_.contains(MultiLanguageManager::Instance().GetCurLanguageType())) return false;
  const auto* manager = ActivityManager();
  return Activity() && manager && manager->IsAcRunning();
}

std::string CollectLetterManager::letters() const {
  const auto found = lettersDic_.find(languageCode_);
  return found == lettersDic_.end() ? std::string() : found->second;
}

std::string CollectLetterManager::lettersIconSmallPath() const {
  return "UIImage/collect_letter/letter_icon/fiesta_icn_" + languageCode_ + "_02";
}

std::string CollectLetterManager::lettersIconBigPath() const {
  return "UIImage/collect_letter/letter_icon/fiesta_icn_" + languageCode_ + "_01";
}

CollectLetterItem* CollectLetterManager::GetItem(int idx) {
  const auto found = itemDic_.find(idx);
  return found == itemDic_.end() ? nullptr : &found->second;
}

// The order matters. The locks need the stages, the saved words and score are kept by language,
// and FindCurrentItem may replace the score just loaded. OnInit goes out last, so that listeners
// fetch the new stages; pointers to the old ones died in InitItems.
void CollectLetterManager::Init() {
  InitItems();
  InitUnlock();
  lettersDic_ = QvConfigManager::Instance().GetCollectLetterConfig();
  languageCode_ = MultiLanguageManager::Instance().GetCurLanguageType();
  auto& saved = DCollectLetter::Instance();
  const auto words = saved.LoadCollectWords(languageCode_);
  wordsDic_[languageCode_] = std::set<std::string>(words.begin(), words.end());
  score_ = saved.LoadScore(languageCode_);
  // A finished run leaves the flag set; the next run has stages to reach again.
  lastComplete_ = false;
  curItem_ = FindCurrentItem();
  CollectLetterTool::Log(fmt::format("init: {0} stages, language {1}, score {2}, stage {3}", itemDic_.size(),
                                     languageCode_, score_, curItem_ ? curItem_->idx : 0));
  EventCenter::Send(CollectLetterEvent::OnInit);
}

// curItem_, last and next point into itemDic_. A std::map leaves its elements in place while
// others are inserted, so these links hold until the next clear, and curItem_ is reset together
// with it.
void CollectLetterManager::InitItems() {
  itemDic_.clear();
  curItem_ = nullptr;
  const ActivityData* activity = Activity();
  if (!activity || activity->Details.empty()) return;
  CollectLetterItem* previous = nullptr;
  int total = 0;
  for (size_t i = 0; i < activity->Details.size(); ++i) {
    ActivityDetail& detail = *activity->Details[i];
    auto* condition = detail.GetCondition<CollectLetterCondition>();
    if (!condition) {
      Logging::Error("The collect-letters stage {0} has no \"score\" in its rule and is left out", detail.DetailId);
      continue;
    }
    // The number follows the detail's place, so a detail left out leaves a gap: without the second
    // of three, stages 1 and 3 are linked to each other. Needs of 5, 8 and 10 give totals of 5, 13
    // and 23.
    const int idx = static_cast<int>(i) + 1;
    CollectLetterItem& item = itemDic_[idx];
    item.idx = idx;
    item.detail = &detail;
    item.condition = condition;
    total += condition->score;
    item.totalScore = total;
    item.last = previous;
    if (previous) previous->next = &item;
    previous = &item;
  }
}

// Locks come from the saved ids, not from the score, which no longer holds the needs of stages
// already reached. The event is the one the "score" condition is registered with, and it goes out
// once every lock is set.
void CollectLetterManager::InitUnlock() {
  const auto ids = DCollectLetter::Instance().UnlockIds();
  unlockIds_ = std::set<int>(ids.begin(), ids.end());
  for (auto& [idx, item] : itemDic_) item.condition->SetLock(!unlockIds_.contains(item.DetailConfigId()));
  EventCenter::Send(CollectLetterEventKeys::EventCollectLetterScoreChange);
}

// The map runs by idx, so the lowest locked stage wins. This is more than a lookup: with none
// locked, the fallback changes score_ and lastComplete_.
CollectLetterItem* CollectLetterManager::FindCurrentItem() {
  for (auto& [idx, item] : itemDic_)
    if (item.detail->Status == RewardStatus::Lock) return &item;
  return FindLastItem();
}

// Changes the score in memory only. Without stages it answers null but still sets lastComplete_,
// which stops TryCollect early.
CollectLetterItem* CollectLetterManager::FindLastItem() {
  lastComplete_ = true;
  if (itemDic_.empty()) return nullptr;
  CollectLetterItem& last = itemDic_.rbegin()->second;
  score_ = last.Need();
  return &last;
}

// Words

void CollectLetterManager::OnWordCompleted(const EventObj& event) {
  if (const auto* args = event.Param1.If<CollectLetterArgs>()) TryCollect(*args);
}

void CollectLetterManager::TryCollect(const CollectLetterArgs& args) {
  if (!Switch() || args.word.empty() || lastComplete_ || !IsNewWord(args.word)) return;
  const auto type = static_cast<SpeltCheckResult>(args.type);
  if (type != SpeltCheckResult::KeyWord && type != SpeltCheckResult::ExtraWord) return;
  if (!curItem_ || !IsCollectWord(args.word)) return;
  Collect(args.word);
}

// One point per word, however many of the letters it holds. Words and score are saved at once, so
// an Init during a level restores both, but no stage unlocks before the level is won.
void CollectLetterManager::Collect(const std::string& word) {
  auto& words = wordsDic_[languageCode_];
  words.insert(word);
  auto& saved = DCollectLetter::Instance();
  saved.SaveCollectWords(languageCode_, std::vector<std::string>(words.begin(), words.end()));
  ++score_;
  saved.SaveScore(languageCode_, score_);
  saved.AddAnimationFlyWord(languageCode_, word);
  CollectLetterTool::Log(fmt::format("collected {0}, score {1}", word, score_));
}

bool CollectLetterManager::IsNewWord(const std::string& word) const {
  const auto found = wordsDic_.find(languageCode_);
  return found == wordsDic_.end() || !found->second.contains(word);
}

// In UTF-8, é and ñ share their first byte, so a search by bytes could match the wrong letter.
// With the letters "AB", the word "CAT" counts for its A, while "cat" does not.
bool CollectLetterManager::IsCollectWord(const std::string& word) const {
  // Letters of any script: characters are compared whole, and exactly.
  const std::u32string wanted = Text::ToUtf32(letters());
  if (wanted.empty()) return false;
  return std::ranges::any_of(Text::ToUtf32(word), [&](char32_t c) { return wanted.find(c) != wanted.npos; });
}

// Levels

void CollectLetterManager::OnLevelComplete() {
  if (!Switch()) return;
  // The points are settled first. Clearing the words takes no points away; it lets the same words
  // score again in the next level.
  CheckCanClaimRewards();
  ClearWords();
}

// Each need is taken off before the next stage is tried, so one won level can unlock several. With
// 12 points and needs of 5, 5 and 8, two stages unlock and 2 points stay toward the third.
void CollectLetterManager::CheckCanClaimRewards() {
  if (itemDic_.empty() || lastComplete_) return;
  std::vector<int> newIds;
  while (curItem_ && score_ >= curItem_->Need()) {
    score_ -= curItem_->Need();
    curItem_->condition->SetLock(false);
    unlockIds_.insert(curItem_->DetailConfigId());
    newIds.push_back(curItem_->DetailConfigId());
    curItem_ = curItem_->next;
  }
  if (!newIds.empty()) {
    auto& saved = DCollectLetter::Instance();
    saved.SaveScore(languageCode_, score_);
    saved.SetUnlockIds(std::vector<int>(unlockIds_.begin(), unlockIds_.end()));
    // The new ids join those still waiting, since stages from an earlier level may not have been
    // claimed yet.
    auto claimable = saved.CanClaimIds();
    claimable.insert(claimable.end(), newIds.begin(), newIds.end());
    saved.SetCanClaimIds(claimable);
    CollectLetterTool::Log(fmt::format("unlocked {0}, score {1}", JoinIds(newIds), score_));
    EventCenter::Send(CollectLetterEventKeys::EventCollectLetterScoreChange);
  }
  // The saved score keeps what was left over; the bar shows the last stage full.
  if (!curItem_) curItem_ = FindLastItem();
}

void CollectLetterManager::ClearWords() {
  auto& saved = DCollectLetter::Instance();
  for (auto& [code, words] : wordsDic_) {
    words.clear();
    saved.SaveCollectWords(code, {});
  }
  wordsDic_.clear();
  saved.ClearCollectWords();
}

// Asking changes the answer: a true one records the top level. With 12 recorded and 14 reached it
// answers true once, for both levels together, and then false.
bool CollectLetterManager::IsPassLevel() {
  auto& saved = DCollectLetter::Instance();
  const int checked = saved.CheckLevel();
  const int top = DPlayData::Instance().TopLevel();
  if (checked >= top) return false;
  saved.SetCheckLevel(top);
  return true;
}

void CollectLetterManager::OnHomeUIShow() {
  // Switch is asked first, so that no level is recorded as checked while the activity cannot be
  // played.
  if (Switch() && IsPassLevel()) DCollectLetter::Instance().SetAnimPassLevelCollect(true);
}

// Claims

std::pair<std::vector<Hint>, bool> CollectLetterManager::GetRewards() {
  // Stages are granted in run order, whatever the order of the saved ids. The ids are cleared only
  // at the end, so the early return without a current stage keeps them for a later claim.
  auto& saved = DCollectLetter::Instance();
  const auto ids = saved.CanClaimIds();
  if (ids.empty()) return {{}, false};
  if (!curItem_) {
    Logging::Error("Collect letters has stages to claim ({0}) but no run to claim them in", JoinIds(ids));
    return {{}, false};
  }
  saved.SetClaimed(true);
  std::vector<Hint> result;
  bool isGift = false;
  for (auto& [idx, item] : itemDic_) {
    if (std::ranges::find(ids, item.DetailConfigId()) == ids.end()) continue;
    item.condition->SetLock(false);
    std::vector<Hint> rewards;
    item.detail->GetReward(rewards, false, false);
    if (rewards.empty()) continue;
    // Asked before the gifts are opened below, because the list that comes back shows what was in
    // them.
    isGift = isGift || std::ranges::any_of(rewards, [](const Hint& reward) {
               const auto* config = DataItem::Get(reward.Id);
               return config && config->type == EnumItemType::GIFT;
             });
    result.insert(result.end(), rewards.begin(), rewards.end());
  }
  result =
      RewardUtil::GetRewardsIfIncludeGiftsOpenRightNow(result, true, false, {}, curItem_->detail->GetRewardSource());
  Analysis::Logger::Log("fiesta_rewarded",
                        {{"fiesta_time", saved.UserTimes().second},
                         {"fiesta_detail_id", JoinIds(ids)},
                         {"fiesta_reward_info", JoinRewards(result)}},
                        false, false, true);
  saved.SetCanClaimIds({});
  return {result, isGift};
}

bool CollectLetterManager::IsCollectLetterActivityEvent(const EventObj& event) {
  const auto* activity = event.Param1.If<ActivityData*>();
  return activity && *activity && (*activity)->ActivityType == NewActivityType::TYPE_COLLECT_LETTER;
}

// Remote values and languages

void CollectLetterManager::OnQvFetched() { lettersDic_ = QvConfigManager::Instance().GetCollectLetterConfig(); }

// The new code is taken over before Init. The event goes out even when Init is skipped, since a
// language without letters must still hide the entry and close the screens.
void CollectLetterManager::OnLanguageChange(const EventObj& event) {
  const auto* code = event.Param1.If<std::string>();
  if (!code || *code == languageCode_) return;
  languageCode_ = *code;
  if (Switch()) Init();
  EventCenter::Send(CollectLetterEvent::OnLanguageChange);
}
