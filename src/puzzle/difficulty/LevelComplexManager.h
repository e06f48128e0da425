#pragma once

#include "save/ADataPersistance.h"

/// Sent when the remote values of the difficulty have been fetched.
enum class LevelComplexEvent { OnQvFetched = 0 };

/// Grades the difficulty of the normal levels, from 1 to 5, by which one of a level's grids is picked.
///
/// The grade is a base, which follows the player's flow scores, plus a sine wave. The wave is cut into dots, and each
/// win may move on to the next. Its shape is remote; until that is served every level has the middle grade.
class LevelComplexManager : public ADataPersistanceSingleton<LevelComplexManager> {
 public:
  static constexpr int MinLevelComplex = 1;
  static constexpr int MaxLevelComplex = 5;
  static constexpr int kMiddleComplex = 3;
  static constexpr int kCurrentDot = -1;

  LevelComplexManager() : ADataPersistanceSingleton("LevelComplexManager") {}

  /// Once, at start-up, after `UserExperienceManager::Init`.
  void Init();

  /// Whether that language's levels come in grades.
  bool LanguageLevelComplexOpen(std::string_view lang) const;
  int GetLevelComplex(int dotIndex = kCurrentDot) const;
  /// The grade before it is made a whole number and limited, for analytics.
  float GetCalculateLevelComplex4ES(int dotIndex, bool includeBase, bool includeAppend) const;
  int GetBasicLevelComplex4ES() const { return BasicComplex(); }
  /// Whether the player owns a hint or can pay for one.
  bool HasTipWay() const;

  STORED_VALUE(int, BasicComplex, "BasicComplex", kMiddleComplex);
  /// 0 when the last change lowered the base, which then is also the ceiling; otherwise 1.
  STORED_VALUE(int, BasicComplexFlag, "BasicComplexFlag", 1);

 private:
  STORED_VALUE(int, LastPeriod, "LastPeriod");
  STORED_VALUE(float, LastPeriodSplitPercent, "LastPeriodSplitPercent");
  STORED_VALUE(int, LastPeriodDotIndex, "LastPeriodDotIndex", -1);
  /// The level at which the base last changed; 0 for never.
  STORED_VALUE(int, LastCheckBaseComplexLevel, "LastCheckBaseComplexLevel");

  void InitPeriod();
  void GoToPeriodDotIndex(int index);
  int ClampDotIndex(int index) const;
  /// How far the wave lifts or lowers the grade at a dot.
  float Swing(int dotIndex) const;
  bool IsDotIndexInUpRange(int index) const;

  void OnMainLevelComplete();
  void TryResetBaseComplex(int wonLevel);
  void TryGoToNextDotIndex(int wonLevel);
  void TryUploadQvFirstBaseComplexProperty(int wonLevel) const;
  bool MayStepTo(int nextIndex, int wonLevel) const;

  std::vector<float> periodDots_{1.0f};  // positions in the wave, rising to a closing 1
  int periodDotIndex_ = 0;
};
