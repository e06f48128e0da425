/*
 * Runs the weekend collection from the opening of a run to the flight of each collected item. The
 * activity callbacks save the run's id, week and item, and InitGridItemData then chooses letters
 * of the level and saves their ids. Once the grid is ready, each saved id gets a view, which moves
 * from mCollectGrid to mFlyItemDic when its letter is completed and on to flyingItems when the
 * letter is about to show. The bag gains the item at completion, so the flight is only for show.
 * Saved marks and views are separate: views can be dropped and built again from the marks.
 */
#include "activities/weekend/WeekendCollectionManager.h"

#include <algorithm>
#include <cmath>

#include "activities/core/ActivityClock.h"
#include "activities/core/Conditions.h"
#include "activities/core/NewActivityManager.h"
#include "activities/weekend/WeekendCollectTip.h"
#include "activities/weekend/WeekendCollectViews.h"
#include "activities/weekend/WeekendLevelScreen.h"
#include "config/ItemId.h"
#include "config/tables/ItemTables.h"
#include "config/topics/QvConfigManager.h"
#include "core/Dates.h"
#include "core/EventCenter.h"
#include "core/Logging.h"
#include "core/Tools.h"
#include "economy/bag/BagManager.h"
#include "level/grid/GridItemLayer.h"
#include "level/screen/MainPlayGround.h"
#include "level/screen/MainPlayGroundMenu.h"
#include "platform/DateTime.h"
#include "platform/Random.h"
#include "profile/language/MultiLanguageManager.h"
#include "puzzle/model/GameDataBase.h"
#include "puzzle/play/GameManager.h"
#include "puzzle/play/IGameView.h"
#include "resources/GameDynamicRes.h"
#include "resources/sound/SoundManager.h"
#include "save/DPlayData.h"
#include "services/analytics/Logger.h"
#include "ui/panel/UIManager.h"

namespace {

constexpr Seconds kPlaceDelay = 0.1s, kLevelEndDelay = 2s;

bool IsNormalPlay() { return GameManager::Instance().CurGamePlayType() == GamePlayType::Normal; }

// The first detail with an item condition decides which item the whole run collects. Later details
// are not compared with it, while GetMaxCount reads the targets of them all, so the boxes of one
// run are expected to count the same item.
const ItemCondition* FirstItemCondition(const ActivityData& activity) {
  for (const auto& detail : activity.Details)
    if (const auto* condition = detail->GetCondition<ItemCondition>()) return condition;
  return nullptr;
}

/// 1 for Monday to 7 for Sunday.
int IsoWeekDay(const DateTime& date) {
  const int day = static_cast<int>(date.DayOfWeek());  // 0 is Sunday
  return day == 0 ? 7 : day;
}

}  // namespace

// The bus holds callbacks bound to this object, so they have to go before it does.
WeekendCollectionManager::~WeekendCollectionManager() { EventCenter::RemoveListeners(this); }

// The life of a run

void WeekendCollectionManager::OnRegistSuccess() {
  AActivityBase::OnRegistSuccess();
  mCollectGrid.clear();
  mFlyItemDic.clear();
  flyingItems.clear();
  InitListeners();
  OpenGiftsLeftInTheBag();
}

void WeekendCollectionManager::OpenGiftsLeftInTheBag() {
  if (GetAutoRewardUiHandle() == AutoRewardUiHandle::None) return;
  // Only the weekend's boxes give these gifts, and a box opened in the panel takes its gift out at once; one that a
  // close granted waits in the list of rewards to show. Any other was left in the bag by an older version, whose
  // close granted a box without opening it: it goes to the pop-up, which opens it from the bag, so once.
  std::map<int, int> left;
  for (const auto& activity : ActivityDatas())
    for (const auto& detail : activity->Details)
      for (const RewardItem& reward : detail->GetRewardInfo().Rewards())
        if (const DataItem* item = DataItem::Get(reward.Id); item && item->type == EnumItemType::GIFT)
          left[reward.Id] = BagManager::Instance().GetItemNum(reward.Id);
  // With 2 of a gift in the bag and 1 already waiting to be shown, 1 is left to list. A result of
  // zero or less is passed over below, so no gift is listed twice.
  for (const Hint& waiting : WaitingAutoRewards())
    if (const auto gift = left.find(waiting.Id); gift != left.end()) gift->second -= waiting.Num;
  std::vector<Hint> unopened;
  for (const auto& [id, count] : left)
    if (count > 0) unopened.push_back({id, count});
  if (unopened.empty()) return;
  NewActivityManager::Log(
      fmt::format("{0} weekend gifts were left in the bag; they wait to be opened", unopened.size()));
  AddWaitingAutoRewards(unopened);
}

void WeekendCollectionManager::InitListeners() {
  // Registration may happen again; without this removal each handler would then run twice for one
  // event.
  EventCenter::RemoveListeners(this);
  EventCenter::AddListener(EventKeys::EventLetterCompleted, this, &WeekendCollectionManager::OnLetterCompleted);
  EventCenter::AddListener(EventKeys::EventGridInitCompleted, this, [this] { OnGridInitCompleted(); });
  EventCenter::AddListener(EventKeys::EventWordCompleted, this, &WeekendCollectionManager::OnWordCompleted);
  EventCenter::AddListener(MultiLanguageEvent::LanguageChange, this, [this] { OnLanguageChanged(); });
  EventCenter::AddListener(EventKeys::EventOnMainLevelComplete, this, [this] { OnLevelCompleted(); });
  EventCenter::AddListener(EventKeys::EventLetterWillShow, this, &WeekendCollectionManager::CollectItem);
  EventCenter::AddListener(EventKeys::EventOnWordWillShow, this, &WeekendCollectionManager::OnWordWillShow);
}

void WeekendCollectionManager::OnActivityNatureClosed(ActivityData& activity, int times) {
  AActivityBase::OnActivityNatureClosed(activity, times);
  ResetAllData();
}

void WeekendCollectionManager::OnActivityOpen(ActivityData& activity) {
  AActivityBase::OnActivityOpen(activity);
  // One run at a time is the weekend's: a brother running alongside it would take over its item and its marks.
  if (GetNearlyActivity() != &activity) {
    NewActivityManager::Log(
        fmt::format("weekend activity {0} runs beside the nearest one and is left", activity.ActivityId));
    return;
  }
  // This has to come before the saves below. IsAcChange compares with the stored id and week, and
  // ResetAllData clears the item whose id is still stored; with the new id saved first, the old
  // item would stay in the bag.
  if (IsAcChange()) ResetAllData();
  if (activity.ActivityId != CurAcId()) {
    SaveData(CurrentAcID, activity.ActivityId);
    // Its start tip has not been shown, so no close tip is due for it.
    SaveData(CloseUIHasPoped, true);
  }
  SaveData(OpenIndex, GetOpenIndex(activity.StartTime(), ActivityClock::DayStart(UseWebTime())));
  const ItemCondition* condition = FirstItemCondition(activity);
  if (!condition)
    NewActivityManager::Log(fmt::format("weekend activity {0} has no item to collect", activity.ActivityId));
  // Without a condition -1 is stored, which makes the collected count 0 and keeps ResetAllData
  // away from the bag. GetMaxCount is then 0 as well, so CollectAllItems holds and no letters are
  // marked.
  SaveData(CollectItemId, condition ? condition->ItemId() : -1);
}

void WeekendCollectionManager::OnActivityClose(ActivityData& activity) {
  AActivityBase::OnActivityClose(activity);
  ResetAllData();
}

// Having no running activity counts as a change. So does the same activity in a later week, since
// the stored index then differs from the one worked out for now.
bool WeekendCollectionManager::IsAcChange() const {
  const ActivityData* nearly = GetNearlyActivity();
  if (!nearly || !nearly->IsRunning()) return true;
  return nearly->ActivityId != CurAcId() || GetOpenIndex(nearly->StartTime(), Now()) != CurOpenIndex();
}

// Clears the progress of a run but keeps its id, item id, week and trigger levels; CanPopCloseUI
// still needs the id after the close. The start tip becomes due again, and until it is shown no
// letters are marked. RecycleRes goes before DropLayer so that the views are removed through the
// layer held so far.
void WeekendCollectionManager::ResetAllData() {
  SaveData(StartUIHasPoped, false);
  RecycleRes();
  ClearData(LocalLetters);
  DropLayer();
  if (const int item = CurCollectItemId(); item != -1) BagManager::Instance().ClearItem(item, true);
}

bool WeekendCollectionManager::IsShow() const {
  const ActivityData* nearly = GetNearlyActivity();
  return AActivityBase::IsShow() && nearly && nearly->IsRunning();
}

// Queries

void WeekendCollectionManager::SetLocalLetterIDs(const std::vector<int>& ids) { SaveData(LocalLetters, ids); }

bool WeekendCollectionManager::IsAcRunning() const {
  const ActivityData* nearly = GetNearlyActivity();
  return IsOpen() && nearly && nearly->IsRunning();
}

ActivityData* WeekendCollectionManager::GetActivityData() const {
  return IsAcRunning() ? GetNearlyActivity() : nullptr;
}

int WeekendCollectionManager::GetCurCollectItemCount() const {
  const int item = CurCollectItemId();
  return item == -1 ? 0 : BagManager::Instance().GetItemNum(item);
}

// Boxes are steps on one rising count, so the largest target ends the collecting: targets of 5, 12
// and 20 give 20. An activity without item conditions gives 0.
int WeekendCollectionManager::GetMaxCount(const ActivityData& activity) {
  int most = 0;
  for (const auto& detail : activity.Details)
    for (const ItemCondition* condition : detail->GetConditions<ItemCondition>())
      most = std::max(most, condition->Target());
  return most;
}

// This stops new marks and new views, not the counting itself: TryTriggerWeekendCollect does not
// ask it, so views already on the grid can carry the count past the last target.
bool WeekendCollectionManager::CollectAllItems() const {
  const ActivityData* running = GetActivityData();
  return !running || GetCurCollectItemCount() >= GetMaxCount(*running);
}

// A full count hides only the level's button; the home entry stays for as long as the run does.
bool WeekendCollectionManager::CanShowEnterBtn(bool isMainLevel) const {
  return IsAcRunning() && !(isMainLevel && CollectAllItems()) && HasStartUIPoped();
}

bool WeekendCollectionManager::IsCollectGrid(int letterId) const {
  const auto ids = LocalLetterIDs();
  return !ids.empty() && std::ranges::find(ids, letterId) != ids.end();
}

bool WeekendCollectionManager::CanPopStartUI() const { return IsAcRunning() && !HasStartUIPoped(); }

void WeekendCollectionManager::ShowStartUI() {
  ActivityData* nearly = GetNearlyActivity();
  if (!nearly) return;
  // Showing the start tip is what makes a close tip due later. The flag saved after the panel in
  // turn allows the marking of letters and the entry buttons.
  SaveData(CloseUIHasPoped, false);
  UI().ShowPanel<WeekendCollectTip>(WeekendCollectTip::Data{nearly, true});
  SaveData(StartUIHasPoped, true);
}

// The close tip waits until there is no nearest activity at all, running or not. A stored activity
// that the manager no longer knows counts as closed.
bool WeekendCollectionManager::CanPopCloseUI() const {
  const int id = CurAcId();
  if (id == -1 || HasCloseUIPoped() || GetNearlyActivity()) return false;
  const ActivityData* last = NewActivityManager::Instance().GetActivityData(id);
  return !last || Now() >= last->CloseTime();
}

void WeekendCollectionManager::ShowCloseUI() {
  SaveData(CloseUIHasPoped, true);
  // The activity may be null here, because CanPopCloseUI also answers true when the manager has no
  // data for the stored id.
  UI().ShowPanel<WeekendCollectTip>(
      WeekendCollectTip::Data{NewActivityManager::Instance().GetActivityData(CurAcId()), false});
}

int WeekendCollectionManager::LoadGiftId(const ActivityDetail* detail) {
  if (!detail) return -1;
  const auto rewards = detail->GetRewardInfo().Rewards();
  if (rewards.size() != 1) return -1;
  const DataItem* item = DataItem::Get(rewards.front().Id);
  return item ? item->gift_id : -1;
}

void WeekendCollectionManager::OnGiftOpen(const std::vector<Hint>& rewards, ActivityDetail& detail) {
  // Empty contents end the call before the claim, so the box is not used up for nothing.
  if (rewards.empty()) return;
  // The box first: a refused claim leaves it claimable, and its contents must not have been given already.
  const auto claimed = detail.GetReward(true);
  if (!claimed) {
    Logging::Warn("The weekend box {0} could not be claimed; its gift is not given", detail.DetailId);
    return;
  }
  auto& bag = BagManager::Instance();
  // The claim puts the box's gift in the bag, and it has just been opened here: none may stay there unopened.
  for (const Hint& gift : *claimed)
    if (const DataItem* item = DataItem::Get(gift.Id); item && item->type == EnumItemType::GIFT)
      bag.CostItem(gift.Id, gift.Num, true, false, kCollectSource);
  for (const Hint& reward : rewards) bag.AddItem(reward.Id, reward.Num, false, kCollectSource);
  // The box moves away before the pop-up of its contents comes.
  WaitForOwnScreen(rewards);
}

// Takes the view off the layer only. The maps keep their entry, so the caller has to erase it;
// without a layer nothing happens.
void WeekendCollectionManager::RemoveItem(int letterId) {
  if (GridItemLayer* layer = Layer()) layer->RemoveItem(letterId, GridItemType::WeekendCollectItem);
}

// Choosing the letters

std::pair<int, int> WeekendCollectionManager::CollectCountRange(int wordCount) {
  float low = 0, high = 0;
  if (const auto remote = QvConfigManager::Instance().GetColletMaxItemCfg(wordCount)) {
    std::tie(low, high) = *remote;
  } else {
    const float words = static_cast<float>(wordCount);
    // For 20 words this gives 4 to 7 items. For 25 words the bounds are 4.5 and 8, and the lower
    // one rounds to 4.
    low = words * 0.1f + 2;
    high = low + words * 0.1f + 1;
  }
  // Halves go to the even neighbour.
  return {static_cast<int>(std::nearbyint(low)), static_cast<int>(std::nearbyint(high))};
}

int WeekendCollectionManager::GetCollectGirdCount(int wordCount) {
  const auto [low, high] = CollectCountRange(wordCount);
  // Range leaves out its upper end, hence the added 1: bounds of 4 and 7 draw 4, 5, 6 or 7. Equal
  // or reversed bounds give the lower one without a draw.
  return high <= low ? low : platform::Random::Range(low, high + 1);
}

// The index rises on Mondays, whatever weekday the run starts on. For a start on Saturday, the
// Monday is 5 days earlier; that same Saturday counts 6 days and Sunday 7, both index 1, while the
// next Monday counts 8 and gives 2. Counting to tomorrow makes a Monday start 1 instead of 0. Both
// times are in seconds and are cut to local dates.
int WeekendCollectionManager::GetOpenIndex(int64_t startTime, int64_t now) {
  const DateTime start = DateTime::LocalFromUnixMs(startTime * 1000).Date();
  const DateTime monday = start.AddDays(1 - IsoWeekDay(start));
  const DateTime tomorrow = DateTime::LocalFromUnixMs(now * 1000).Date().AddDays(1);
  const int days = Dates::DaysBetween(monday, tomorrow);
  return static_cast<int>(std::ceil(static_cast<double>(days) / 7));
}

std::optional<std::vector<int>> WeekendCollectionManager::ChooseLetters(GameDataBase& level, int count,
                                                                        int rewardAdLetter,
                                                                        const std::function<int(int)>& draw) {
  // Each group holds the free letters of one word, and at most one letter is drawn from a group.
  // That spreads the items over the words.
  std::vector<std::vector<int>> groups;
  std::vector<int> fallback;
  const auto grouped = [&groups](int id) {
    return std::ranges::any_of(groups, [id](const auto& group) { return std::ranges::count(group, id) > 0; });
  };
  for (const WordDataBase& word : level.GetWords()) {
    // A level with a word found already is not marked at all.
    if (word.IsComplete()) return std::nullopt;
    std::vector<int> candidates;
    for (const LetterDataBase* letter : word.LetterDatas()) {
      const int id = letter->LetterId();
      if (letter->GetLetterState() != LetterState::IS_NORMAL || id == rewardAdLetter) continue;
      if (std::ranges::any_of(letter->WordItems(), [](const WordDataBase* one) { return one->IsComplete(); })) continue;
      if (grouped(id)) continue;
      // A crossing letter comes up once for each of its words, so it is listed only the first
      // time.
      if (letter->IsCross()) {
        if (std::ranges::count(fallback, id) == 0) fallback.push_back(id);
      } else {
        candidates.push_back(id);
      }
    }
    if (!candidates.empty()) groups.push_back(std::move(candidates));
  }
  // Each crossing letter becomes a group of its own, in word order, until there are enough groups.
  // With a count of 3, two groups and crossing letters 7 and 9, only 7 is added. If they run out
  // as well, fewer letters than asked for are returned.
  for (std::size_t i = 0; std::ssize(groups) < count && i < fallback.size(); ++i) groups.push_back({fallback[i]});
  std::vector<int> chosen;
  for (int i = 0; i < count && !groups.empty(); ++i) {
    const auto picked = groups.begin() + draw(static_cast<int>(groups.size()));
    // The group is moved out before its slot is erased, since the erase ends the life of the
    // element that `picked` points to. Removing it also keeps a word from being drawn twice.
    const std::vector<int> group = std::move(*picked);
    groups.erase(picked);
    chosen.push_back(group[draw(static_cast<int>(group.size()))]);
  }
  return chosen;
}

void WeekendCollectionManager::InitGridItemData() {
  if (!IsNormalPlay()) return;
  // Old views go first, even when the checks below then end the call and the level gets no marks.
  RecycleRes();
  if (!IsAcRunning() || CollectAllItems() || !HasStartUIPoped()) return;
  const int top = DPlayData::Instance().TopLevel();
  // Marks of another level.
  if (top != LastTriggerLevel() && !LocalLetterIDs().empty()) ClearData(LocalLetters);
  // The level is entered again and keeps its marks.
  if (!LocalLetterIDs().empty()) return;
  // The letters are drawn only when all earlier checks have passed and the level has reached the
  // stored next one.
  if (DPlayData::Instance().GameStartLevel() != top && top >= NextTriggerLv()) GenerateNewCollections();
}

void WeekendCollectionManager::GenerateNewCollections() {
  const int top = DPlayData::Instance().TopLevel();
  if (top == LastTriggerLevel()) return;
  GameDataBase* level = GameManager::Instance().CurGameData();
  if (!level) return;
  const int count = GetCollectGirdCount(level->GetWordsCount());
  // Nothing has been saved yet, so a count below 1 leaves the level open to another try when it is
  // entered again.
  if (count < 1) return;
  const int interval = QvConfigManager::Instance().GetWeeknedIntervalLevel();
  // Saved before the choice, so a level gets one try even if no letters come of it. This also
  // keeps a level whose marks were all collected from being marked afresh on the next entry. With
  // level 10 and an interval of 3 the next marks come at 13; an interval of -1 means the very next
  // level.
  SaveData(TriggerLevel, top);
  SaveData(NextTiggLevel, top + (interval == -1 ? 1 : interval));
  const auto chosen = ChooseLetters(*level, count, DPlayData::Instance().TopLevelRewardAdLetterId(),
                                    [](int size) { return platform::Random::Range(0, size); });
  if (chosen) SetLocalLetterIDs(*chosen);
}

// The views on the grid

GridItemLayer* WeekendCollectionManager::Layer() {
  // The layer is held weakly and looked up again once it is gone. It can be null when there is no
  // game view, so callers check it.
  if (!mGridItemLayer) {
    IGameView* view = GameManager::Instance().CurGameView();
    if (GridItemLayer* layer = view ? view->GetGridItemLayer() : nullptr) mGridItemLayer = layer;
  }
  return mGridItemLayer.Get();
}

void WeekendCollectionManager::DropLayer() { mGridItemLayer = {}; }

void WeekendCollectionManager::RecycleRes() {
  // All three maps are covered, so views waiting to fly or already in flight are removed too. The
  // saved marks stay; callers that want them gone clear LocalLetters themselves.
  for (auto* views : {&mCollectGrid, &mFlyItemDic, &flyingItems}) {
    for (const auto& [id, view] : *views) RemoveItem(id);
    views->clear();
  }
}

void WeekendCollectionManager::RemoveColletcLetter(int letterId) {
  auto ids = LocalLetterIDs();
  std::erase(ids, letterId);
  SetLocalLetterIDs(ids);
}

void WeekendCollectionManager::CreateGride(int letterId) {
  IGameView* view = GameManager::Instance().CurGameView();
  // Without a game view or a cell for this letter, the mark itself is deleted from the save. A
  // missing layer, by contrast, leaves the mark, and a later grid start can place it.
  if (!view || !view->GetUILetterGrid(letterId)) return RemoveColletcLetter(letterId);
  GridItemLayer* layer = Layer();
  if (!layer) return;
  GridItemBase* item = layer->CreatAndAddItem(GridItemType::WeekendCollectItem, letterId, true, true);
  auto* grid = item && item->ItemTrans() ? item->ItemTrans()->Get<WeekendCollectGridScript>() : nullptr;
  if (!grid) return;
  grid->SetActive(true);
  const DataItem* collect = DataItem::Get(CurCollectItemId());
  grid->Init(collect ? collect->image : "", letterId);
  grid->Reset();
  mCollectGrid[letterId] = grid;
}

// A letter counts only while its view is in mCollectGrid, and it leaves that map here. So when
// both the letter event and the word event report the same letter, just one item is added. A mark
// whose view was not placed earns nothing.
void WeekendCollectionManager::TryTriggerWeekendCollect(const LetterList& letters) {
  for (const LetterDataBase* letter : letters) {
    const int id = letter->LetterId();
    const auto found = mCollectGrid.find(id);
    if (found == mCollectGrid.end()) continue;
    RemoveColletcLetter(id);
    mFlyItemDic.try_emplace(id, found->second);
    mCollectGrid.erase(found);
    BagManager::Instance().AddItem(CurCollectItemId(), 1, true, kCollectSource);
    Analysis::Logger::Log("las_vegas_grid_collect", {{"phasetime", CurOpenIndex()}, {"num", GetCurCollectItemCount()}});
  }
}

// Handlers

void WeekendCollectionManager::OnLetterCompleted(const EventObj& event) {
  const auto* letters = event.Param1.If<LetterList>();
  if (IsNormalPlay() && letters) TryTriggerWeekendCollect(*letters);
}

void WeekendCollectionManager::OnGridInitCompleted() {
  if (!IsNormalPlay() || CollectAllItems() || LocalLetterIDs().empty()) return;
  // The ids are read when the timer fires, not when it is set. CreateGride may shorten the saved
  // list during the loop, which is harmless because the loop runs over its own copy.
  Timer::After(this, kPlaceDelay, [this] {
    for (const int id : LocalLetterIDs()) CreateGride(id);
  });
}

// This event brings the word's text, not its letters, so the word is looked up in the current
// level; if none is found, nothing is collected.
void WeekendCollectionManager::OnWordCompleted(const EventObj& event) {
  const auto* text = event.Param1.If<std::string>();
  GameDataBase* level = GameManager::Instance().CurGameData();
  const WordDataBase* word = IsNormalPlay() && text && level ? level->GetWordData(*text) : nullptr;
  if (word) TryTriggerWeekendCollect(word->LetterDatas());
}

// The trigger level is kept, so the level already marked gets no new letters after the change.
// Items in the bag stay as well.
void WeekendCollectionManager::OnLanguageChanged() {
  RecycleRes();
  ClearData(LocalLetters);
  DropLayer();
}

void WeekendCollectionManager::OnLevelCompleted() {
  if (!IsNormalPlay()) return;
  // The wait gives the last items time to fly to the button; cleaning up at once would remove
  // their views on the way.
  Timer::After(this, kLevelEndDelay, [this] {
    RecycleRes();
    ClearData(LocalLetters);
    DropLayer();
  });
}

void WeekendCollectionManager::CollectItem(const EventObj& event) {
  const int* letterId = event.Param1.If<int>();
  if (!IsNormalPlay() || !letterId || mFlyItemDic.empty()) return;
  const auto found = mFlyItemDic.find(*letterId);
  if (found == mFlyItemDic.end()) return;
  // Copied before the erase, which destroys the entry it comes from. The view then goes into
  // flyingItems so that RecycleRes can still find it during the flight.
  Weak<WeekendCollectGridScript> view = found->second;
  mFlyItemDic.erase(found);
  flyingItems[*letterId] = view;
  if (!view) return;
  WeekendCollectBtnScript* button = WeekendLevelScreen::Button(UI().GetPanel<MainPlayGround>());
  // Without a button on the screen the target is the view's own place, so the flight always has
  // somewhere to go.
  const Vec2 target = button ? button->CenterPoint().WorldPosition() : view->WorldPosition();
  view->FlyToCollet(target, [this, id = *letterId] {
    // The count is read on arrival and includes items still in the air. If a word brings two items
    // on top of 5, the bag holds 7 before either flies, and both arrivals report 7.
    EventCenter::Send(WeekendCollectEvent::WeekendCollectItemEnd, GetCurCollectItemCount());
    EventCenter::Send(WeekendCollectEvent::WeekendCollectItem);
    flyingItems.erase(id);
    RemoveItem(id);
  });
}

// Plays one sound for the word, however many items it carries. It only reads mFlyItemDic, which
// CollectItem empties letter by letter, so it has to run before the word's letters show.
void WeekendCollectionManager::OnWordWillShow(const EventObj& event) {
  const auto* letters = event.Param1.If<LetterList>();
  if (!IsNormalPlay() || !letters || mFlyItemDic.empty()) return;
  for (const LetterDataBase* letter : *letters) {
    if (mFlyItemDic.contains(letter->LetterId())) {
      SoundManager::PlaySound("game_item_collect_01");
      return;
    }
  }
}

// Themes

namespace {

const WeekendTheme::Look& LookOrFirst(int activityId) {
  const WeekendTheme::Look* look = WeekendTheme::LookOf(activityId);
  // The first theme stands in for an unknown id. Its look is used without a null check, so LookOf
  // must keep an entry for that id.
  return look ? *look : *WeekendTheme::LookOf(NewActivityId::ID_WEEKCOLLECT_1);
}

}  // namespace

std::string WeekendAcViewManager::WeekendCollectBtnIcon(int activityId) {
  return std::string(LookOrFirst(activityId).button);
}

std::string WeekendAcViewManager::WeekendCollectProgressIcon(int activityId) {
  return std::string(LookOrFirst(activityId).progress);
}

std::string WeekendAcViewManager::WeekendCollectTipPath(int activityId) {
  return std::string(LookOrFirst(activityId).tip);
}

// Here an unknown id does not fall back to the first theme. It gets the shared closing line, as
// does every close tip, whichever theme it belongs to.
std::string WeekendAcViewManager::WeekendCollectTipDesText(int activityId, bool isStart) {
  const WeekendTheme::Look* look = WeekendTheme::LookOf(activityId);
  return std::string(isStart && look ? look->startSubtitle : "theme_over_subtitle");
}
