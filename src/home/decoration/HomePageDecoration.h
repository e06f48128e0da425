#pragma once

#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Shape.h"

#include "engine/widgets/RecyclingList.h"
#include "home/pager/AHomePage.h"

class HomePageDecoration;
class PageDragController;
class StoryScene;

/// A card of the decoration page: one scene by its state, or the card of the scenes still to come.
class DecorationPreviewVisual : public Node {
 public:
  static constexpr Vec2 kSize{620, 420};

  void Setup(StoryScene* scene, int idx, HomePageDecoration* ui);

 protected:
  void Build() override;

 private:
  void InitView();

  StoryScene* scene_ = nullptr;
  int idx_ = 0;
  HomePageDecoration* ui_ = nullptr;
  Node* btn_ = nullptr;
  Node *frame_ = nullptr, *gray_ = nullptr, *progress_ = nullptr, *complete_ = nullptr, *future_ = nullptr;
  Image* icon_ = nullptr;
  Label* text_ = nullptr;
  Node* progressBar_ = nullptr;
};

/// The scenes as cards, the coming ones at the top, scrolled to the one in work.
class DecorationListAdapter : public RecyclingList {
 public:
  void RefreshView(std::vector<StoryScene*> infos, HomePageDecoration* ui);
  void ScrollTo(const std::vector<StoryScene*>& infos);
  void SetPageDragController(PageDragController* controller) { mDragController = controller; }

 protected:
  /// A drag across the list goes to the pager anyway; one along it too while the pager has not settled.
  bool OnBeginDrag(const PointerEvent& event) override;

 private:
  std::vector<StoryScene*> data_;
  HomePageDecoration* ui_ = nullptr;
  PageDragController* mDragController = nullptr;
};

/// The decoration page of the home screen: every scene of the story as a card.
class HomePageDecoration : public AHomePage {
 public:
  HomePageDecoration() : AHomePage(HomePageType::Decoration) {}

  void OnPreviewBtn(StoryScene* scene);
  void RefreshView();

 protected:
  void Build() override;
  void OnEnable() override;
  void OnPageWillShow() override;

 private:
  DecorationListAdapter* adapter_ = nullptr;
};
