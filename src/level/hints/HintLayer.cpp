/*
 * Takes a tapped hint from choosing its cells to showing them on the grid. The magnifier, compass
 * and rocket choose targets, pay through `TryUseHint`, write the reveal into the level data and
 * then start an animation whose end updates the tiles. The paper plane's button only opens the
 * picker; paying and revealing wait for `EventOnUseHint4`. Between the writing and the landing the
 * data is ahead of the tiles, so `HintUsedStart` locks input, and each way out of a hint has to
 * unlock it or end the level.
 */
#include "level/hints/HintLayer.h"

#include "activities/core/ActivityFeature.h"
#include "config/ConfigTranslate.h"
#include "config/RemoteConfigManager.h"
#include "config/topics/QvConfigManager.h"
#include "core/Logging.h"
#include "core/Tools.h"
#include "economy/bag/BagManager.h"
#include "economy/recommend/RecommendPackManager.h"
#include "economy/shop/PopShopV1.h"
#include "level/grid/UIGridContainer.h"
#include "level/grid/UILetterGrid.h"
#include "level/guide/Hint4UsePanel.h"
#include "level/hints/ButtonHint.h"
#include "level/hints/Hint4UseHelper.h"
#include "level/hints/HintBtnManager.h"
#include "level/hints/HintFlights.h"
#include "level/hints/HintPurchaseManager.h"
#include "level/screen/BasePlayGround.h"
#include "level/wheel/LetterContainerBase.h"
#include "puzzle/assist/GameStuckCheckManager.h"
#include "puzzle/assist/MPlayDataHints.h"
#include "puzzle/difficulty/UserAbilityManager.h"
#include "puzzle/play/GameManager.h"
#include "puzzle/words/MEncourageWord.h"
#include "resources/sound/SoundManager.h"
#include "services/analytics/Logger.h"
#include "services/modules/SysModules.h"
#include "ui/panel/UIManager.h"
#include "ui/tips/TipsManager.h"

namespace {

using enum HINT_BTN_TYPE;
using enum EventKeys;

constexpr Seconds kHintUserEndSoundDelay = 0.1s, kFireworkSoundDelay = 0.15s, kCompassResetDelay = 0.5s;
constexpr int kRocketCrossCells = 2;

GameManager& Game() { return GameManager::Instance(); }
IGameView& View() { return *Game().CurGameView(); }
bool IsNormalLevel() { return Game().CurGamePlayType() == GamePlayType::Normal; }
void Weigh(std::string_view action) { UserAbilityManager::Instance().DispatchUserAbilityTestHandle(action); }

// A cell without a view is logged and left out, so the result can be shorter than the input and
// its indices need not match.
HintFlights::Cells ViewsOf(const LetterList& cells) {
  HintFlights::Cells views;
  for (const LetterDataBase* cell : cells) {
    UILetterGridBase* view = View().GetUILetterGrid(cell->LetterId());
    view ? views.push_back(view) : Logging::Error("exist unknown letterId,please check: {}", cell->LetterId());
  }
  return views;
}

// Call this before `OnUseHint`, since the rate and the letters left describe the level as it was
// before the reveal. The rate is kept to thousandths: 3 of 7 words found is 0.42857, times 1000
// and rounded 429, so 0.429 is sent. The numbers in the event names do not follow the button
// types: the compass sends `bt_new_hint4`, the paper plane `bt_new_hint2`.
void EsHintBtnNew(std::string_view event, const WordDataBase* revealedWord = nullptr) {
  IGameData& level = *Game().CurGameData();
  const GamePlayType mode = Game().CurGamePlayType();
  const double found = level.GetWordsCount() - level.GetUnfinishedWordsNum();
  const auto isLeft = [](const auto& entry) { return !entry.second.IsFill(); };
  Analysis::Params params{{"puzzle", mode == GamePlayType::Story     ? "story"
                                     : mode == GamePlayType::DailyV2 ? "daily"
                                                                     : "classic"},
                          {"word_found_rate", std::nearbyint(found / level.GetWordsCount() * 1000) / 1000},
                          {"letters_left", std::ranges::count_if(level.GetLetters(), isLeft)}};
  if (revealedWord) params["hint2_word"] = revealedWord->WordStr();
  Analysis::Logger::Log(event, std::move(params), true);
}

/// Writes a reveal into the level and saves it. The views follow when the flight lands.
void OnUseHint(const LetterList& cells) {
  // A paper plane's word may hold letters that are already filled, so `IsFill` is asked before the
  // state changes and only the others are announced as new. Finished words are gathered here but
  // completed after the loop, once all the cells are set and the hint is recorded.
  LetterList newlyShown;
  WordList completed;
  for (LetterDataBase* cell : cells) {
    if (!cell->IsFill()) newlyShown.push_back(cell);
    cell->SetLetterState(LetterState::IS_HINT);
    std::ranges::copy(cell->OnLetterSolve(), std::back_inserter(completed));
  }
  IGamePlay& play = *Game().CurPlayManager();
  play.GetGameData()->OnHintsRecord(cells);
  if (IsNormalLevel()) SysModules::Instance().CommerceReport().TriggerEvent(CommerceEvent::AnyHint);
  play.RecordWord(cells);
  for (const WordDataBase* word : completed) play.CompleteWord(word->WordStr(), true);
  EventCenter::Send(EventLetterTipSuccess, newlyShown);
}

/// Turns the complete words through a cell into solved tiles.
void OnLetterShow(UILetterGridBase& cell) {
  // A crossing cell belongs to more than one word. If just one of them is complete, that word's
  // tiles turn solved, this cell among them, and the other word's remaining tiles stay as they
  // are.
  for (const WordDataBase* word : Game().CurGameData()->GetLetterData(cell.LetterId())->WordItems()) {
    if (!word->IsComplete()) continue;
    for (UILetterGridBase* view : ViewsOf(word->LetterDatas())) view->OnStateChange(LetterState::IS_SHOWN);
  }
}

// The order matters: `OnLetterShow` may raise this same tile from hint to solved, and setting the
// hint state afterwards would undo that.
void ShowLandedCell(UILetterGridBase& cell) {
  cell.OnStateChange(LetterState::IS_HINT);
  OnLetterShow(cell);
}

// The reasons are tried in order. A locked hint gets a tip naming its unlock level and leaves
// without the failure log; an unlocked one leads to the coin shop or to the hint's own offer, and
// both of these are logged.
void OnUseFail(HINT_BTN_TYPE type) {
  const auto& rules = HintBtnManager::Instance();
  if (!rules.IsUnlock(type)) return TipsManager::Instance().ShowTip(Tr("daiy_unlock_tips", rules.UnlockLevel(type)));
  if (rules.NewCurrencyHint(type)) {
    UI().ShowPanel<PopShopV1>(SelectCommodityType::Coin);
  } else {
    HintPurchaseManager::Instance().ShowHintPurchasePanel(type);
  }
  HintPurchaseManager::Instance().HintUseFailLogEs(type);
}

// Asks without charging, because the picker opens before anything is paid. Apart from a directly
// usable hint, the plane passes when it is unlocked, sold for currency and covered by the coins:
// at a price of 80, 80 coins are enough and 79 are not.
bool CanPayForPaperPlane() {
  const auto& rules = HintBtnManager::Instance();
  if (rules.CanUseHint(HINT_4)) return true;
  return rules.IsUnlock(HINT_4) && rules.NewCurrencyHint(HINT_4) &&
         BagManager::Instance().GetItemNum(ItemId::Coin) >= QvConfigManager::Instance().GetHintCost(HINT_4).price;
}

void HintUsedEnd() { EventCenter::Send(EventMoveSpeltresultEnd); }

}  // namespace

// ---- The buttons

void HintLayer::Build() {
  Stretch();
  for (size_t i = 0; i < buttonHints_.size(); ++i) {
    // Buttons start inactive and stay so until `UpdateHintBtnShow` applies the rules.
    buttonHints_[i] = &playGround_.Places().hints[i]->Add<ButtonHint>(fmt::format("hint_{}", i + 1));
    buttonHints_[i]->SetActive(false);
  }
  flights_ = &Add<HintFlights>("flights");
  hint4UsePanel_ = &Add<Hint4UsePanel>("picker", playGround_);
}

// The listener is added on each enabling, so it must end with the enabled period; one left over
// would handle the same pick twice.
void HintLayer::OnEnable() {
  hint4UsePanel_->EndPick();
  EventCenter::AddListener(EventOnUseHint4, WhileEnabled(), [this](const EventObj& event) { OnHint4Trigger(event); });
}

// `btnTypes` has to list the types in the order of their enum values: `ButtonOf` indexes the array
// by value, while `GetButtonHint` searches by the type given here, and both must reach the same
// button. A count above four is cut to four.
void HintLayer::InitHintBtns(int count) {
  for (int i = 0; i < std::min(count, HintBtnCallBackMax); ++i) {
    buttonHints_[i]->UpdateHintButton(HintBtnManager::btnTypes[i], [this](HINT_BTN_TYPE type) { OnHint(type); });
  }
}

void HintLayer::SetHintCallBack(int index, HintCallBack callback) {
  if (index < 0 || index >= HintBtnCallBackMax) return Logging::Error("Vaide index");
  hintCallBackArray_[index] = std::move(callback);
}

void HintLayer::UpdateHintBtnShow(int count) {
  const auto& rules = HintBtnManager::Instance();
  for (int i = 0; i < std::min(count, HintBtnCallBackMax); ++i) {
    buttonHints_[i]->SetActive(rules.CheckHintBtnShow(HintBtnManager::btnTypes[i]));
    buttonHints_[i]->UpdateHintShow();
  }
  // Runs whatever `count` is and overrides the loop for the paper plane, which needs the remote
  // switch as well as the rules. With a count of 3 the fourth button still gets its visibility
  // here, but not its `UpdateHintShow`.
  ButtonOf(HINT_4).SetActive(RemoteConfigManager::Instance().HintAddSwitch() && rules.CheckHintBtnShow(HINT_4));
}

ButtonHint* HintLayer::GetButtonHint(HINT_BTN_TYPE type) const {
  const auto found = std::ranges::find(buttonHints_, type, &ButtonHint::HintType);
  return found == buttonHints_.end() ? nullptr : *found;
}

// The click sound belongs to real taps; `SimulateManualClickButtonHint` skips it by calling
// `OnHintBtnClick` directly.
void HintLayer::OnHint(HINT_BTN_TYPE type) {
  SoundManager::PlaySound("button_click");
  OnHintBtnClick(type);
}

void HintLayer::OnHintBtnClick(HINT_BTN_TYPE type) {
  // A letter still in motion may be about to change the level, so the tap is dropped, not queued.
  if (playGround_.PuzzleCompleted() || View().HasMovingLetter()) return;
  if (type == HINT_1) OnHint1ButtonClick();
  if (type == HINT_2) OnHint2ButtonClick();
  if (type == HINT_3) OnHint3ButtonClick();
  if (type == HINT_4) OnHint4BtnClick();
  GameStuckCheckManager::Instance().TryDispatchStartCheck();
}

// ---- What the four share

bool HintLayer::TryUseHint(HINT_BTN_TYPE type, LetterList& targets) {
  // Narrowing edits the caller's own list, so handlers must reveal `targets` as it stands after
  // this call. It comes before paying: when nothing is left, the hint costs nothing and no event
  // is sent.
  ActivityFeature::CallEach(&ActivityFeature::NarrowHint, targets);
  if (targets.empty()) return false;
  const bool paid = HintBtnManager::Instance().TryUseHintBtn(type);
  paid ? playGround_.UpdateHintBtnShow() : OnUseFail(type);
  // Sent for a refusal too; listeners tell the two apart by the second parameter.
  EventCenter::Send(EventTryUseHint, type, paid);
  return paid;
}

void HintLayer::HintUsedStart() {
  if (auto* statistics = Game().CurPlayManager()->GetPlayESDataBase()) statistics->AddGameHintSuccessCount();
  playGround_.DisableUIClick();
}

// Locks input again at the end because the magnifier and the paper plane have already unlocked it
// when they get here.
void HintLayer::HintLevelComplete() {
  Game().OnGameEnd();
  MEncourageWord::Instance().AddScore("", true);
  if (IsNormalLevel()) EventCenter::Send(EventEncourageShouldShow);
  playGround_.DisableUIClick();
}

// Unlocks only when the step fails. A step that succeeds has to unlock input itself, or leave it
// locked because the level is over.
void HintLayer::RunLanding(const Action& step) {
  if (!Guarded("hint", step)) playGround_.ResumeUIClick();
}

void HintLayer::RunCallBack(HINT_BTN_TYPE slot) const {
  if (const HintCallBack& callback = hintCallBackArray_.at(static_cast<size_t>(slot))) callback();
}

// ---- The magnifier: one cell

void HintLayer::OnHint1ButtonClick() {
  LetterList targets = View().GetHintHelp().GetRandomCrossLetterHint(1, 1);
  if (!TryUseHint(HINT_1, targets)) return;
  UILetterGridBase* cell = ViewsOf(targets).at(0);
  Weigh(UserAbilityTestHandle::Magnifier);
  SoundManager::PlaySound(SOUND_NAME::GameHintBulb);
  EsHintBtnNew("bt_new_hint1");
  HintUsedStart();
  // Just the first target is revealed, matching the one view taken above, even if the list holds
  // more.
  OnUseHint({targets.front()});

  const auto land = [this, cell] {
    EventCenter::Send(EventLetterWillShow, cell->LetterId());
    // Has to come before the completion check: `HintLevelComplete` locks input, and resuming after
    // it would let taps into a finished level.
    playGround_.ResumeUIClick();
    ShowLandedCell(*cell);
    if (Game().CheckLevelComplete()) {
      HintLevelComplete();
      RunCallBack(HINT_1);
    }
    EventCenter::Send(EventShowWordComplete);
    HintUsedEnd();
  };
  flights_->PlayParticleFlyMoveAnim(ButtonOf(HINT_1), *cell, [this, land] { RunLanding(land); });
  RecommendPackManager::Instance().AddUsedItem(ItemId::Magnifier);
}

// ---- The compass: every cell of the commonest letter

void HintLayer::OnHint2ButtonClick() {
  const auto letters = View().GetHintHelp().GetAllUnHintLetterStrList();
  // Checked before the pick, as an empty list has no commonest letter. Nothing has been paid at
  // this point.
  if (letters.empty()) return;
  const std::string letter = Tools::FindMaxNumInList(letters);
  LetterList targets = View().GetHintHelp().GetSpecificLetterHints(letter);
  if (!TryUseHint(HINT_2, targets)) return;
  EsHintBtnNew("bt_new_hint4");
  HintUsedStart();
  OnUseHint(targets);

  // The views are looked up now and copied into the callback, which runs after this method has
  // returned.
  playGround_.LetterContainer().ShowCompassAnim(letter, [this, cells = ViewsOf(targets)](Node& wheelLetter) {
    // Runs alongside the flight: the wheel is reset half a second after the callback starts,
    // whether or not the letters have landed.
    Timer::After(WhileEnabled(), kCompassResetDelay,
                 [this] { playGround_.LetterContainer().ResetCompassAndLetters(); });
    flights_->PlayParticleHint2FlyMoveAnim(cells, wheelLetter, ShowLandedCell, [this, cells] { OnCompassEnd(cells); });
  });
}

// Does not unlock input itself. The compass's callback does that, which is why it runs on a win as
// well as on an ordinary end.
void HintLayer::OnCompassEnd(const std::vector<UILetterGridBase*>& cells) {
  for (const UILetterGridBase* cell : cells) EventCenter::Send(EventLetterWillShow, cell->LetterId());
  EventCenter::Send(EventShowWordComplete);
  if (Game().CheckLevelComplete()) HintLevelComplete();
  RunCallBack(HINT_2);
  HintUsedEnd();
}

// ---- The rocket: several cells

void HintLayer::OnHint3ButtonClick() {
  const int count = QvConfigManager::Instance().FireWorkLetterNum();
  LetterList targets = View().GetHintHelp().GetRandomCrossLetterHint(count, kRocketCrossCells);
  if (!TryUseHint(HINT_3, targets)) return;
  Weigh(UserAbilityTestHandle::FireWork);
  EsHintBtnNew("bt_new_hint3");
  HintUsedStart();
  SoundManager::PlaySound(SOUND_NAME::FireWorkSound, false, kFireworkSoundDelay);
  OnUseHint(targets);

  const auto cells = ViewsOf(targets);
  // The end of the rocket is recognised by the last entry in `cells`, not by counting, so the
  // flight must land that cell last. With five cells, the first four landings leave input locked
  // and the fifth finishes the hint. Were the fifth to land early, input would return while others
  // were still flying.
  flights_->PlayParticleHint3FlyMoveAnim(
      ButtonOf(HINT_3), playGround_.GridContainer(), cells,
      [this, cells](UILetterGridBase& cell) { RunLanding([&] { OnBombLand(cell, &cell == cells.back()); }); });
  RecommendPackManager::Instance().AddUsedItem(ItemId::Rocket);
}

void HintLayer::OnBombLand(UILetterGridBase& cell, bool isLast) {
  EventCenter::Send(EventLetterWillShow, cell.LetterId());
  ShowLandedCell(cell);
  const bool won = Game().CheckLevelComplete();
  if (won) {
    SoundManager::PlaySound(SOUND_NAME::HintUserEnd, false, kHintUserEndSoundDelay);
    HintLevelComplete();
    RunCallBack(HINT_1);
  }
  HintUsedEnd();
  // What stands above happens at every landing, what follows once per rocket. After a win input
  // stays locked, as `HintLevelComplete` left it.
  if (!isLast) return;
  if (!won) playGround_.ResumeUIClick();
  EventCenter::Send(EventShowWordComplete);
}

// ---- The paper plane: the cell that the player picks, or its word

void HintLayer::OnHint4BtnClick() {
  if (!CanPayForPaperPlane()) return OnUseFail(HINT_4);
  auto cells = View().GetAllUILetterGrids();
  // Activities may limit which cells can be picked; with none left the picker does not open.
  ActivityFeature::CallEach(&ActivityFeature::NarrowPlane, cells);
  if (cells.empty()) return;
  hint4UsePanel_->OnHintUse(ButtonOf(HINT_4), cells);
  RecommendPackManager::Instance().AddUsedItem(ItemId::PaperPlane);
}

void HintLayer::OnHint4Trigger(const EventObj& event) {
  const auto* view = event.Param1.If<UILetterGridBase*>();
  if (!view) return;
  UILetterGridBase& picked = **view;
  LetterDataBase* cell = Game().CurGameData()->GetLetterData(picked.LetterId());
  if (!cell) return Logging::Error("exist unknown letterId,please check: {}", picked.LetterId());
  // The mode comes from configuration, so it is checked before input is locked and the hint paid
  // for. An unknown mode then costs the player nothing.
  const std::string mode = QvConfigManager::Instance().PaperPlaneMode();
  if (mode != Hint4UseMode::Letter && mode != Hint4UseMode::Word) {
    return Logging::Error("the paper plane has no mode \"{}\"", mode);
  }

  HintUsedStart();
  // A refused payment starts no flight, so no landing would unlock the screen; it has to be done
  // here.
  if (!HintBtnManager::Instance().TryUseHintBtn(HINT_4)) return playGround_.ResumeUIClick();
  playGround_.UpdateHintBtnShow();
  Weigh(UserAbilityTestHandle::PaperPlane);
  // Null in letter mode, which makes the reveal fall back to the picked cell alone and leaves the
  // word out of the analytics. In word mode the choice is made before the reveal changes the
  // letters.
  const WordDataBase* word =
      mode == Hint4UseMode::Word ? Hint4UseHelper::GetMaxValuableWord4WordMode(cell->WordItems()) : nullptr;
  EsHintBtnNew("bt_new_hint2", word);
  OnUseHint(word ? word->LetterDatas() : LetterList{cell});
  SoundManager::PlaySound(SOUND_NAME::HintUserEnd, false, kHintUserEndSoundDelay);
  // The landing keeps a reference to the tile and a pointer to the word, so both have to outlive
  // the flight.
  flights_->PlayParticleHint4FlyMoveAnim(
      ButtonOf(HINT_4), picked, [this, &picked, word] { RunLanding([&] { OnPaperPlaneLand(picked, word); }); });
}

void HintLayer::OnPaperPlaneLand(UILetterGridBase& picked, const WordDataBase* word) {
  if (word) {
    const auto cells = ViewsOf(word->LetterDatas());
    // The picked tile's place in its word, counted from zero: the third of five cells gives 2. The
    // sweep gets `OnLetterShow` instead of `ShowLandedCell`, so it changes tiles only through
    // words that are complete.
    const auto index = static_cast<int>(std::ranges::find(cells, &picked) - cells.begin());
    flights_->PlayWordModeSweep(cells, index, word->IsHorizontal(), OnLetterShow);
  } else {
    EventCenter::Send(EventLetterWillShow, picked.LetterId());
    ShowLandedCell(picked);
  }
  playGround_.ResumeUIClick();
  if (Game().CheckLevelComplete()) HintLevelComplete();
  EventCenter::Send(EventShowWordComplete);
  HintUsedEnd();
}
