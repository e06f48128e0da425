#pragma once

#include "core/SceneSingleton.h"
#include "engine/Download.h"
#include "engine/anim/Tween.h"
#include "engine/widgets/Image.h"
#include "resources/background/UIScene.h"

/// The backdrop below all layers of the interface: the picture of the place that the player has reached, its particles,
/// and the daily puzzle's picture over them.
class BackGroundManager : public MonoSingleton<BackGroundManager> {
 public:
  /// A panel of the Home or Game layer has opened.
  void OnUISceneChange(std::string_view viewName);
  /// Plays the motion that goes with the change of panels under way, if that has one.
  void ShowBgAnim();
  void ShowBgAnim(std::string_view hiddenPanel, std::string_view shownPanel);
  void HandleBgShowOrHide(UIScene scene);
  /// Shows the picture of the player's level now.
  void PreLoadMainBg();
  /// Fetches the first picture of each of the next chapters, where those are downloads.
  void LoadBgCache();

  /// A level without a group is reported, and gets the default picture.
  static std::string GetGameNormalBgPath(int level);
  /// The same without the report and the default: nothing for a level without a group.
  static std::optional<std::string> LevelBgPath(int level);
  /// Shows the postcard at `address`, or the default one.
  static void LoadPostCardBg(std::string_view address, Image& image);
  static bool IsDailyScene(UIScene scene);

  /// Run each time the daily picture has faded in, and out.
  Signal<> GotoDailySceneComplete, ReturnNormalSceneComplete;

 private:
  void Awake() override;
  void AddClips();
  void HandleDailyBackground(UIScene scene);
  void HandleGameNormalBg();
  bool LoadMainBg(const std::string& address);
  void LoadScenePar();
  void CloseScenePar();
  void OnAnimWinShowEnd();

  /// What the states move.
  Node* pictures_ = nullptr;
  /// Keeps the last picture in view while another fades in over it.
  Image* outgoing_ = nullptr;
  Image *bgShow_ = nullptr, *backgroundDailyPuzzle_ = nullptr;
  Node *mask_ = nullptr, *parRoot_ = nullptr;
  Weak<Node> actPar_;
  Tween parFade_;
  Owner parLoad_;
  /// The fade into or out of the daily picture that is under way: turning back cancels the other's arrival.
  Owner dailyFade_;
  std::string curBgPath_, curParPath_;
  Download mainBackgroundDownload_;
  UIScene lastScene_ = UIScene::None;
  bool isInitUI_ = false;
};
