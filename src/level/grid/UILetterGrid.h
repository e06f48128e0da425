#pragma once

#include "core/Prelude.h"
#include "engine/anim/Tween.h"
#include "engine/widgets/Label.h"
#include "puzzle/model/LetterDataBase.h"

class RewardAdItem;
namespace engine {
class Image;
}

enum class GridAniState { None = 0, OnPrompt = 1 };

/// The view of one cell of the crossword: an empty pad, a pad with a revealed letter, or a solved tile. The level's
/// data holds the state; whoever changes that calls `OnStateChange`. Each mode has a kind and a pool of its own.
class UILetterGridBase : public Node {
 public:
  /// Its width and height before its scale.
  static constexpr float kSize = 100;

  /// Shows a cell of the current level as it stands, without animation.
  void InitUI(int letterId);
  /// Goes back to its pool.
  virtual void Unspawn() = 0;

  int LetterId() const { return letterId_; }
  const std::string& LetterStr() const { return letterStr_; }
  /// As the level's data has it.
  LetterState GetLetterState() const;
  Color ModeColor() const { return bgCompleteColor_; }
  /// The pad, for guides to show through their veil.
  Node& Bg() const;
  Node& AnimRoot() const { return *animationNode_; }
  /// Its size in the grid.
  Vec2 GetRectData() const { return Size() * Scale(); }

  virtual void OnStateChange(LetterState state);
  /// The player picked this cell for the paper plane.
  void OnHint4();
  /// For copies in flight: leaves only the letter.
  void HideBg();
  void SetLetterStr(std::string letter);

  // Animations

  /// Grows from nothing, and then sends `EventOnGridInitAniComplete`.
  void OnGridShow(Seconds delay);
  bool PlayInitAniComplete() const { return playInitAnimationComplete_; }
  /// The pop of something landing on it.
  void PlayScaleAnim();
  /// Its word was traced again.
  void ShowAlreadyFinish(bool isHorizontal);
  /// It belongs to the last missing word.
  void PlayPrompAction();
  /// Pulses another node the way the prompt pulses the cell.
  void PlayGridAni(Node& node, GridAniState state);
  /// Turns into a solved tile as the paper plane sweeps over it. `callback` runs when that begins.
  void PlayWordModeCompletedAction(Seconds delay, bool finishRightNow, Action callback);
  /// A hop of joy at the win.
  void PlayWinAnimation(Seconds delay);
  void PlayOnHideAnim(Seconds delay, Action onHidden);

  // The offer of its letter for an ad

  virtual void SetRewardAdBtnState(bool isShow, bool isInit);
  void CloseRewardAdFx();

 protected:
  void Build() override;
  void OnDisable() override;
  virtual Color LoadModeColor() const = 0;
  /// The tile's colour before the cell is solved; a normal tile takes the mode's colour as it is solved.
  virtual Color CompleteBackgroundColor() const { return kWhite; }

  /// The offer's decoration, while the cell has one.
  Weak<RewardAdItem> rewardAdItem_;

 private:
  void AddClips();
  void ShowParts(bool solved, bool letterShown);
  void DoCompletAni();
  /// Starts a new motion of the cell's scale, ending the one before.
  Tween NewMotion();
  /// Opens the dictionary at the words found through this cell.
  void ShowWordExtra() const;

  Node *button_ = nullptr, *animationNode_ = nullptr, *glow_ = nullptr, *frame_ = nullptr, *completeBg_ = nullptr;
  Image* bg_ = nullptr;
  Label* letterText_ = nullptr;
  Tween motion_;

  int letterId_ = 0;
  std::string letterStr_;
  Color bgCompleteColor_;
  bool isInit_ = false, isShow_ = false, hasPlayPromptAni_ = false, playInitAnimationComplete_ = false;
};

/// The cell of normal levels, the only ones that offer a letter for an ad.
class UILetterGridNormal : public UILetterGridBase {
 public:
  void Unspawn() override;
  void OnStateChange(LetterState state) override;
  void SetRewardAdBtnState(bool isShow, bool isInit) override;

 private:
  Color LoadModeColor() const override;
};

// The cell of daily levels, UILetterGridDailyV2, is in level/daily/DailyPlayViews.h.
// The cell of story levels, UILetterGridStory, is in level/story/StoryViews.h.

/// A bare letter in flight.
class UIFlyLetterGrid : public Label {
 public:
  void InitUI(const std::string& letter, Color color, Node& parent, Vec2 position);
};
