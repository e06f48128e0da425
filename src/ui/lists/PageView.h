#pragma once

#include "core/Prelude.h"
#include "engine/widgets/ScrollView.h"

/// A pager: each child of its `Content` is a page as large as the view, and after a drag it eases to the nearest. A
/// page may be a vertical `ScrollView`; each drag goes to the one whose direction it has.
class PageView : public ScrollView {
 public:
  /// `sensitivity` is how many times its own length a drag is carried on before the page is chosen.
  explicit PageView(float sensitivity = 0) : ScrollView(Axis::Horizontal), sensitivity_(sensitivity) {}

  /// Lines the pages up and forgets the current one. Call it after making them.
  void UpdateUI();
  /// Jumps to a page, if there is such a one.
  void PageTo(int index);
  /// Makes a page the current one without moving.
  void SetPageIndex(int index);
  /// -1 before the first.
  int CurrentPageIndex() const { return currentPageIndex_; }

  Signal<int> OnPageChanged;

 protected:
  void Update() override;
  /// A view that widens or narrows, as with the window, lines its pages up again at its new width, on the same page.
  void UpdateLayout() override;
  bool OnBeginDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  bool OnScroll(float) override { return false; }

  /// A page was jumped to, or chosen by a drag.
  virtual void OnPageChosen(int index) {}
  /// Closes that share of the gap to the page being eased to.
  virtual void EaseTo(int index, float share);

 private:
  float PagePosition(int index) const { return Size().x * static_cast<float>(index); }
  /// Sizes the content and the pages to the view as it is now.
  void LineUp();

  float sensitivity_;
  int pageCount_ = 0, currentPageIndex_ = -1;
  float startDragDistance_ = 0, easeTime_ = 0;
  /// The view's size when the pages were last lined up.
  Vec2 linedUpAt_;
  std::optional<int> easeTarget_;
};

/// A pager that also eases a second view along, and marks the chosen page in a row of labels.
class PageViewV1 : public PageView {
 public:
  PageViewV1(ScrollView& follower, Node& toggleList, float sensitivity = 0)
      : PageView(sensitivity), follower_(&follower), toggleList_(&toggleList) {}

 protected:
  void Start() override { UpdateUI(); }
  void OnPageChosen(int index) override;
  void EaseTo(int index, float share) override;

 private:
  Weak<ScrollView> follower_;
  Weak<Node> toggleList_;
};
