#pragma once

#include "core/Singleton.h"

class LoadingUI;

/// Puts the launch screen on display and knows whether it still is.
class LoadingComponet : public Singleton<LoadingComponet> {
 public:
  /// Logs an error, and leaves the screen null, when it cannot be made.
  void ShowLoadingUI();
  /// Stays valid after the screen has hidden itself.
  LoadingUI* GetLoadingUI() const { return loadingUI_; }
  bool IsLoading() const;

 private:
  LoadingUI* loadingUI_ = nullptr;
};
