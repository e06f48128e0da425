/*
 * Initialises the game's managers in one go, within the entry of a single start-up procedure. The
 * game's own groups and the steps of the activity features are merged into one list, sorted by
 * slot and run. The first items, which need the bag, and the shop follow, and then the game is
 * marked as initialised. Each step is guarded on its own, so a failure costs only that step, and
 * start-up goes on to the reports with the next update.
 */
#include "activities/core/AFeatureBase.h"
#include "activities/core/ActivityFeature.h"
#include "activities/core/NewActivityManager.h"
#include "ads/ivt/IVTPreventionManager.h"
#include "ads/waterfall/WaterfallManager.h"
#include "app/Procedures.h"
#include "config/ConfigChapterList.h"
#include "config/GameSettingManager.h"
#include "config/ItemId.h"
#include "config/WzAttachedPropManager.h"
#include "core/EventCenter.h"
#include "core/Logging.h"
#include "core/Tools.h"
#include "economy/bag/BagManager.h"
#include "economy/bag/GiftOpenManager.h"
#include "economy/bag/ItemCostScriptManager.h"
#include "economy/bag/WzInventory.h"
#include "economy/payreward/PayRewardManager.h"
#include "economy/recommend/RecommendPackManager.h"
#include "economy/shop/IAPManager.h"
#include "economy/tiers/UserIdentityManager.h"
#include "home/decoration/DecorationManager.h"
#include "home/decoration/StoryResPreload.h"
#include "level/hints/HintPurchaseManager.h"
#include "platform/Prefs.h"
#include "profile/account/FaceBookManager.h"
#include "profile/profile/AchievementManager.h"
#include "profile/profile/PersonalInformationManager.h"
#include "profile/upgrades/LevelGroupBugFix.h"
#include "puzzle/assist/GameStuckCheckManager.h"
#include "puzzle/assist/GameStuckPlayerProtectManager.h"
#include "puzzle/assist/LetterSpeltComboManager.h"
#include "puzzle/daily/DailyPuzzleManager.h"
#include "puzzle/difficulty/LevelComplexManager.h"
#include "puzzle/difficulty/UserAbilityManager.h"
#include "puzzle/difficulty/UserExperienceManager.h"
#include "puzzle/play/GamePlayHelp.h"
#include "puzzle/story/StoryPuzzleManager.h"
#include "save/DAssets.h"
#include "save/DPlayData.h"
#include "save/ModeRecords.h"
#include "services/analytics/events/ActionUploadHelpers.h"
#include "services/device/PlayerInfo.h"
#include "services/modules/SysModules.h"
#include "services/notifications/NotificationManager.h"
#include "ui/notice/DFuncOpen.h"
#include "ui/notice/NoticeManager.h"
#include "ui/popups/PopOperationManager.h"

/// Runs one step. One that fails is logged as it is written here, and the others still run.
#define STEP(call) Guarded(#call, [] { call; })

namespace {

// Installs that began with an older version have the guide marked as complete; those that began
// with this very version still get it.
constexpr std::string_view kFirstVersionWithColourGuide = "1.5.6";

/// The game's own steps, in groups by slot. Later managers read what earlier ones set up, so the order is fixed; a
/// feature's own step (`OutsideHooks::Init`) comes after the groups of the slots below its own.
struct InitGroup {
  // Lower slots run first. The gaps between the game's own slots leave room for features: one with
  // slot 350 runs after group 300 and before group 400.
  int slot;
  std::function<void()> steps;
};

const std::vector<InitGroup>& OwnGroups() {
  // Built on the first call and shared from then on. The steps capture nothing and look up their
  // managers only when they run.
  static const std::vector<InitGroup> groups = {
      {100,
       [] {
         STEP(ConfigChapterList::Init());
         STEP(DPlayData::Instance().Init());
         STEP(LevelGroupBugFix::Instance().TryFixLocalLevelGroupData(PlayerInfo::BeforeLoginLastVersionName()));
         STEP(NotificationManager::Instance().Init());
         STEP(IVTPreventionManager::Instance().Init());
         STEP(WaterfallManager::Instance().InitData());
         STEP(AppActionUploadHelper::Init());
         STEP(GameActionUploadHelper::Init());
         STEP(BagManager::Instance().Init());
         STEP(ItemCostScriptManager::Instance().Init());
         STEP(UserAbilityManager::Instance().Init());
         STEP(UserIdentityManager::Instance().Init());
         STEP(UserExperienceManager::Instance().Init());
         STEP(LevelComplexManager::Instance().Init());
         STEP(GiftOpenManager::Instance().Init());
         STEP(NoticeManager::Instance().Init());
         STEP(WzInventory::Instance().Init());
         STEP(WzAttachedPropManager::Instance().Init());
       }},
      {200,
       [] {
         STEP(PopOperationManager::Instance().OnInit());
         STEP(DFuncOpen::Init());
       }},
      {300,
       [] {
         STEP(NewActivityManager::Instance().Init());
         STEP(FuncManager::Instance().Init());
       }},
      {400,
       [] {
         STEP(DailyPuzzleManager::Instance().Init());
         STEP(StoryPuzzleManager::Instance().Init());
         STEP(GamePlayHelp::Init());
         STEP(AchievementManager::Instance().Init());
         STEP(GameStuckCheckManager::Instance().Init());
         STEP(GameStuckPlayerProtectManager::Instance().Init());
         STEP(HintPurchaseManager::Instance().Init());
         STEP(RecommendPackManager::Instance().Init());
         STEP(DecorationManager::Instance().CheckInit());
         STEP(StoryResPreload::Instance().Init());
         STEP(PayRewardManager::Instance().Init());
       }},
      {500,
       [] {
         STEP(LetterSpeltComboManager::Instance().Init());
         STEP(PersonalInformationManager::Instance().Init());
       }},
  };
  return groups;
}

void InitManagers() {
  // A copy, so that the features' steps do not end up in the shared list.
  std::vector<InitGroup> groups = OwnGroups();
  for (const ActivityFeature* feature : ActivityFeature::All()) {
    // A feature without a start-up step adds nothing to the list.
    if (!feature->Outside.Init) continue;
    groups.push_back(
        {feature->Outside.InitSlot, [feature] { Guarded(feature->Name + " start-up", feature->Outside.Init); }});
  }
  // The sort has to be stable. Steps of equal slot keep the order in which they were added: the
  // game's own group first, then the features in the order of `All()`. A feature with slot 300
  // therefore runs after the game's group 300.
  std::ranges::stable_sort(groups, {}, &InitGroup::slot);
  for (const InitGroup& group : groups) group.steps();
}

// Runs after InitManagers because it adds to the bag, which is initialised in group 100. Both
// grants share one guarded step, so if the diamonds fail, the crowns wait for the next launch too.
void GrantFirstLoginItems() {
  auto& assets = DAssets::Instance();
  auto& bag = BagManager::Instance();
  const auto& settings = GameSettingManager::Instance();
  // Diamonds go only to a player who has none. One who holds some gets nothing and stays unmarked,
  // so the question comes up again at the next launch.
  if (!assets.IsFirstDiamondAdded() && bag.GetItemNum(ItemId::Diamond) < 1) {
    bag.AddItem(ItemId::Diamond, settings.GetFirstDiamond(), true);
    // Marked only after the items are in the bag. If adding them throws, the mark is not set and
    // the grant is tried again at the next launch.
    assets.SetIsFirstDiamondAdded(true);
  }
  // Unlike the diamonds, this depends on the mark alone, whatever the bag holds.
  if (!assets.IsFirstCrownAdded()) {
    bag.AddItem(ItemId::Crown, settings.GetFirstCrown(), true);
    Logging::Debug("给予初始皇冠: {0}", settings.GetFirstCrown());
    assets.SetIsFirstCrownAdded(true);
  }
}

void SkipColourGuideOfOldInstalls() {
  // Compared as number codes, since as text "1.10.0" would sort before "1.5.6".
  const int firstVersion = Tools::CovertVersionToCode(Prefs::GetString(SysModules::APP_FIRST_VERSION));
  if (firstVersion < Tools::CovertVersionToCode(kFirstVersionWithColourGuide)) {
    DColorGuide::Instance().ForceCompleteGuide();
  }
}

}  // namespace

void ProcedureInitData::OnEnter() {
  ProcedureBase::OnEnter();
  // Everything below relies on the managers, so this comes first. It returns only when all groups
  // have run, which makes this a long frame if a step is slow.
  InitManagers();
  STEP(GrantFirstLoginItems());
  STEP(IAPManager::Instance().Init());
  // From here on MonoLifeCycle logs pauses, passes them to the reminders and uploads the close of
  // the session on quitting. It is set even if some steps have failed, as their errors do not
  // leave the guards. The steps below already see the game as initialised.
  gameInited_ = true;
  STEP(FaceBookManager::Instance().FBInit());
  STEP(SkipColourGuideOfOldInstalls());
  EventCenter::Send(EventKeys::EventTryUploadDeviceInfo);
}

void ProcedureInitData::OnUpdate() { NextProcedure<ProcedureReport>(); }
