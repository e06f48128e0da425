#pragma once

#include <memory>
#include <string>
#include <vector>

#include "save/ADataPersistance.h"

class StoryPuzzleCollect;

/// The story mode: short levels played to fix a decoration item. It hands out story level numbers to items, keeps the
/// progress of the level in play, and counts the collectibles of each level and item; a won level adds its
/// collectibles to the item, which is fixed once they reach its difficulty.
class StoryPuzzleManager : public ADataPersistanceSingleton<StoryPuzzleManager> {
 public:
  static constexpr std::string_view ModuleKey = "StoryPuzzleData";
  static constexpr std::string_view colorId = "story";

  StoryPuzzleManager();
  ~StoryPuzzleManager();

  void Init();

  /// The story is the mode of the level in play, or of the last one played.
  static bool IsStoryPuzzle();
  /// A story level is on the screen: its item and its level stay its own until it is left.
  static bool IsStoryLevelInPlay();
  /// The decoration's selected item, or -1.
  static int CurCollectItemId();

  /// Chooses the item's level: its own until won, else the next number to hand out. Refused while a story level is in
  /// play, whose words would be saved as the chosen level's.
  bool EnterStoryItemMiniGame(int storyItemId);
  int GetStoryItemMiniGameLevel(int itemId) const;
  static std::string GetStoryItemMiniGameLevelKey(int itemId);

  int CurLevel() const { return curLevel_; }
  STORED_VALUE(int, PickLevel, "DPickLevel");

  /// At a won story level: counts its collectibles for the item and fixes the item once they are enough.
  void OnLevelComplete();
  void LogCollectItemProgress();
  /// Clears what the level in play has saved.
  void ResetLevelData();
  /// Also forgets that it was entered, so that it is placed anew.
  void OnLevelDataAmend();

  int CurLevelCollectItemCount() const;
  void SetCurLevelCollectItemCount(int count);
  void AddCurrentLevelItemNum(int n) { SetCurLevelCollectItemCount(CurLevelCollectItemCount() + n); }
  int GetCollectItemCount(int itemId) const;
  void AddCollectItemCount(int itemId, int n);
  std::vector<int> StoryCollectItemIds() const;
  void SetStoryCollectItemIds(const std::vector<int>& ids);

  /// The colour of the story's grid and trace.
  static std::string ColorString();

  // The progress of the level in play
  std::vector<std::string> LevelCompleteWords() const { return LevelList("DLevelCompleteWords"); }
  void SetLevelCompleteWords(const std::vector<std::string>& words) { SetLevelList("DLevelCompleteWords", words); }
  std::vector<std::string> LevelHintLetters() const { return LevelList("DLevelHintLetters"); }
  void SetLevelHintLetters(const std::vector<std::string>& cells) { SetLevelList("DLevelHintLetters", cells); }
  std::vector<std::string> LevelLevelExtraWords() const { return LevelList("DLevelExtraWords"); }
  void SetLevelLevelExtraWords(const std::vector<std::string>& words) { SetLevelList("DLevelExtraWords", words); }
  std::vector<std::string> LevelRecentLevelWordList() const { return LevelList("DRecentLevelWordList"); }
  void SetLevelRecentLevelWordList(const std::vector<std::string>& words) {
    SetLevelList("DRecentLevelWordList", words);
  }
  std::string LevelQuestionMD5() const { return GetData<std::string>(LevelKey("DLevelQuestionMD5"), ""); }
  void SetLevelQuestionMD5(const std::string& digest) { SaveData(LevelKey("DLevelQuestionMD5"), digest); }

  STORED_VALUE(std::vector<int>, CompleteLevels, "DCompleteLevels");
  STORED_VALUE(std::vector<int>, AllEnterLevel, "DEnterLevels");

  /// Null before `Init`.
  StoryPuzzleCollect* Collect() const { return storyPuzzleCollect_.get(); }

  /// For tests.
  void SetCurLevel(int level) { curLevel_ = level; }

 private:
  std::string LevelKey(std::string_view key) const { return fmt::format("{0}_{1}", curLevel_, key); }
  std::vector<std::string> LevelList(std::string_view key) const {
    return GetData<std::vector<std::string>>(LevelKey(key));
  }
  void SetLevelList(std::string_view key, const std::vector<std::string>& list) { SaveData(LevelKey(key), list); }

  int curLevel_ = 0;
  std::unique_ptr<StoryPuzzleCollect> storyPuzzleCollect_;
};
