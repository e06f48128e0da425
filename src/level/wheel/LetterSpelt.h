#pragma once

#include "core/Prelude.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"

/// One letter of the wheel, which lights up while it is part of the trace. Each mode has a kind and a pool of its own.
class LetterSpeltBase : public Node {
 public:
  /// Half its width, before its scale.
  static constexpr float kRadius = 52.5f;

  struct Look {
    float scale = 1;
    Color highlight;
    bool onLightDisc = true;
  };

  void InitUI(int letterCount, std::string letter, const Look& look);
  /// Goes back to its pool.
  virtual void UnSpawn() = 0;

  const std::string& Letter() const { return letterStr_; }
  bool Touched() const { return isTouched_; }
  void SetTouched(bool touched);
  /// Shows or hides the highlight.
  virtual void SetBgShow(bool show);

  /// For the collider path: follows a finger of that radius, given in the wheel's frame. True when it has just come
  /// into the letter's trigger circle, whose size depends on whether the letter is touched.
  bool TrackFinger(Vec2 finger, float fingerRadius);

  // For activities

  virtual void SetLuckyLetter() {}
  virtual bool IsLuckyLetter() const { return false; }
  /// The coin of a lucky letter.
  Node& GoldIcon() const { return *goldIcon_; }
  void SetGoldenLetterVisible(bool visible, bool isInit);

 protected:
  void Build() override;
  virtual void OnSelect();
  virtual void OnReleaseSelect() {}

  Label& LetterText() const { return *letterText_; }

 private:
  void AddClips();

  Node *bg_ = nullptr, *goldIcon_ = nullptr;
  Image* touchRing_ = nullptr;
  Label *letterText_ = nullptr, *goldenText_ = nullptr;
  std::string letterStr_;
  Color restingColor_;
  float touchRadius_ = 50, leaveRadius_ = 10;
  bool isTouched_ = false, fingerInside_ = false;
};

/// The letter of normal levels, where it can be lucky.
class UILetterSpeltNormal : public LetterSpeltBase {
 public:
  void UnSpawn() override;
  void SetBgShow(bool show) override;
  void SetLuckyLetter() override;
  bool IsLuckyLetter() const override { return isLuckyLetter_; }

 private:
  void OnSelect() override;
  void OnReleaseSelect() override { ShowLuck(); }
  void ShowLuck();

  bool isLuckyLetter_ = false;
};

// The letter of daily levels, UILetterSpeltDailyV2, is in level/daily/DailyPlayViews.h.
// The letter of story levels, UILetterSpeltStory, is in level/story/StoryViews.h.
