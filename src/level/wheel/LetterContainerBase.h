#pragma once

#include "engine/anim/Tween.h"
#include "level/UIContainerBase.h"
#include "level/wheel/LetterSelectorListener.h"
#include "puzzle/model/GamePlayType.h"

class BasePlayGround;
class LetterContainerCompass;
class LetterSpeltBase;
class WordDataBase;
namespace engine {
class Button;
class Line;
class Shape;
}  // namespace engine

/// The letter wheel: lays the level's letters out, follows the finger over them, has the traced word judged and plays
/// the outcome. A mode derives from it for its colour, its letters and whatever else a word sets off.
///
/// The remote `LetterSelectorSwitch` chooses how the finger picks letters: by sector and direction (`LetterSelector`),
/// or by entering each letter's trigger circle.
class LetterContainerBase : public UIContainerBase {
 public:
  static constexpr float kRoundRadius = 225;
  /// The middle of the disc in the wheel's frame.
  static constexpr Vec2 kCenter{0, -30};

  explicit LetterContainerBase(BasePlayGround& playGround) : playGround_(playGround) {}

  void InitUI(OwnerRef owner, Action onComplete) override;
  void AdjustUI() override;
  bool HasMovingLetter() const override { return hasMovingLetter_; }
  void OnShuffle() override;

  /// In the order of the level's letter list, wherever shuffles have put them.
  const std::vector<LetterSpeltBase*>& LetterSpelts() const { return letterSpelts_; }
  const std::vector<LetterSpeltBase*>& TouchedLetters() const { return touchedLetters_; }
  /// The letters to trace for a word, in order; empty when the wheel cannot spell it.
  std::vector<LetterSpeltBase*> LettersOf(std::string_view word) const;
  static float GetLetterScale(int letterCount);
  virtual Color ModeColor() const = 0;

  /// Whether a press now would start a trace.
  bool SelectorEnable() const { return !isShuffling_ && CanTouch(); }
  Node& RoundBg() const;
  /// The line of the trace, for guides that show it through their veil.
  Line& TraceLine() const { return *line_; }

  /// Gets the wheel letter that the compass has come to point at.
  using Hint2CompassCallback = std::function<void(Node& wheelLetter)>;
  /// The letters make way for the compass, which turns to `letter`.
  void ShowCompassAnim(const std::string& letter, Hint2CompassCallback onPointed);
  void ResetCompassAndLetters();

 protected:
  void Build() override;
  void OnEnable() override;
  void OnDisable() override;
  bool OnPointerDown(const PointerEvent& event) override;
  void OnPointerMove(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;

  /// An inactive letter from the mode's pool.
  virtual LetterSpeltBase& SpawnLetter() = 0;
  /// The collider path's release.
  virtual void OnMouseButtonUp();
  /// The word was judged, and the reaction is yet to come.
  virtual void OnLetterSpeltFinished(SpeltCheckResult result);
  virtual void SpeltWrongWordEnd();
  /// A new answer is about to fly.
  virtual void OnTriggerLuckyLetter() {}
  /// Its last letter has landed.
  virtual void OnMoveAniComplete(const std::string& word);
  /// A bonus word, new to this level.
  virtual void OnSpeltExtraWord(const std::string& word);
  virtual void OnUseShuffleComplete();
  /// Whether the shuffle button waits for the first-level guide.
  virtual bool HidesShuffleAtStart() const;

  /// The word traced so far.
  const std::string& ResultStr() const { return resultStr_; }
  bool IsFingerOnDisc() const { return Distance(finger_, kCenter) <= kRoundRadius * adjustScale_; }

 private:
  // Set-up
  void ResetSpelling();
  void LayOutLetters();
  void InitSelector();

  // Tracing
  bool CanTouch() const;
  void MoveFinger(Vec2 local);
  void OnLetterTouch(LetterSpeltBase& letter);
  void OnSelectedLetter(int slot);
  void OnUnSelectedLetter(int slot);
  void AddLetter(LetterSpeltBase& letter);
  void TakeBackLetter();
  void DrawLines(Vec2 pointer);

  // The word
  void OnSelectedEnd();
  void CheckWord();
  void PlayWrongEffect();
  void SpeltKeyWordEnd();
  void ShowAlreadyFound(const WordDataBase& word);
  void SpeltExtraWordEnd();
  void OnSpeltExtraWords(const std::string& word);

  // Shuffling
  void Shuffle();
  void AnnounceShuffleButton(bool active);
  void ChangeShuffBtnState(bool show);

  // The compass
  /// Answers the letter's direction from the middle, in degrees.
  float SpreadLetterForCompass(const std::string& letter);
  Node& StressLetterInCompassDirection(const std::string& letter);
  void ResetLetterPosFromCompassHint();
  void InitCompassColor();

  BasePlayGround& playGround_;
  Shape* roundBackground_ = nullptr;
  Line* line_ = nullptr;
  Node* letterSpeltParent_ = nullptr;
  Button* shuffleButton_ = nullptr;
  float adjustScale_ = 1;

  std::vector<LetterSpeltBase*> letterSpelts_, touchedLetters_;
  std::string resultStr_;
  bool canSpelt_ = false, hasMovingLetter_ = false;

  bool useSelector_ = true;
  LetterSelectorListener selectorListener_;
  /// The letter that sits in each of the selector's slots.
  std::vector<LetterSpeltBase*> indexMapping_;
  /// The collider path's finger, in the wheel's frame.
  Vec2 finger_;

  LetterContainerCompass* compass_ = nullptr;
  std::vector<Vec2> letterOriginPosCache_;

  Tween shuffle_, shuffleButtonFade_;
  bool isShuffling_ = false, shuffleBtnActive_ = true;
};
