/*
 * Hangs a callback on one notice node and copies the node's state to its own active flag at each
 * run. Binding runs the callback at once, so Bind also sets the first state.
 */
#include "ui/notice/RedNotice.h"

#include "ui/notice/NoticeManager.h"

void RedNotice::Bind(std::string_view path, Handler otherHandle) {
  path_ = path;
  otherHandle_ = std::move(otherHandle);
  BindRefresh();
}

void RedNotice::SetNumShow(bool needShow) {
  showsCount_ = needShow;
  SetText(needShow && !path_.empty() ? std::to_string(NoticeManager::Instance().GetNoticeNum(path_)) : "");
}

void RedNotice::OnEnable() {
  Badge::OnEnable();
  // Another view may have taken the node's one callback meanwhile.
  if (!path_.empty() && !refreshing_) BindRefresh();
}

void RedNotice::BindRefresh() {
  binding_.Renew();
  NoticeManager::Instance().BindCallBack(path_, &binding_, [this] { Refresh(); });
}

void RedNotice::Refresh() {
  if (!IsAlive()) return;
  // SetActive may run OnEnable, which would bind again and start another Refresh inside this one.
  refreshing_ = true;
  SetActive(NoticeManager::Instance().IsNotice(path_));
  refreshing_ = false;
  if (IsActive()) SetNumShow(showsCount_);
  if (otherHandle_) otherHandle_(path_, *this);
}
