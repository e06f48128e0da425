#pragma once

#include "ui/kit/Buttons.h"

/// The launch screen. Its bar fills once start-up is done; then it asks for consent where that applies and, at the
/// first launch, for a language. It closes when the language's levels are loaded.
class LoadingUI : public Node {
 public:
  /// Starts decoding the screen's pictures, so that its first frame need not wait for them.
  static void DecodeAhead();
  /// The bar stands still until the first call, and finishes at 100 only with `canComplete`.
  void SetTargetProgress(int progress, bool canComplete);
  void PlayLoadingAnim();
  void StopLoadingAnim();

  /// Each is raised once.
  Signal<> OnLoadingComplete, OnUIClose;

 protected:
  void Build() override;
  void OnEnable() override;
  void Update() override;

 private:
  void BuildScenery();
  void UpdateLoading();
  void WaitOneFrame();
  void AgreeGDPRNext();
  void ShowLanguagePanel();
  void DestroyUI();

  Node* wordmark_ = nullptr;
  /// What moves in the picture once start-up has let the frames run freely.
  Node* scenery_ = nullptr;
  kit::Bar* bar_ = nullptr;
  int curProgress_ = 0, tarProgress_ = 0;
  bool isLoadingStart_ = false, loadingCanComplete_ = false;
  enum class Stage { Filling, Full, Finished } stage_ = Stage::Filling;
};
