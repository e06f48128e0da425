#pragma once

#include <map>
#include <memory>
#include <vector>

#include "core/DecorationEvent.h"
#include "core/Logging.h"
#include "core/Singleton.h"
#include "home/decoration/DStoryLocal.h"
#include "home/decoration/SceneEventTrigger.h"
#include "home/decoration/StoryScene.h"

/// The decoration story's debug log.
namespace DecorationTool {
void Log(std::string_view message, const auto&... args) {
  Logging::Debug(std::string("Decoration_Log   ").append(message), args...);
}
}  // namespace DecorationTool

/// The decoration story: scenes restored item by item with crowns, one current scene at a time. It builds the scenes
/// and items from the tables, keeps them in the remote order, spends the crowns, completes the items and answers the
/// home page's guide questions. It holds no view.
class DecorationManager : public Singleton<DecorationManager> {
 public:
  static constexpr int SpendId = 5;
  static constexpr std::string_view SpendIconPath = "UIImage/dynamic/item/itm_18";
  /// The first version whose installs have no older story data to migrate.
  static constexpr int orrinUpdateVersionCode = 1970;
  /// The feature is always on.
  static constexpr bool Switch() { return true; }

  DecorationManager();

  void CheckInit();
  void Init();
  /// Builds everything again from fresh remote values. Objects obtained before stay alive but belong to nothing.
  void TryReinit();

  // Lookup

  StoryScene* GetScene(int id) const;
  StoryItem* GetItem(int id) const;
  /// The scene's sorted items; empty for a scene it does not hold.
  const std::vector<StoryItem*>& GetItems(const StoryScene* scene) const;
  /// Ids that name no item are skipped.
  std::vector<StoryItem*> GetItems(const std::vector<int>& ids) const;
  /// 2^31 - 1 for a scene without one.
  int GetSceneOrder(int id) const;
  /// In display order: complete ones first, then by order.
  const std::vector<StoryScene*>& SceneDic() const { return sceneMap_; }
  StoryScene* CurrentScene() const { return scene_; }
  StoryItem* SelectedItem() const { return item_; }
  int sceneId() const { return scene_ ? scene_->Id() : -1; }
  int itemId() const { return item_ ? item_->Id() : -1; }

  // For the views

  /// Not complete, and every item it waits for is.
  std::vector<StoryItem*> GetCanShowItems(const StoryScene* scene) const;
  struct FixProgress {
    int fixedValue = 0, totalValue = 0;
    /// 0 for a scene without items.
    float Share() const { return totalValue > 0 ? static_cast<float>(fixedValue) / totalValue : 0; }
  };
  FixProgress GetFixProgress(const StoryScene* scene) const;
  bool HasCanFixItem(const std::vector<StoryItem*>& items) const;
  /// The current scene has an item that the player's crowns can pay for now, or one whose story level is paid for.
  bool CanFixNow() const;
  /// Crowns; 1 for an item without a remote cost.
  int GetItemCondition(int itemId) const;

  // Fixing

  void SelectItem(StoryItem* item) { item_ = item; }
  struct FixResult {
    bool fixed = false, needCostCrown = false, crownNotEnough = false;
  };
  FixResult TryFixItem(StoryItem* item);
  void FixItem(StoryItem* item);

  // Entering and leaving

  bool EnterStory(bool guide);
  bool EnterStory(StoryScene* scene, bool guide);
  void ExitStory();

  /// The scene art of the current scene: a template address, once the loading panel has found it.
  void SetSceneGoRes(std::string address) { sceneGoRes_ = std::move(address); }
  const std::string& GetSceneGoRes() const { return sceneGoRes_; }
  /// Drops from the scene's list every item not in `items`: the art decides what counts.
  void FilterInvalidItem(const StoryScene* scene, const std::vector<StoryItem*>& items);

  // Guides of the home page

  bool IsShowFirstLoginGuide() const;
  void ShowFirstLoginGuide();
  bool IsShowFirstPassGuide() const;
  void ShowFirstPassGuide();
  bool IsNeedSceneGuide(StorySceneGudieStep step, int sceneId) const;
  bool homePageIsDecoration = false;

  static bool IsFirstLoginDisplay();
  bool DevicePlayVideo() const;

  // Paths

  std::string ResPath() const { return GetResPath(sceneId()); }
  static std::string GetResPath(int sceneId);
  std::string ResScenePrefabPath() const;
  std::string ResVideoPath() const;
  std::string LocalVideoPath() const;
  std::string ResItemIconPath() const { return item_ ? GetItemIcon(item_->Id()) : std::string(); }
  static std::string GetResBeforeImg(int sceneId);
  static std::string GetResAfterImg(int sceneId);
  static std::string GetItemIcon(int itemId);
  static std::string GetHomeBtnImg(int sceneId);
  static std::string GetHomeBtnImgSquare(int sceneId);
  /// The art of a scene's items and background, by item id or "bg"; `after` for the restored look.
  static std::string GetScenePart(int sceneId, std::string_view part, bool after);

 private:
  void CheckUpdate();
  void InitPickLevel();
  void Build();
  void Order();
  void SortScenes();
  void SortItems();
  void ChooseCurrentScene();
  void InitSceneTrigger();
  void OnItemComplete(StoryItem* item);
  bool IsUnlocked(const StoryItem& item) const;

  std::vector<std::unique_ptr<StoryScene>> scenes_;
  std::map<int, std::unique_ptr<StoryItem>> itemDic_;
  /// What a re-initialisation replaced, kept for the views that still hold it.
  std::vector<std::unique_ptr<StoryFixture>> retired_;
  std::vector<StoryScene*> sceneMap_;
  std::map<const StoryScene*, std::vector<StoryItem*>> sceneItemMap_;
  std::map<int, int> sceneOrderDic_;
  std::vector<SceneEventTrigger> triggers_;
  StoryScene* scene_ = nullptr;
  StoryItem* item_ = nullptr;
  std::string sceneGoRes_;
  bool inited_ = false;
  bool passLevel_ = false;
};
