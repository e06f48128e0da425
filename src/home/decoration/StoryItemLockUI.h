#pragma once

#include <vector>

#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "ui/panel/UIPanel.h"

class StoryItem;
namespace kit {
class Tappable;
class TextButton;
}  // namespace kit

/// A card of what a locked item waits for: the level-win icon and "crowns owned/cost".
class StoryItemLockVisual : public Node {
 public:
  /// The box that a long count shrinks into.
  static constexpr Vec2 kLongTextSize{181.3267f, 60};
  /// From this many characters on, the count shrinks into `kLongTextSize`; a shorter one takes its natural size.
  static constexpr size_t kLongTextLength = 8;

  void Setup(StoryItem* item);
  void RefreshView();

  Image& IconImage() const { return *iconImg_; }
  Label& ProgressText() const { return *progressText_; }
  /// Whether the count takes its natural size.
  bool ProgressTextSizeFitter() const { return progressTextSizeFitter_; }

 protected:
  void Build() override;

 private:
  Image* iconImg_ = nullptr;
  Label* progressText_ = nullptr;
  /// The count's box.
  Node* progressTextRTF_ = nullptr;
  bool progressTextSizeFitter_ = true;
  StoryItem* item_ = nullptr;
};

/// What opens `StoryItemLockUI`, as the first element of a `StoryItemLockUI::Data`.
struct StoryItemLockUIArgs {
  StoryItem* item = nullptr;
  Action onToPlay, onClose;
};

/// An item that waits for the player: its picture, what it waits for, and a way to a level that earns it.
class StoryItemLockUI : public UIPanel {
 public:
  /// What it is opened with: the arguments come first. Anything else closes it.
  using Data = std::vector<PanelData>;

  float GetBottomHeight() const override { return 0; }

 protected:
  void Build() override;
  void OnOpen(const PanelData& data) override;

 private:
  void OnCloseBtn();
  void OnPlayButton();

  Label* title_ = nullptr;
  kit::Tappable* closeBtn_ = nullptr;
  Image* icon_ = nullptr;
  StoryItemLockVisual* lock_ = nullptr;
  kit::TextButton* playBtn_ = nullptr;
  Label* playText_ = nullptr;
  StoryItemLockUIArgs args_;
};
