/*
 * Runs a wheel of letters from its layout to the judged word. InitUI clears the last state, sizes
 * the disc and lays the letters out. Pointer events then go to selectorListener_ or to MoveFinger,
 * and both ways end in AddLetter and TakeBackLetter, which keep touchedLetters_ and resultStr_ in
 * step. The release reaches OnSelectedEnd, which has CheckWord judge the text through the current
 * play manager and start the reaction before the trace is cleared. Shuffles move letters between
 * slots and hold off new traces through isShuffling_.
 */
#include "level/wheel/LetterContainerBase.h"

#include "config/topics/QvConfigManager.h"
#include "engine/Engine.h"
#include "home/decoration/DecorationUI.h"
#include "level/LevelLook.h"
#include "level/grid/UILetterGrid.h"
#include "level/screen/BasePlayGround.h"
#include "level/wheel/LetterContainerCompass.h"
#include "level/wheel/LetterSpelt.h"
#include "level/wheel/MoveDisplay.h"
#include "level/wheel/SpeltDisplay.h"
#include "puzzle/assist/GameStuckCheckManager.h"
#include "puzzle/assist/GameStuckPlayerProtectManager.h"
#include "puzzle/difficulty/UserAbilityManager.h"
#include "puzzle/play/GameManager.h"
#include "puzzle/story/StoryPuzzleManager.h"
#include "puzzle/words/ExtraWordsManager.h"
#include "resources/sound/SoundManager.h"
#include "services/analytics/Logger.h"
#include "ui/fly/CoinFlyLayer.h"
#include "ui/guide/TutorialManager.h"
#include "ui/guide/TutorialOperate.h"
#include "ui/kit/Kit.h"
#include "ui/kit/Tiles.h"

namespace {

constexpr float kLineWidth = 18;
/// A press this far outside the disc still belongs to the wheel.
constexpr float kPressMargin = 30;
constexpr float kFingerRadius = 4;
// Far outside the wheel's frame, which reaches 255 to the side and 285 up and down, so a parked
// finger is over none of the letters.
constexpr Vec2 kParkedFinger{2000, 2000};
/// Below this height-to-width ratio the wheel makes room for the grid.
constexpr float kWideScreenRatio = 1.4f, kWideScreenScale = 0.9f;

constexpr int kMinLetterChangeNum = 3;
constexpr Seconds kShuffleTime = 0.35s, kShuffleButtonFadeTime = 0.15s;

/// Panels that lie over the level without keeping the player from tracing.
bool LetsTouchThrough(const UIPanel& panel) {
  // Compares exact types: a panel derived from one of these does not match and blocks the wheel.
  const std::type_index type = panel.Type().Id;
  if (type == typeid(DecorationUI)) return StoryPuzzleManager::IsStoryPuzzle();
  return type == typeid(TutorialOperate) || type == typeid(WeakTutorial) || type == typeid(CoinFlyLayer);
}

// Needs a current play manager, for the pointer is not checked. CanTouch, which may run without
// one, asks GameManager itself.
IGamePlay& Play() { return *GameManager::Instance().CurPlayManager(); }
IGameData& Data() { return *Play().GetGameData(); }

void Weigh(std::string_view action) { UserAbilityManager::Instance().DispatchUserAbilityTestHandle(action); }

void OnTipSpell(const EventObj& event) {
  // A word the level does not know is ignored, and so is a tip that comes while a weak guide is
  // already running.
  const WordDataBase* word = Data().GetWordData(event.Param1.As<std::string>());
  if (word && !WeakTutorial::IsGuiding())
    WeakTutorial::Guid(*word, PanelSetting{.Layer = PanelLayer::Func, .PauseCoverPanel = false});
}

}  // namespace

// ---- Set-up

void LetterContainerBase::Build() {
  // The frame is 510 by 570. The disc's centre lies 30 below the middle, so the press area's lower
  // edge is at -30 - 225 - 30 = -285, just half the height.
  Sized(2 * (kRoundRadius + kPressMargin), 2 * (kRoundRadius + kPressMargin - kCenter.y));
  roundBackground_ = &kit::Plate(*this, "disc", kit::WheelDisc(true), {2 * kRoundRadius, 2 * kRoundRadius});
  roundBackground_->SetPosition(kCenter).SetHitTarget(true, kPressMargin).SetStill(true);
  line_ = &Add<Line>("line", kLineWidth);
  compass_ = &Add<LetterContainerCompass>("compass");
  compass_->SetPosition(kCenter);
  letterSpeltParent_ = &Add("letters");

  auto& shuffle = Add<kit::Tappable>("shuffle", Vec2{76, 76}, [this] { OnShuffle(); }).SetSound("");
  shuffle.SetPosition(kCenter);
  Node& icon = kit::Icon(shuffle.Face(), "icon", "Kit/shuffle", 60).SetColor(kit::Slate.bottom);
  AddClip(shuffle, "shufflebtn",
          [&icon](Tween clip) { clip.Append(Tween::Rotate(icon, -360, 0.45s).From(0).SetEase(Ease::OutCubic)); });
  shuffleButton_ = &shuffle;

  // Hooked up once here, whichever way of picking is in use; the listener gets presses only while
  // useSelector_ is set.
  selectorListener_.IsSelectorEnable = [this] { return SelectorEnable(); };
  selectorListener_.OnLetterSelected.Add(this, [this](int slot) { OnSelectedLetter(slot); });
  selectorListener_.OnLetterUnSelected.Add(this, [this](int slot) { OnUnSelectedLetter(slot); });
  selectorListener_.OnLetterSelectedEnd.Add(this, [this] { OnSelectedEnd(); });
}

bool LetterContainerBase::HidesShuffleAtStart() const { return TutorialManager::CanShowGuide(); }

void LetterContainerBase::OnEnable() {
  EventCenter::AddListener(GameStuckPlayerProtectEventKeys::TipSpell, WhileEnabled(), OnTipSpell);
  EventCenter::AddListener(GameStuckPlayerProtectEventKeys::CancelTipSpell, WhileEnabled(), WeakTutorial::StopGuid);
  // Puts the button back to its full look, since OnDisable may have killed a fade halfway and left
  // it part transparent or not interactable.
  shuffleBtnActive_ = true;
  shuffleButton_->SetInteractable(true).SetAlpha(1).SetActive(!HidesShuffleAtStart());
  EventCenter::AddListener(EventKeys::EventShuffBtnStateChange, WhileEnabled(),
                           [this](const EventObj& event) { ChangeShuffBtnState(event.Param1.Or(false)); });
}

void LetterContainerBase::OnDisable() {
  WeakTutorial::StopGuid();
  shuffleButtonFade_.Kill();
  ResetSpelling();
}

// The order matters: AdjustUI sets the adjustScale_ that LayOutLetters uses for its radius, and
// InitSelector needs the finished letterSpelts_. Completion is reported last, when the wheel can
// be used.
void LetterContainerBase::InitUI(OwnerRef owner, Action onComplete) {
  UIContainerBase::InitUI(std::move(owner), std::move(onComplete));
  ResetSpelling();
  AdjustUI();
  roundBackground_->Style() = kit::WheelDisc(LevelLook::HasLightWheel());
  LayOutLetters();
  playGround_.GetSpeltDisplay().RemoveAllLetters();
  playGround_.GetSpeltDisplay().SetBgColor(ModeColor());
  useSelector_ = QvConfigManager::Instance().LetterSelectorSwitch();
  if (useSelector_) InitSelector();
  line_->SetColor(ModeColor());
  ReportInitComplete();
}

// Serves both a new level and OnDisable. The flags are cleared by hand because a killed shuffle
// does not get to the callback that would lower isShuffling_.
void LetterContainerBase::ResetSpelling() {
  shuffle_.Kill();
  isShuffling_ = canSpelt_ = hasMovingLetter_ = false;
  finger_ = kParkedFinger;
  resultStr_.clear();
  touchedLetters_.clear();
  indexMapping_.clear();
  line_->SetPoints({});
  // The list is emptied before the first letter is released, so code that runs during UnSpawn
  // finds no letters that are on their way out.
  for (LetterSpeltBase* letter : std::exchange(letterSpelts_, {})) letter->UnSpawn();
}

void LetterContainerBase::AdjustUI() {
  const Vec2 screen = Screen::Size();
  // The tighter of the two screen directions decides. This scale goes to the disc, the letters'
  // circle and the selector's lengths, while the one below shrinks the whole node.
  adjustScale_ = std::min(screen.y / Screen::kDesignSize.y, screen.x / Screen::kDesignSize.x) / Screen::ScaleFactor();
  roundBackground_->SetScale(adjustScale_);
  // A 768 by 1024 screen has a ratio of 1.33 and gets 0.9; a 1080 by 1920 one has 1.78 and stays
  // at 1.
  SetScale(screen.y / screen.x < kWideScreenRatio ? kWideScreenScale : 1);
}

// Fewer letters are drawn larger: 3 give index 0 and 1.42, 7 give index 4 and 1.05. Counts outside
// 3 to 7 get 1.
float LetterContainerBase::GetLetterScale(int letterCount) {
  constexpr int kFewest = 3;
  constexpr float kScales[] = {1.42f, 1.3f, 1.15f, 1.1f, 1.05f};
  const int index = letterCount - kFewest;
  return index >= 0 && index < std::ssize(kScales) ? kScales[index] : 1;
}

// Spreads the letters evenly, starting one step past the top. Four letters land at 180, 270, 360
// and 450 degrees, so the last one in the list sits at the top.
void LetterContainerBase::LayOutLetters() {
  const auto& letters = Data().GetLevelData().GetLetterList();
  const int count = static_cast<int>(letters.size());
  const LetterSpeltBase::Look look{GetLetterScale(count), ModeColor(), LevelLook::HasLightWheel()};
  // Taking off the scaled letter's own radius puts its outer rim on the disc's edge instead of its
  // middle.
  const float radius = (kRoundRadius - LetterSpeltBase::kRadius * look.scale) * adjustScale_;
  for (int i = 0; i < count; ++i) {
    LetterSpeltBase& letter = SpawnLetter();
    const float degrees = 90 + 360 * static_cast<float>(i + 1) / static_cast<float>(count);
    letter.SetParent(*letterSpeltParent_).SetPosition(kCenter + Vec2::FromAngle(degrees) * radius);
    letter.InitUI(count, letters[i], look);
    letterSpelts_.push_back(&letter);
    // Shown only after place, parent and look are set, as the pool hands it out inactive.
    letter.SetActive(true);
  }
  EventCenter::Send(EventKeys::EventLetterInitSuccess, letterSpelts_);
}

void LetterContainerBase::InitSelector() {
  const int count = static_cast<int>(letterSpelts_.size());
  selectorListener_.Init(count, kCenter, [&](LetterSelectorArgs& args) {
    for (float* length :
         {&args.LetterRadius, &args.DiscRadius, &args.DiscExtRadius, &args.SafeAreaRadius, &args.MoveCheckDistance}) {
      *length *= adjustScale_;
    }
    args.LetterExCircleRadius = args.DiscRadius - LetterSpeltBase::kRadius * GetLetterScale(count);
  });
  // Slots start in list order. From here on a shuffle changes indexMapping_ alone, and
  // letterSpelts_ keeps the level's order.
  indexMapping_ = letterSpelts_;
  for (int slot = 0; slot < count; ++slot) {
    // The selector's own slot positions replace those from LayOutLetters, so that what the finger
    // picks matches what the player sees.
    indexMapping_[slot]->SetPosition(selectorListener_.Selector().GetLetterPos(slot));
  }
}

Node& LetterContainerBase::RoundBg() const { return *roundBackground_; }

// Each wheel letter is used once. "noon" needs two N and two O; with a single O the second search
// fails and the answer is empty, not a partial path. Among equal letters the first in list order
// is taken.
std::vector<LetterSpeltBase*> LetterContainerBase::LettersOf(std::string_view word) const {
  std::vector<LetterSpeltBase*> unused = letterSpelts_, path;
  for (const std::string& character : Text::Characters(word)) {
    const auto found = std::ranges::find_if(
        unused, [&](const LetterSpeltBase* letter) { return Text::EqualsIgnoreCase(letter->Letter(), character); });
    if (found == unused.end()) return {};
    path.push_back(*found);
    unused.erase(found);
  }
  return path;
}

// ---- Tracing

bool LetterContainerBase::CanTouch() const {
  // The wheel is closed without a running level, after its completion, with no letters, or when
  // the playground refuses. Open panels above the Game layer close it too, unless LetsTouchThrough
  // lets them pass.
  const IGamePlay* play = GameManager::Instance().CurPlayManager();
  if (!play || play->IsLevelCompleted() || letterSpelts_.empty() || !playGround_.CanTouchLetter()) return false;
  return std::ranges::all_of(UI().OpenPanels(), [](const UIPanel* panel) {
    return panel->Setting().Layer <= PanelLayer::Game || LetsTouchThrough(*panel);
  });
}

// Decides once per press whether it may trace. canSpelt_ keeps the answer, and moves and the
// release of a refused press do nothing.
bool LetterContainerBase::OnPointerDown(const PointerEvent& event) {
  canSpelt_ = CanTouch();
  if (!canSpelt_) return true;
  const Vec2 local = ToLocal(event.position);
  useSelector_ ? selectorListener_.OnPress(local) : MoveFinger(local);
  DrawLines(event.position);
  return true;
}

void LetterContainerBase::OnPointerMove(const PointerEvent& event) {
  if (!canSpelt_) return;
  const Vec2 local = ToLocal(event.position);
  useSelector_ ? selectorListener_.OnDrag(local) : MoveFinger(local);
  DrawLines(event.position);
  // The button goes away with the first letter picked, not with the press, so a press that picks
  // nothing leaves it in place.
  if (!touchedLetters_.empty()) AnnounceShuffleButton(false);
}

// The exchange makes a second release without a press harmless to the trace, as canSpelt_ is
// already false.
void LetterContainerBase::OnPointerUp(const PointerEvent&) {
  if (!std::exchange(canSpelt_, false)) return;
  AnnounceShuffleButton(true);
  // A pop-up that came over the wheel while the finger was down takes the trace: it is let go unjudged.
  if (!CanTouch()) {
    // An empty resultStr_ makes OnSelectedEnd skip CheckWord, while the letters and the line are
    // still reset.
    resultStr_.clear();
    playGround_.GetSpeltDisplay().RemoveAllLetters();
  }
  useSelector_ ? selectorListener_.OnRelease() : OnMouseButtonUp();
}

void LetterContainerBase::OnMouseButtonUp() {
  finger_ = kParkedFinger;
  // Lets each letter see that the finger has gone, so that the next press on it counts as a new
  // entry. The answers are not needed here.
  for (LetterSpeltBase* letter : letterSpelts_) letter->TrackFinger(finger_, kFingerRadius);
  OnSelectedEnd();
}

void LetterContainerBase::MoveFinger(Vec2 local) {
  // Points outside the frame are dropped and finger_ keeps its last place, so a trace survives a
  // detour past the edge.
  if (!LocalRect().Contains(local)) return;
  finger_ = local;
  for (LetterSpeltBase* letter : letterSpelts_) {
    if (letter->TrackFinger(finger_, kFingerRadius)) OnLetterTouch(*letter);
  }
}

// Going back to the letter before the last undoes the last one. After C, A, T, entering A again
// leaves "CA"; entering C again changes nothing, since it is not next to last.
void LetterContainerBase::OnLetterTouch(LetterSpeltBase& letter) {
  if (!SelectorEnable()) return;
  EventCenter::Send(EventKeys::EventMainPlaySpeltEnter);
  if (!letter.Touched()) {
    AddLetter(letter);
  } else if (touchedLetters_.size() >= 2 && touchedLetters_.end()[-2] == &letter) {
    TakeBackLetter();
  }
}

void LetterContainerBase::OnSelectedLetter(int slot) {
  EventCenter::Send(EventKeys::EventMainPlaySpeltEnter);
  // Goes through indexMapping_, because after a shuffle a slot no longer holds the letter of the
  // same index in letterSpelts_.
  if (!indexMapping_.at(slot)->Touched()) AddLetter(*indexMapping_[slot]);
}

void LetterContainerBase::OnUnSelectedLetter(int slot) {
  EventCenter::Send(EventKeys::EventMainPlaySpeltEnter);
  // Letters come off from the end only. A slot whose letter is not the last one traced is ignored,
  // which keeps resultStr_ a plain join of touchedLetters_.
  if (!touchedLetters_.empty() && touchedLetters_.back() == indexMapping_.at(slot)) TakeBackLetter();
}

// The letter is already in touchedLetters_ when the events go out, but its touched mark and
// resultStr_ change after them, so a listener still reads the shorter text.
void LetterContainerBase::AddLetter(LetterSpeltBase& letter) {
  touchedLetters_.push_back(&letter);
  EventCenter::Send(EventKeys::EventMainSpeltLettersChange);
  EventCenter::Send(EventKeys::EventLetterSelectedStateChange, &letter, true);
  letter.SetTouched(true);
  resultStr_ += letter.Letter();
  letter.SetBgShow(true);
  // Counts from 0: the first single-unit letter gives 0, the third 2.
  SoundManager::PlayLetterSelect(Text::Utf16Length(resultStr_) - 1);
  playGround_.GetSpeltDisplay().UpdateWordText(resultStr_);
}

// Needs a letter in touchedLetters_; both callers check for one. Unlike in AddLetter, the letter
// is unmarked and removed before the events are sent.
void LetterContainerBase::TakeBackLetter() {
  LetterSpeltBase& letter = *touchedLetters_.back();
  letter.SetTouched(false);
  letter.SetBgShow(false);
  touchedLetters_.pop_back();
  EventCenter::Send(EventKeys::EventLetterSelectedStateChange, &letter, false);
  EventCenter::Send(EventKeys::EventMainSpeltLettersChange);
  // Cuts by bytes, not characters, as a letter may take several: in UTF-8, taking É off "CAFÉ"
  // goes from 5 bytes to 3.
  resultStr_.resize(resultStr_.size() - letter.Letter().size());
  SoundManager::PlayLetterDeselect(Text::Utf16Length(resultStr_) - 1);
  playGround_.GetSpeltDisplay().UpdateWordText(resultStr_);
}

// Three traced letters give four points, the last being the finger. With no letter there are no
// points, so a press on bare disc draws nothing.
void LetterContainerBase::DrawLines(Vec2 pointer) {
  std::vector<Vec2> points;
  for (const LetterSpeltBase* letter : touchedLetters_) points.push_back(letter->WorldPosition());
  if (!points.empty()) points.push_back(pointer);
  line_->SetPoints(std::move(points));
}

// ---- The word

void LetterContainerBase::OnSelectedEnd() {
  // Both ways of picking end here. touchedLetters_ and resultStr_ keep their contents until
  // CheckWord is done, since the reactions read them.
  line_->SetPoints({});
  for (LetterSpeltBase* letter : touchedLetters_) letter->SetTouched(false);
  // Whatever a reaction does, the wheel must be ready for the next word.
  if (!resultStr_.empty()) Guarded("word", [this] { CheckWord(); });
  for (LetterSpeltBase* letter : std::exchange(touchedLetters_, {})) letter->SetBgShow(false);
  EventCenter::Send(EventKeys::EventMainSpeltLettersChange);
  resultStr_.clear();
}

void LetterContainerBase::CheckWord() {
  const int length = Text::Utf16Length(resultStr_);
  auto result = SpeltCheckResult::None;
  // A single letter is not judged. It stays None, which just takes the text down, and the reaction
  // hooks are not called.
  if (length >= 2) {
    result = Play().CheckSpeltResult(resultStr_);
    OnLetterSpeltFinished(result);
  }
  switch (result) {
    case SpeltCheckResult::WrongWord:
      // During a tutorial the wrong word gets its sound and motion, but the virtual hook and the
      // play manager are left out of it.
      TutorialManager::Instance().IsGuiding() ? PlayWrongEffect() : SpeltWrongWordEnd();
      EventCenter::Send(EventKeys::EventSpeltWrongWord, resultStr_);
      Weigh(UserAbilityTestHandle::SpeltWrong);
      break;
    case SpeltCheckResult::ExtraWord:
      SpeltExtraWordEnd();
      Weigh(UserAbilityTestHandle::SpeltExtra);
      break;
    case SpeltCheckResult::KeyWord:
      SpeltKeyWordEnd();
      break;
    case SpeltCheckResult::None:
      playGround_.GetSpeltDisplay().RemoveAllLetters();
      break;
  }
  // Sent for each outcome, None included. The flag is also true for an answer that had been found
  // before.
  EventCenter::Send(EventKeys::EventMainPlaySpeltEnd, result == SpeltCheckResult::KeyWord, length);
}

void LetterContainerBase::OnLetterSpeltFinished(SpeltCheckResult result) {
  EventCenter::Send(EventKeys::EventLettersSpeltFinishBeforeExecute, result, Data().GetWordData(resultStr_));
  EventCenter::Send(EventKeys::EventLettersSpeltFinish, resultStr_);
}

void LetterContainerBase::PlayWrongEffect() {
  SoundManager::PlaySound(SOUND_NAME::GameWordWrong);
  playGround_.GetSpeltDisplay().PlayKeyWordWrongAction();
}

void LetterContainerBase::SpeltWrongWordEnd() {
  PlayWrongEffect();
  Play().SpeltWrongWordEnd(resultStr_);
}

void LetterContainerBase::SpeltKeyWordEnd() {
  // Relies on CheckSpeltResult having just answered KeyWord for this same text, so that the level
  // has the word.
  WordDataBase& word = *Data().GetWordData(resultStr_);
  if (word.IsComplete()) return ShowAlreadyFound(word);

  SoundManager::PlaySound(word.GetWordCorrectSound());
  // By then OnSelectedEnd has normally cleared resultStr_. If the player has already begun another
  // word, the text is not empty and the display is left to it.
  Timer::After(WhileEnabled(), 0.01s, [this] {
    if (resultStr_.empty()) playGround_.GetSpeltDisplay().OnSpeltKeyWordComplete();
  });
  Play().SpeltKeyWordEnd(word);
  auto cells = Play().GetGameVIew()->GetUILetterGrids(word.LetterDatas());
  // The lookup can yield null for a letter without a cell, and the move needs real cells.
  std::erase(cells, nullptr);
  hasMovingLetter_ = true;
  OnTriggerLuckyLetter();
  EventCenter::Send(EventKeys::EventOnWordWillShow, word.LetterDatas());
  // The text is copied because resultStr_ is cleared long before the letters land.
  // hasMovingLetter_ drops after the hook, so OnMoveAniComplete still runs with HasMovingLetter()
  // true.
  playGround_.GetMoveDisplay().PlayMoveAnimV1(cells, ModeColor(), [this, text = resultStr_] {
    OnMoveAniComplete(text);
    hasMovingLetter_ = false;
  });
  Analysis::Logger::Log("word_succeed");
}

void LetterContainerBase::ShowAlreadyFound(const WordDataBase& word) {
  playGround_.GetSpeltDisplay().PlayKeyWordCompletedAction();
  for (UILetterGridBase* cell : Play().GetGameVIew()->GetUILetterGrids(word.LetterDatas())) {
    if (cell) cell->ShowAlreadyFinish(word.IsHorizontal());
  }
  SoundManager::PlaySound(SOUND_NAME::GameWordRefind);
}

void LetterContainerBase::OnMoveAniComplete(const std::string&) {
  EventCenter::Send(EventKeys::EventMoveSpeltresultEnd);
}

// Two records are kept: OnExtraRecord answers for this level, ExtraWordsManager for its own
// collection. OnSpeltExtraWords therefore runs in both cases, since a word new to the level may
// have been collected earlier.
void LetterContainerBase::SpeltExtraWordEnd() {
  if (Data().OnExtraRecord(resultStr_)) {
    Play().SpeltExtraWordEnd();
    OnSpeltExtraWord(resultStr_);
  } else {
    playGround_.GetSpeltDisplay().PlayKeyWordCompletedAction();
    EventCenter::Send(EventKeys::EventMainExtraSpeltRepeat, resultStr_);
  }
  OnSpeltExtraWords(resultStr_);
}

void LetterContainerBase::OnSpeltExtraWord(const std::string& word) {
  EventCenter::Send(EventKeys::EventSpeltValidWord, word);
  playGround_.GetSpeltDisplay().RemoveAllLetters();
}

void LetterContainerBase::OnSpeltExtraWords(const std::string& word) {
  // Handed over before the switch is read, so the word reaches the manager even when the sound and
  // the flight are turned off.
  const bool collectedBefore = ExtraWordsManager::Instance().Spell(word);
  if (!ExtraWordsManager::Instance().Switch()) return;
  SoundManager::PlaySound(collectedBefore ? SOUND_NAME::GameWordRefind : SOUND_NAME::GameWordBonus);
  if (collectedBefore) return;

  // Neither callback captures the wheel, so letters may still arrive after it has gone.
  const auto onArrive = [](const std::string& letter) {
    EventCenter::Send(ExtraWordsEvent::OnLetterFlyArrive, letter);
  };
  const auto onLastArrive = [] {
    EventCenter::Send(ExtraWordsEvent::OnLetterFlyLastArrive);
    ExtraWordsManager::Instance().CheckGuide();
  };
  playGround_.GetMoveDisplay().PlayExtraWordsMoveAnim(word, ModeColor(),
                                                      {.onArrive = onArrive, .onLastArrive = onLastArrive});
}

// ---- Shuffling

void LetterContainerBase::OnShuffle() {
  // The two managers are told of the tap even when Shuffle turns it down.
  Shuffle();
  GameStuckCheckManager::Instance().TryDispatchStartCheck();
  GameStuckPlayerProtectManager::Instance().TryDispatchCancelSpellTip();
}

void LetterContainerBase::Shuffle() {
  const int count = static_cast<int>(letterSpelts_.size());
  // Refused during a trace, as the traced letters would move from under the line, and with fewer
  // than three letters.
  if (!resultStr_.empty() || count < kMinLetterChangeNum) return;
  if (!shuffleButton_->GetOrAdd<Animator>().IsPlaying("shufflebtn")) PlayClip(*shuffleButton_, "shufflebtn");
  // Finishes a shuffle still under way, so the positions read below are resting places. It has to
  // come before isShuffling_ is raised, because the old sequence's callback lowers it.
  shuffle_.Complete();
  isShuffling_ = true;

  // Each chosen letter takes the place of the next, so that all of them move.
  std::vector<LetterSpeltBase*> chosen = letterSpelts_;
  Random::Shuffle(chosen);
  chosen.resize(Random::Range(kMinLetterChangeNum, count + 1));
  // A copy of the slots is searched because the loop overwrites indexMapping_. With A, B, C
  // chosen, A takes B's slot, B takes C's and C takes A's; in the changed mapping B could no
  // longer be found where it was.
  const auto slotsBefore = indexMapping_;
  shuffle_ = Tween::Sequence(WhileEnabled()).OnComplete([this] { isShuffling_ = false; });
  for (size_t i = 0; i < chosen.size(); ++i) {
    const LetterSpeltBase* next = chosen[(i + 1) % chosen.size()];
    shuffle_.Insert(0s, Tween::Move(*chosen[i], next->Position(), kShuffleTime).SetEase(Ease::InOutCubic));
    // Without the selector indexMapping_ is empty and there is no slot to write.
    if (useSelector_) indexMapping_[std::ranges::find(slotsBefore, next) - slotsBefore.begin()] = chosen[i];
  }
  SoundManager::PlaySound(SOUND_NAME::GameLetterSuffle);
  OnUseShuffleComplete();
}

void LetterContainerBase::OnUseShuffleComplete() { Weigh(UserAbilityTestHandle::SpeltShuffle); }

// Called on each move of a trace, so it sends the event on a change alone. The wheel hears that
// event itself and fades the button in ChangeShuffBtnState.
void LetterContainerBase::AnnounceShuffleButton(bool active) {
  if (std::exchange(shuffleBtnActive_, active) != active)
    EventCenter::Send(EventKeys::EventShuffBtnStateChange, active);
}

void LetterContainerBase::ChangeShuffBtnState(bool show) {
  // While the guide can be shown, a request to show the button is treated as one to hide it.
  show = show && !TutorialManager::CanShowGuide();
  if (show) shuffleButton_->SetActive(true);
  // A fade-out left running would switch the button off at its end, even after a later call to
  // show it.
  shuffleButtonFade_.Kill();
  shuffleButtonFade_ =
      Tween::Fade(*shuffleButton_, show ? 1 : 0, kShuffleButtonFadeTime).SetEase(Ease::Linear).OnComplete([this, show] {
        shuffleButton_->SetInteractable(show).SetActive(show);
      });
}
