#pragma once

#include "ui/kit/Parts.h"

/// A red dot that shows while a path of the notice tree is lit, with the number of lit leaves under it.
///
///     button.Add<RedNotice>("dot").Bind(NoticeEnum::Home_Shop);
class RedNotice : public kit::Badge {
 public:
  /// Runs after each refresh.
  using Handler = std::function<void(const std::string& path, RedNotice& dot)>;

  RedNotice() { SetActive(false); }

  /// A path that does not exist binds nothing, and the dot stays as it is.
  void Bind(std::string_view path, Handler otherHandle = {});
  /// Without its number it is a small plain dot.
  void SetNumShow(bool needShow);
  bool IsNotice() const { return IsActive(); }

 protected:
  void OnEnable() override;

 private:
  void BindRefresh();
  void Refresh();

  std::string path_;
  Handler otherHandle_;
  Owner binding_;
  bool showsCount_ = true, refreshing_ = false;
};
