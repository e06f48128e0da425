#pragma once

#include <climits>
#include <string>
#include <vector>

#include "activities/legacy/ActivityManager.h"
#include "engine/scene/Node.h"
#include "save/CheckedNumber.h"
#include "save/SaveRecord.h"

class LetterSpeltBase;

/// The lucky letter's stored schedule and draw.
class DLuckyLetter : public Singleton<DLuckyLetter>, SaveRecord {
 public:
  DLuckyLetter() : SaveRecord("ActiveLuckyLetter") {}

  STORED_NUMBER(int, LuckyLetterLastOpen, "LuckyLetterLastOpen", 0, INT_MAX);
  STORED_VALUE(std::vector<std::string>, LuckyLetters, "LuckyLetters");
  STORED_NUMBER(int, LuckyLetterActiveLevel, "LuckyLetterActiveLevel", 0, CheckedNumber::kMostLevel);
  STORED_NUMBER(int, LastPopTime, "LastPopTime", 0, INT_MAX);
};

/// The lucky letter: while its window is open, normal levels get lucky letters on their wheel, and each new word
/// spelt through one pays coins. The home page announces each window once and counts down to its end.
class ActivityLuckyLetter : public ActivityBase {
 public:
  bool IsActivityOpen() const;
  /// Marks letters of a level that starts; true when new ones were drawn, which fly in.
  bool TryActive(const std::vector<LetterSpeltBase*>& letters);
  void OnSpeltRightWord(const std::vector<LetterSpeltBase*>& touched);
  bool CanPopActiveUI();
  void PopupActivityUI() const;
  /// Seconds to the end of the current window.
  int CountDownTime() const;

  int openLevel() const;
  int rewardCount() const;
  int intetvalLevel() const;
  int luckyLetterCount() const;
  int activityDuration() const;
  int activityIntervalTime() const;

 private:
  bool CanActive();
  bool InitLocalActivity(const std::vector<LetterSpeltBase*>& letters);
  bool OnActive(const std::vector<LetterSpeltBase*>& letters);
  void ShowLuckyLetter() const;
  float ActivityPeriod() const;
  int GetRealLastOpenTime() const;
  void PlayEnterAni(const std::vector<Node*>& targets) const;

  std::vector<Weak<LetterSpeltBase>> mLuckyLetters;
};
