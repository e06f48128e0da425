#pragma once

#include <array>
#include <vector>

#include "config/HintBtnType.h"
#include "core/Singleton.h"

/// The rule book behind the hint buttons: when each is unlocked and shown, how many the player owns, and how one use is
/// paid for. It keeps no state; every answer is worked out from the saves, the bag and the remote values.
class HintBtnManager : public Singleton<HintBtnManager> {
 public:
  static constexpr std::array btnTypes{HINT_BTN_TYPE::HINT_1, HINT_BTN_TYPE::HINT_2, HINT_BTN_TYPE::HINT_3,
                                       HINT_BTN_TYPE::HINT_4};

  int UnlockLevel(HINT_BTN_TYPE type) const;
  /// True past the unlock level, and on it once the guide has opened.
  bool HintGuideCompleted(HINT_BTN_TYPE type) const;
  bool IsUnlock(HINT_BTN_TYPE type) const { return HintGuideCompleted(type); }
  void MarkGuideCompleted(HINT_BTN_TYPE type);
  /// The hint whose guide is due on the top level, or `NONE`.
  HINT_BTN_TYPE CheckHintBtnGuideShow() const;
  /// A locked hint has a button too while the player owns one. The compass never has.
  bool CheckHintBtnShow(HINT_BTN_TYPE type) const;
  /// Weights by `HINT_BTN_TYPE`, with 0 for each hint that has no button.
  std::vector<int> HinBtnWeightFilter(std::vector<int> weights) const;

  int GetHintCount(HINT_BTN_TYPE type) const;
  /// Unlocked and owned.
  bool CanUseHint(HINT_BTN_TYPE type) const;
  /// Whether this player buys the hint singly, with coins, at the moment of use.
  bool NewCurrencyHint(HINT_BTN_TYPE type) const;

  /// Pays for one use, with an owned hint or else with coins, and records it. False when nothing was spent.
  bool TryUseHintBtn(HINT_BTN_TYPE type);
  /// Buys one hint and spends it.
  bool TryUseCurrencyReplaceHint(HINT_BTN_TYPE type);
};
