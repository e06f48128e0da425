#pragma once

#include <array>

#include "config/HintBtnType.h"
#include "core/EventCenter.h"
#include "engine/scene/Node.h"
#include "puzzle/model/LetterDataBase.h"

class BasePlayGround;
class ButtonHint;
class Hint4UsePanel;
class HintFlights;
class UILetterGridBase;

/// The hints of a level screen, from the tap to the last revealed cell. A hint is paid for and written into the level
/// in one go; the screen then takes no input until its flight has landed. So leaving half-way loses nothing.
class HintLayer : public Node {
 public:
  static constexpr int HintBtnCallBackMax = 4;
  using HintCallBack = Action;

  /// The buttons go into the screen's places for them.
  explicit HintLayer(BasePlayGround& playGround) : playGround_(playGround) {}

  /// Gives the first `count` buttons their types and their taps.
  void InitHintBtns(int count);
  /// What the screen does after a hint, by `HINT_BTN_TYPE`. Slot 0 runs when the magnifier or the rocket has ended the
  /// level. Slot 1 runs after every compass, and must accept input again.
  void SetHintCallBack(int index, HintCallBack callback);
  void UpdateHintBtnShow(int count);
  /// Null when no button has that type.
  ButtonHint* GetButtonHint(HINT_BTN_TYPE type) const;
  Hint4UsePanel& GetHint4UsePanel() const { return *hint4UsePanel_; }

  /// Uses the hint, or tells the player why not.
  void OnHintBtnClick(HINT_BTN_TYPE type);
  void SimulateManualClickButtonHint(HINT_BTN_TYPE type) { OnHintBtnClick(type); }

 private:
  void Build() override;
  void OnEnable() override;

  void OnHint(HINT_BTN_TYPE type);
  void OnHint1ButtonClick();
  void OnHint2ButtonClick();
  void OnHint3ButtonClick();
  void OnHint4BtnClick();
  void OnHint4Trigger(const EventObj& event);
  void OnCompassEnd(const std::vector<UILetterGridBase*>& cells);
  void OnBombLand(UILetterGridBase& cell, bool isLast);
  void OnPaperPlaneLand(UILetterGridBase& picked, const WordDataBase* word);

  /// Pays for a hint that has these targets. False when it has none or was refused.
  bool TryUseHint(HINT_BTN_TYPE type, LetterList& targets);
  void HintUsedStart();
  void HintLevelComplete();
  /// Runs what follows a landing; should it fail, the player at least gets the screen back.
  void RunLanding(const Action& step);
  void RunCallBack(HINT_BTN_TYPE slot) const;
  ButtonHint& ButtonOf(HINT_BTN_TYPE type) const { return *buttonHints_.at(static_cast<size_t>(type)); }

  BasePlayGround& playGround_;
  std::array<ButtonHint*, HintBtnCallBackMax> buttonHints_{};
  std::array<HintCallBack, HintBtnCallBackMax> hintCallBackArray_;
  HintFlights* flights_ = nullptr;
  Hint4UsePanel* hint4UsePanel_ = nullptr;
};
