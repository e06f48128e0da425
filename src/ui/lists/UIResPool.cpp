/*
 * Lends out reusable copies of a view: a free one is shown and handed over, a new one is made when
 * none is free, and a released one is hidden for the next caller. The in-use flag on the copy
 * decides which are free.
 */
#include "ui/lists/UIResPool.h"

void UIRes::SetInUse(bool inUse) {
  inUse_ = inUse;
  GetNode().SetActive(inUse);
}

UIResPool::UIResPool(Node& parent, Maker make, int count) : parent_(&parent), make_(std::move(make)), num_(count) {
  for (int i = 0; i < count; ++i) MakeCopy();
}

UIRes* UIResPool::MakeCopy() {
  Node* copy = parent_ ? make_(*parent_) : nullptr;
  if (!copy) return nullptr;
  auto& res = copy->AddComponent<UIRes>();
  res.SetInUse(false);
  return copies_.emplace_back(&res).Get();
}

UIRes* UIResPool::GetUIRes() {
  // An entry whose copy no longer exists tests false and is passed over.
  const auto free = std::ranges::find_if(copies_, [](const Weak<UIRes>& res) { return res && !res->IsInUse(); });
  UIRes* res = free == copies_.end() ? MakeCopy() : free->Get();
  if (res) res->SetInUse(true);
  return res;
}

Node* UIResPool::GetRes() {
  UIRes* res = GetUIRes();
  return res ? &res->GetNode() : nullptr;
}

void UIResPool::ReleaseRes(Node& copy) {
  auto* res = copy.Get<UIRes>();
  if (!res) return;
  res->SetInUse(false);
  if (parent_) copy.SetParent(*parent_);
}

void UIResPool::ReleasePool() {
  // The list is taken out first, so the pool is already empty while its copies are destroyed.
  for (const Weak<UIRes>& res : std::exchange(copies_, {})) {
    if (res) res->GetNode().Destroy();
  }
}
