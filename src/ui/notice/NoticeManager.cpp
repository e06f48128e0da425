/*
 * Walks dotted paths from the root of a tree and carries each change of a leaf upwards. A changed
 * node switches its bound view, runs its callback and then has its parent recomputed, until the
 * root is reached. Lookups without `add` never grow the tree: on a missing path, setters and
 * binders do nothing and queries answer unlit or 0.
 */
#include "ui/notice/NoticeManager.h"

#include <algorithm>

#include "activities/core/ActivityFeature.h"
#include "core/EventCenter.h"
#include "core/Logging.h"
#include "platform/Text.h"
#include "ui/notice/DFuncOpen.h"

int NoticeNode::LitLeaves() const {
  // A dark node ends the count for its whole branch. With Home.Shop and Home.Events.Func lit, Home
  // counts 2 and Home.Events counts 1.
  if (!isNotice_) return 0;
  int count = children_.empty() ? 1 : 0;
  for (const auto& [segment, child] : children_) count += child->LitLeaves();
  return count;
}

NoticeNode& NoticeNode::AddChild(const std::string& segment) {
  auto& child = children_[segment];
  if (!child) child = std::make_unique<NoticeNode>(this);
  return *child;
}

void NoticeNode::SetNotice(bool value) {
  // The comparison is made at the node that is set, not at its ancestors, so setting the same
  // value again notifies nobody.
  if (value != isNotice_) SetNoticeWithoutCheck(value);
}

void NoticeNode::SetNoticeWithoutCheck(bool value) {
  isNotice_ = value;
  if (bindUI_) bindUI_->SetActive(value);
  RunCallBack();
  if (!parent_) return;
  // The parent is notified even if it stays lit, because its count may have changed: a second lit
  // leaf takes it from 1 to 2.
  parent_->SetNoticeWithoutCheck(
      std::ranges::any_of(parent_->children_, [](const auto& child) { return child.second->isNotice_; }));
}

void NoticeNode::Reset() {
  // Leaves alone are cleared here; each one that changes recomputes its ancestors.
  if (children_.empty()) SetNotice(false);
  for (const auto& [segment, child] : children_) child->Reset();
}

void NoticeNode::BindUI(Node& ui) {
  if (bindUI_) bindUI_->SetActive(false);
  bindUI_ = &ui.SetActive(isNotice_);
}

void NoticeNode::BindCallBack(OwnerRef owner, std::function<void()> callBack) {
  callBackOwner_ = std::move(owner);
  callBack_ = std::move(callBack);
  // Running it at once gives the new owner the present state without waiting for a change.
  RunCallBack();
}

void NoticeNode::RunCallBack() const {
  // A copy, because the callback may bind another in its place.
  if (auto callBack = callBack_; callBack && callBackOwner_.IsAlive()) Guarded("red dot", callBack);
}

void NoticeManager::Init() {
  for (const std::string_view path : NoticeEnum::NoticeList) GetNoticeNode(path, true);
  EventCenter::AddListener(EventKeys::EventOnLevelUp, this, [] {
    DFuncOpen::CheckFuncOpen();
    ActivityFeature::CallEach(&ActivityFeature::LevelUp);
  });
}

NoticeNode* NoticeManager::GetNoticeNode(std::string_view path, bool add) {
  NoticeNode* node = &root_;
  for (const std::string& segment : Text::Split(path, '.')) {
    // This test must come before AddChild, which would make the missing segment.
    if (!add && !node->Children().contains(segment)) return nullptr;
    node = &node->AddChild(segment);
  }
  return node;
}

void NoticeManager::SetNotice(std::string_view path, bool value, bool add) {
  NoticeNode* node = GetNoticeNode(path, add);
  if (!node) return;
  if (node->CanSetNotice()) {
    node->SetNotice(value);
  } else {
    Logging::Error("只有叶子节点才能外部主动设置：{}", path);
  }
}

bool NoticeManager::IsNotice(std::string_view path) {
  const NoticeNode* node = GetNoticeNode(path);
  return node && node->IsNotice();
}

int NoticeManager::GetNoticeNum(std::string_view path) {
  const NoticeNode* node = GetNoticeNode(path);
  return node ? node->LitLeaves() : 0;
}

void NoticeManager::BindCallBack(std::string_view path, OwnerRef owner, std::function<void()> callBack, bool add) {
  if (NoticeNode* node = GetNoticeNode(path, add)) node->BindCallBack(std::move(owner), std::move(callBack));
}

void NoticeManager::BindUI(std::string_view path, Node& ui, bool add) {
  if (NoticeNode* node = GetNoticeNode(path, add)) node->BindUI(ui);
}

void NoticeManager::ResetNode(std::string_view path) {
  if (NoticeNode* node = GetNoticeNode(path)) node->Reset();
}

void NoticeManager::DebugNode(const std::string& path, bool onlyNotice) {
  const NoticeNode* node = GetNoticeNode(path);
  if (!node || (onlyNotice && !node->IsNotice())) return;
  Logging::Debug("[Notice Manager]: {0} => {1}", path, node->IsNotice());
  for (const auto& [segment, child] : node->Children()) DebugNode(path + "." + segment, onlyNotice);
}

void NoticeManager::DebugLog() {
  // Once Init has run, CoinBank has children, so this call is refused with an error. The next one
  // lights a leaf, and CoinBank lights up through it.
  SetNotice(NoticeEnum::CoinBank, true);
  SetNotice(NoticeEnum::CoinBank_CostBuy, true);
  for (const auto path : {NoticeEnum::CoinBank, NoticeEnum::CoinBank_CostBuy, NoticeEnum::CoinBank_FreeGet}) {
    Logging::Debug("{0}:{1}", path, IsNotice(path));
  }
}
