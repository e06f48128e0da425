#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/Singleton.h"
#include "save/CheckedNumber.h"
#include "save/SaveRecord.h"

/// What collect letters keeps between launches, under "collect_letter__KEY"; a value of one language under
/// "collect_letter__KEY_CODE". Every code for which such a value was written is remembered, so that a run's close
/// can clear them all.
class DCollectLetter : public Singleton<DCollectLetter>, SaveRecord {
 public:
  struct Keys {
    static constexpr std::string_view ModuleKey = "collect_letter";
    static constexpr std::string_view Claimed = "claimed";
    static constexpr std::string_view CollectWords = "collect_words";
    static constexpr std::string_view Score = "score";
    static constexpr std::string_view CheckLevel = "check_level";
    static constexpr std::string_view CanClaimIds = "can_claim_ids";
    static constexpr std::string_view UnlockIds = "unlock_ids";
    static constexpr std::string_view UserTimes = "user_times";
    static constexpr std::string_view EsFiestaShowTimes = "es_fiesta_show_times";
    static constexpr std::string_view AnimPassLevelCollect = "anim_pass_level_try_collect";
    static constexpr std::string_view AnimationFlyWords = "anim_fly_words";
    static constexpr std::string_view AnimationScore = "anim_score";
    static constexpr std::string_view AnimationLanguageCode = "anim_language_code";
    static constexpr std::string_view AnimationStageIndex = "anim_stage_idx";
    static constexpr std::string_view AnimLastClaimFinish = "anim_last_claim_finish";
  };

  DCollectLetter() : SaveRecord(std::string(Keys::ModuleKey)) {}

  bool Claimed() const { return Read<int>(Keys::Claimed, 0) == 1; }
  void SetClaimed(bool claimed) { Write<int>(Keys::Claimed, claimed ? 1 : 0); }

  std::vector<std::string> LoadCollectWords(const std::string& code) const;
  void SaveCollectWords(const std::string& code, const std::vector<std::string>& words);
  void ClearCollectWords();

  int LoadScore(const std::string& code) const {
    return ReadNumber(LanguageKey(Keys::Score, code), 0, CheckedNumber::kMostCount).value_or(0);
  }
  void SaveScore(const std::string& code, int score);

  int CheckLevel() const { return ReadNumber(Keys::CheckLevel, 1, CheckedNumber::kMostLevel).value_or(1); }
  void SetCheckLevel(int level) { Write<int>(Keys::CheckLevel, level); }

  std::vector<int> CanClaimIds() const;
  void SetCanClaimIds(const std::vector<int>& ids);
  std::vector<int> UnlockIds() const;
  void SetUnlockIds(const std::vector<int>& ids);

  /// (the run last opened, how many distinct runs were opened); (-1, 1) until the first.
  std::pair<int, int> UserTimes() const;
  void SetUserTimes(int activityTimes, int count);

  int EsFiestaShowTimes() const {
    return ReadNumber(Keys::EsFiestaShowTimes, -1, CheckedNumber::kMostCount).value_or(-1);
  }
  void SetEsFiestaShowTimes(int times) { Write<int>(Keys::EsFiestaShowTimes, times); }

  bool AnimPassLevelCollect() const { return Read<int>(Keys::AnimPassLevelCollect, 0) == 1; }
  void SetAnimPassLevelCollect(bool pending) { Write<int>(Keys::AnimPassLevelCollect, pending ? 1 : 0); }

  std::vector<std::string> LoadAnimFlyWords(const std::string& code) const;
  void AddAnimationFlyWord(const std::string& code, const std::string& word);
  void ClearAnimationFlyWords();

  int LoadAnimationScore(const std::string& code) const {
    return ReadNumber(LanguageKey(Keys::AnimationScore, code), 0, CheckedNumber::kMostCount).value_or(0);
  }
  /// Under every known language, not only `code`.
  void SaveAnimScore(const std::string& code, int score);
  void ClearAnimationScore();

  std::vector<std::string> AnimationLanguageCodes() const;

  int AnimationStageIndex() const {
    return ReadNumber(Keys::AnimationStageIndex, 0, CheckedNumber::kMostCount).value_or(1);
  }
  void SetAnimationStageIndex(int idx) { Write<int>(Keys::AnimationStageIndex, idx); }
  bool AnimLastClaimFinish() const { return Read<int>(Keys::AnimLastClaimFinish, 0) == 1; }
  void SetAnimLastClaimFinish(bool finished) { Write<int>(Keys::AnimLastClaimFinish, finished ? 1 : 0); }

  /// What a closed run leaves behind: its words, score, stages and animations. The first claim, the level of the
  /// last check, the runs counted and the known languages stay.
  void ResetRun();

 private:
  static std::string LanguageKey(std::string_view key, const std::string& code);
  void RememberLanguage(const std::string& code);
  void DeleteForEveryLanguage(std::string_view key);
};
