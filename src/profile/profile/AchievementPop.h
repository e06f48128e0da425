#pragma once

#include "core/Prelude.h"
#include "engine/scene/Node.h"
#include "ui/panel/TiledBgUI.h"

struct AchievementData;
namespace engine {
class Image;
class Label;
class ScrollView;
}  // namespace engine

/// One step of the title ladder: its piece of the track, open once reached, its icon, its coloured name and range.
class AchievementItem : public Node {
 public:
  void SetAchievement(const AchievementData& step);

 protected:
  void Build() override;

 private:
  void UpdateInfo();
  void UpdateState();
  void SetSprite();

  const AchievementData* mData = nullptr;
  engine::Image* mIcon = nullptr;
  engine::Label *mName = nullptr, *mNum = nullptr;
  Node *mOpen = nullptr, *mLock = nullptr, *mOpenBg = nullptr;
};

/// The player's inspiration, the title it has earned, and the whole ladder of titles.
class AchievementPop : public TiledBgUI {
 public:
  bool ForbidBanner() const override { return true; }

 protected:
  void Build() override;
  void OnOpen(const PanelData&) override;

 private:
  void InitInspiration();
  void InitAchievement();
  void ResetList();

  engine::Image* mIcon = nullptr;
  engine::Label *mInspiration = nullptr, *mTitle = nullptr, *mDes = nullptr;
  engine::ScrollView* list_ = nullptr;
  std::vector<AchievementItem*> items_;
};
