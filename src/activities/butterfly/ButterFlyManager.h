#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "activities/butterfly/ButterFlyIds.h"
#include "activities/butterfly/ButterFlyInfo.h"
#include "activities/core/AFeatureBase.h"
#include "puzzle/play/GridItemEventManager.h"
#include "save/LocalDataModule.h"
#include "services/analytics/Params.h"

class UILetterGridBase;
struct EventObj;

/// Events of the butterflies. `FlyButterfly` carries a bool: caught (true) or flown away (false).
enum class ButterFlyEvent { FlyButterfly };

/// Picks the butterfly that comes next, once the first-time guides are done.
class IButterFlyRule {
 public:
  virtual ~IButterFlyRule() = default;
  /// 0 when no butterfly fits.
  virtual int GetButterFlyId() = 0;
};

/// Walks the remote sequence of qualities round and round, keeping its place in the manager's document.
class ButterFlyOrderLoopRule : public IButterFlyRule {
 public:
  explicit ButterFlyOrderLoopRule(ADataPersistance& dataPersistance);
  int GetButterFlyId() override;

 private:
  ADataPersistance& dataPersistance_;
  std::vector<int> orderList_;
};

/// The butterflies of normal levels: which level gets one and on which letter, what a reveal does to it, its gift box,
/// the caught counts, the first-time guides and the analytics. Reached as
/// `FuncManager::Instance().GetFuncManagerByType<ButterFlyManager>(FuncType::TYPE_BUTTERFLY)`, or `Get()`.
class ButterFlyManager : public AFuncBase, public IGridItemDataEvent, public ILocalDataModule {
 public:
  static constexpr int firstbutterFlyId = 101;
  static constexpr int maxButterFlyCount = 1;
  static constexpr Seconds kSpellFlyDelay = 0.3s, kLetterFlyDelay = 1.5s;
  static constexpr float kFirstBoxSeconds = 180;

  ButterFlyManager() : AFuncBase("FuncButterFly") {}

  /// The registered manager, or null.
  static ButterFlyManager* Get();

  int GetFuncType() const override { return FuncType::TYPE_BUTTERFLY; }
  void OnRegistSuccess() override;
  bool IsOpen() const override;
  /// It has no entry of its own: it shows on the level's cells.
  bool IsShow() const override { return IsOpen(); }
  void OnEnterError() override {}
  void InitGridItemData() override;

  bool IsCurLevelNeedButterFly() const;
  static bool IsNormal();

  // Guides and one-time pop-ups
  bool isFirstButterFly() const;
  bool NeedGuideButterFly() const { return !GetData("HasGuideButterFly", false); }
  void SetNeedGuideButterFly(bool need) { SaveData("HasGuideButterFly", !need); }
  bool NeedGuideButterFlyBox() const { return !GetData("HasGuideButterFlyBox", false); }
  void SetNeedGuideButterFlyBox(bool need) { SaveData("HasGuideButterFlyBox", !need); }
  bool NeedGuideButterFlyBoxOpen() const { return !GetData("HasGuideButterFlyBoxOpen", false); }
  void SetNeedGuideButterFlyBoxOpen(bool need) { SaveData("HasGuideButterFlyBoxOpen", !need); }
  bool GetIfShowButterFlyInfo(int butterFlyId) const;
  void SetButterFlyInfoShowed(int butterFlyId);
  bool GetIfShowButterFlyPlaneGuidePop(const ButterFlyInfo& butterFly) const;
  void SetHasShowButterFlyPlaneGuidePop() { SaveData("ButterFlyPlaneGuideNeedShow", false); }
  void AddPlaneToBag();

  // Counts
  int GetButterFlyCollectNum(int id) const;
  int GetButterFlyCollectNumByQuality(int quality) const;
  void RecordButterFlyCollectNum(int id);
  void UploadData2Server(const std::vector<int>& ids);
  DataValueType ValueType() const override { return DataValueType::Int; }
  LocalData GetLocalData() override;

  // The level in play
  const std::vector<std::shared_ptr<ButterFlyInfo>>& ButterFlyInfos() const { return butterFlyInfos_; }
  /// The first butterfly of the level, or null.
  std::shared_ptr<ButterFlyInfo> FirstButterFly() const;
  /// Leaves `targets` as they are while they hold any; otherwise fills them with the butterfly cells when no other
  /// hidden cell is left.
  void GetTheEndLetterIfButterFly4HintUse(std::vector<UILetterGridBase*>& targets) const;
  /// The same for the cells of the level's data.
  void GetTheEndLetterIfButterFly4HintUse(LetterList& targets) const;
  /// Forgets the level's butterflies, for a change of language or a reset of the level.
  void ClearButterFlyLetterInfos();

  // The gift box
  ButterFlyBoxInfo* ButterFlyBoxInfo() const { return butterFlyBoxInfo_.get(); }
  std::shared_ptr<::ButterFlyInfo> ConflictButterFlyInfo() const { return conflictButterFlyInfo_; }
  /// Keeps it only while the conflict pop-up may still show for its kind; null always clears.
  void SetConflictButterFlyInfo(std::shared_ptr<::ButterFlyInfo> butterFly);
  void GiveUpConflictInfo() { HoldConflict(nullptr); }
  bool CheckShowConflictPop() const { return conflictButterFlyInfo_ != nullptr; }
  void GenerateBoxInfo(const ::ButterFlyInfo& butterFly, bool spellTrigger);
  /// Stores the waiting box as it stands, or that none waits. The box stores itself as its countdown runs, so that a
  /// game that dies before its next pause keeps it.
  void StoreBox();
  /// Null without a box; empty when it could not be opened.
  std::optional<std::vector<Hint>> OpenGift();
  bool TryToGenerateExistBoxInfo();
  bool GetIfShowButterFlyGiftConflictPop(int butterFlyId) const;
  void AddButterFlyGiftConflictShowTime(int butterFlyId);
  bool SpellTrigger() const { return spellTrigger_; }

  /// The feature's analytics event; nothing for a butterfly without a known quality.
  void LogEsInfo(int butterFlyId, std::string_view eventName, Analysis::Params extra = {}) const;

 private:
  void CreateButterFlyLetters();
  void ClearButterFlyLetters();
  void SetLetterAsButterFly(int letterId, bool isButterFly) const;
  void TryTriggerButterFly(const LetterList& letters);
  void TryBFRemainNumberAnimation() const;
  void RemoveStoredLetter(const ::ButterFlyInfo& butterFly);
  void StoreCollectCount();
  void StoreLetters();
  /// Holds `butterFly` (or none) as the conflict butterfly, and stores it, so that a game that ends on its pop-up
  /// keeps it.
  void HoldConflict(std::shared_ptr<::ButterFlyInfo> butterFly);

  void OnLevelUp();
  void OnAppQuitRecord();
  void OnApplicationPause(const EventObj& event);
  void OnGridInitCompleted();
  void OnWordCompleted(const EventObj& event);
  void OnLetterCompleted(const EventObj& event);
  void OnPatchUserData(const EventObj& event);

  int lastButterFlyLevel_ = -1;
  bool hasGeneratedBox_ = false;
  std::map<int, int> butterFlyCollectNumDic_;
  std::unique_ptr<IButterFlyRule> butterFlyRule_;
  std::vector<std::shared_ptr<::ButterFlyInfo>> butterFlyInfos_;
  std::unique_ptr<::ButterFlyBoxInfo> butterFlyBoxInfo_;
  bool spellTrigger_ = false;
  std::shared_ptr<::ButterFlyInfo> conflictButterFlyInfo_;
};
