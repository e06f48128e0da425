/*
 * Darkens the level by sorting order instead of cutting holes: the veil goes into the game's own
 * layer, and what the player needs is raised above it. `Init` raises the wheel, the spelt word and
 * the move display once, `BeginGuide` swaps the raised cells with each word, and `OnDisable`
 * undoes it all. Raised nodes are remembered weakly, so those destroyed in the meantime are
 * skipped. `WeakTutorial` shares only the way a word's path over the wheel is found, and shows
 * nothing but the hand.
 */
#include "ui/guide/TutorialOperate.h"

#include "core/Logging.h"
#include "engine/Timer.h"
#include "level/grid/UILetterGrid.h"
#include "level/screen/BasePlayGround.h"
#include "level/screen/MainPlayGroundMenu.h"
#include "level/wheel/LetterContainerBase.h"
#include "level/wheel/LetterSpelt.h"
#include "level/wheel/MoveDisplay.h"
#include "level/wheel/SpeltDisplay.h"
#include "level/wheel/SpeltGuidePanel.h"
#include "puzzle/play/GameManager.h"
#include "ui/UGUIExtensions.h"
#include "ui/guide/GuideParts.h"
#include "ui/guide/TutorialManager.h"
#include "ui/kit/Kit.h"
#include "ui/panel/UIManager.h"

REGISTER_PANEL_AT(TutorialOperate, "UIPrefab/Panels/TutorialV1", .Layer = PanelLayer::Top, .PauseCoverPanel = false);
PANEL_BACK_KEY(TutorialOperate, Refused, "the first level's tutorial is the way into the game");
REGISTER_PANEL(WeakTutorial, .Layer = PanelLayer::Top, .PauseCoverPanel = false);

namespace {

using namespace OrderInLayerConstent;

/// From the spelt word's place, where there is room between the wheel and the grid.
constexpr Vec2 kTipOffset{0, 40};

void SetOrder(Node& node, int order) { node.SetSorting(NameOf(PanelLayer::Game), order); }

void Lift(std::vector<Weak<Node>>& lifted, Node& node) {
  SetOrder(node, Spelt_Guide_UnMask_Area);
  lifted.emplace_back(&node);
}

void PutBack(std::vector<Weak<Node>>& lifted) {
  // The list is emptied before the loop, so putting back twice does no harm and the list is ready
  // for the next word.
  for (const Weak<Node>& node : std::exchange(lifted, {})) {
    if (node) SortingLayerExtension::RemoveCanvasSortingLayer(*node);
  }
}

BasePlayGround* PlayGround() {
  IGameView* view = GameManager::Instance().CurGameView();
  return view ? view->GetPlayGround() : nullptr;
}

}  // namespace

std::vector<Node*> GuidePath(const LetterContainerBase& wheel, std::string_view word) {
  std::vector<Node*> path;
  for (const std::string& character : Text::Characters(word)) {
    // Takes the first wheel letter that matches and is not in the path yet, so double letters get
    // nodes of their own: TOOT on a wheel of T, O, T, O gives the first, second, fourth and third.
    // With a single O on the wheel, the second O is left out and the path is shorter than the
    // word.
    const auto found = std::ranges::find_if(wheel.LetterSpelts(), [&](LetterSpeltBase* letter) {
      return letter->Letter() == character && std::ranges::count(path, letter) == 0;
    });
    if (found != wheel.LetterSpelts().end()) path.push_back(*found);
  }
  return path;
}

void TutorialOperate::Build() {
  veil_ = &Add<GuideVeil>("veil");
  // One above the order that `Init` gives the menu node, so the menu is darkened too.
  SetOrder(*veil_, Spelt_Guide_MenuNode + 1);
  // The holder is what gets placed and faded, while the pop-in plays on the tip inside, so the two
  // animations do not disturb each other.
  textNode_ = &Add("tip_holder");
  tip_ = &textNode_->Add<GuideGirl>("tip");
  speltGuidePanel_ = &Add<SpeltGuidePanel>("hand");
  AddClip(*tip_, "play", [this](Tween clip) { clip.Append(kit::PopIn(*tip_)); });
  AddClip(*this, "hide", [this](Tween clip) { clip.Append(kit::FadeOut(*veil_)); });
}

void TutorialOperate::OnOpen(const PanelData&) { HideGuideTip(); }

void TutorialOperate::DoShowTween(PanelTween) {
  // The wheel may be touched while the veil is still coming.
  Tween::Sequence(WhileOpen()).Append(kit::FadeIn(*veil_));
  OnShowEnd();
}

void TutorialOperate::Init(LetterContainerBase& container, SpeltDisplay& spelt) {
  container_ = &container;
  speltDisplay_ = &spelt;
  Lift(lifted_, container);
  Lift(lifted_, spelt);
  if (BasePlayGround* screen = PlayGround()) {
    Lift(lifted_, screen->GetMoveDisplay());
    // Kept apart from `lifted_` because it ends differently: the menu node gets its default order
    // back, while lifted nodes lose their sorting altogether.
    menuNode_ = &screen->MenuNode();
    SetOrder(*menuNode_, Spelt_Guide_MenuNode);
  }
}

void TutorialOperate::OnDisable() {
  if (menuNode_) SetOrder(*menuNode_, Default_MenuNode);
  PutBack(lifted_);
  PutBack(grids_);
}

void TutorialOperate::BeginGuide(const std::vector<Node*>& letters, const WordDataBase& wordItem) {
  // The last word's cells go back before the new ones are lifted. In the other order, a cell where
  // both words cross would end up under the veil.
  PutBack(grids_);
  for (UILetterGridBase* cell : GameManager::Instance().CurGameView()->GetUILetterGrids(wordItem.LetterDatas())) {
    if (cell) Lift(grids_, *cell);
  }
  speltGuidePanel_->TrySpeltGuide(letters);
}

void TutorialOperate::EndGuide() { speltGuidePanel_->EndGuide(); }

void TutorialOperate::OnSpeltQuit(const std::vector<Node*>& letterSpelts) {
  letterSpelts.empty() ? EndGuide() : speltGuidePanel_->TrySpeltGuide(letterSpelts);
}

void TutorialOperate::OnSpeltLetterChange() {
  // Letters still touched mean that a word is being traced: the tip then fades at once, and
  // otherwise returns after 0.6 s.
  const bool tracing = container_ && !container_->TouchedLetters().empty();
  // Drops a return that is still waiting, which would bring the tip back in the middle of the next
  // trace.
  Tween::KillAll(textNode_);
  // It comes back once a wrong word has had its shake.
  Tween::Fade(*textNode_, tracing ? 0 : 1, 0.15s).SetDelay(tracing ? 0s : 0.6s);
}

// Needs `Init` first, for the place of the spelt word.
void TutorialOperate::ShowGuideTip(const std::string& wordStr) {
  ShowGuideTipByLanguageKey(speltDisplay_->WorldPosition() + kTipOffset, "Connect the letter",
                            {Text::ToUpper(wordStr)});
}

void TutorialOperate::ShowGuideTipByLanguageKey(Vec2 pos, const std::string& key, std::vector<std::string> args) {
  // A trace may have faded the holder and `HideGuideTip` may have switched it off, so both are
  // undone here.
  textNode_->SetWorldPosition(pos).SetAlpha(1).SetActive(true);
  tip_->Say(key, std::move(args));
  PlayClip(*tip_, "play");
}

void TutorialOperate::HideGuideTip() { textNode_->SetActive(false); }

// ---- WeakTutorial

void WeakTutorial::Build() { speltGuidePanel_ = &Add<SpeltGuidePanel>("hand"); }

void WeakTutorial::Guid(const WordDataBase& wordData, std::optional<PanelSetting> panelSetting) {
  const BasePlayGround* screen = PlayGround();
  if (!screen) return Logging::Error("there is no wheel to spell {} on", wordData.WordStr());
  // The path is worked out before the panel is shown, so without a play ground no panel opens at
  // all.
  const auto path = GuidePath(screen->LetterContainer(), wordData.WordStr());
  if (auto* panel = UI().ShowPanel<WeakTutorial>({}, std::move(panelSetting))) panel->Guid(path);
}

bool WeakTutorial::IsGuiding() { return UI().IsPanelShow<WeakTutorial>(); }

void WeakTutorial::StopGuid() { UI().HidePanel<WeakTutorial>(); }

void WeakTutorial::Guid(const std::vector<Node*>& guidList) { speltGuidePanel_->TrySpeltGuide(guidList); }

void WeakTutorial::OnClose(const PanelData&) { speltGuidePanel_->EndGuide(); }

void TutorialOperate::OnInvokeNativeBackTrigger() {
  // A press while the panel is already closing is dropped, so that one guide does not send the
  // back action on twice.
  if (!TutorialManager::IsTutorialFinished() || IsClosing()) return;
  TutorialManager::Instance().ForceCloseGuide();
  // Once the guide has gone, the screen below takes the key as if it had been pressed there.
  Timer::When(
      nullptr, [] { return !UI().GetPanel<TutorialOperate>(); },
      [] { Word::UIManager::Instance().HandleUIBackAction(); });
}
