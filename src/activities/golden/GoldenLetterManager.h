#pragma once

#include <optional>
#include <string>
#include <vector>

#include "activities/golden/GoldenLetterEvent.h"
#include "puzzle/model/GamePlayType.h"
#include "save/ADataPersistance.h"

class LetterSpeltBase;
struct EventObj;

/// Golden letters of the wheel while a golden-letter race runs: every letter starts golden, each wrong word takes one
/// away, and every word completed with golden letters adds them to the level's count and announces them.
class GoldenLetterManager : public ADataPersistanceSingleton<GoldenLetterManager> {
 public:
  static constexpr std::string_view ModuleKey = "GoldenLetterManager";
  static constexpr std::string_view LevelGoldenLettersKey = "LevelGoldenLetters";
  static constexpr std::string_view LevelGotGoldenLettersKey = "LevelGotGoldenLetters";

  GoldenLetterManager();

  void Init();
  int GetLevelGotGoldenLetters(int level, GamePlayType type) const;
  /// Whether a race of golden letters runs and is not over.
  bool NeedShowGoldenLetter() const;
  bool IsGoldenLetter(const LetterSpeltBase* letter) const;
  bool Support() const { return support_; }
  /// The wheel indexes still golden in the current level; none before it is set up.
  std::optional<std::vector<int>> CurrentLevelGoldenLetters() const;

  std::vector<GamePlayType> SupportGamePlayTypes;

 private:
  std::string LevelKey(std::string_view key) const;
  void SetCurrentLevelGoldenLetters(const std::optional<std::vector<int>>& letters);
  void OnGameStart(const EventObj& event);
  void OnLetterInitSuccess(const EventObj& event);
  void OnLetterSelectedStateChange(const EventObj& event);
  void OnSpeltWrongWord();
  void OnLetterSpeltEnd(const EventObj& event);
  void OnLetterSpeltEndBeforeExecute(const EventObj& event);
  void OnWordComplete(const EventObj& event);
  void OnLanguageChanged();
  void Log(std::string_view text) const;

  bool support_ = false;
  int curLevel_ = 0;
  GamePlayType curPlayType_ = GamePlayType::None;
  std::vector<LetterSpeltBase*> curLevelSpeltLetters_;
  std::vector<LetterSpeltBase*> curLevelSelectedSpeltLetters_;
};
