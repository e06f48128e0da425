/*
 * Keeps the picture and particles behind the panels in step with the panel shown. OnUISceneChange
 * maps a panel's name to a scene, fades the daily picture in or out, loads the level's picture and
 * effect, and passes the scene on to the sound. ShowBgAnim separately plays a short zoom for known
 * pairs of panels. The clips are built in Awake, while lastScene_, curBgPath_ and curParPath_
 * remember what is current so that repeated calls can be cut short. A change of network makes
 * LoadBgCache download further level pictures ahead of use.
 */
#include "resources/background/BackGroundManager.h"

#include "config/ConfigChapterList.h"
#include "config/topics/QvConfigManager.h"
#include "core/EventCenter.h"
#include "engine/anim/Animator.h"
#include "engine/widgets/Shape.h"
#include "puzzle/daily/DailyPuzzleManager.h"
#include "resources/GameDynamicRes.h"
#include "resources/WzResTool.h"
#include "resources/background/BackGroundSoundManager.h"
#include "save/DPlayData.h"
#include "services/analytics/Logger.h"
#include "services/device/NetworkChecker.h"
#include "ui/panel/UIManager.h"

namespace {

constexpr Seconds kDailyIn = 0.6s, kDailyOut = 1s, kParticleFade = 0.2s, kCrossFade = 0.5s;
constexpr int kChaptersAheadOnWifi = 11, kChaptersAheadOnMobile = 3;
/// The states move the pictures; the fades run beside them.
constexpr int kDailyTrack = 1, kCrossFadeTrack = 2;

// A panel that is not listed counts as UIScene::None, which fades the particles out and ends a
// daily scene. A new panel that should keep either needs an entry here.
const std::map<std::string_view, UIScene> kSceneOfPanel{
    {"HomePage", UIScene::HomeNormal},
    {"MainPlayGround", UIScene::PlayGroundNormal},
    {"MainPlayGroundDaily", UIScene::PlayGroundDaily},
    {"MainPlayGroundDailyV2", UIScene::PlayGroundDaily},
    {"DailyCalendarPanel", UIScene::PlayGroundDaily},
    {"MainPlayGroundStory", UIScene::PlayStory},
    {"GameWinPanelV3", UIScene::GameWinNormal},
    {"LevelGroupPanel", UIScene::LevelGroup},
};

/// By "hidden panel_shown panel".
const std::map<std::string_view, std::string_view> kStateOfChange{
    {"_Home", "home_show"},
    {"_MainPlayGround", "game_show"},
    {"Home_MainPlayGround", "game_show"},
    {"HomeColorV2_MainPlayGround", "game_show"},
    {"GameWin_MainPlayGround", "game_show"},
    {"MainPlayGround_Home", "home_show"},
    {"MainPlayGround_TravelGallery", "chapter_show"},
    {"GameWinPostCard_MainPlayGround", "game_show"},
    {"TravelGallery_MainPlayGround", "game_show"},
    {"MainPlayGround_GameWin", "win_show"},
    {"MainPlayGround_GameWinPanel", "win_show"},
    {"CollectView_MainPlayGround", "game_show"},
    {"TravelGallery_Home", "home_show"},
    {"MainPlayGroundDaily_GameWin", "win_show"},
    {"GameWin_MainPlayGroundDaily", "game_show"},
    {"GameWin_Home", "home_show"},
    {"HomePage_MainPlayGround", "game_show"},
    {"HomePage_LevelGroupPanel", "game_show"},
    {"GameWinPanelV3_LevelGroupPanel", "game_show"},
};

UIScene SceneOf(std::string_view panel) {
  const auto found = kSceneOfPanel.find(panel);
  return found == kSceneOfPanel.end() ? UIScene::None : found->second;
}

int TopLevel() { return DPlayData::Instance().TopLevel(); }

Image& AddPicture(Node& parent, std::string name) {
  auto& picture = parent.Add<Image>(std::move(name));
  picture.SetMode(ImageMode::Cover).Stretch();
  return picture;
}

}  // namespace

void BackGroundManager::Awake() {
  // Clipping cuts off what sticks out while a clip scales pictures_ up, to 1.1 at the most.
  Node& root = GetNode().Stretch().SetSiblingIndex(0).SetClip(true);
  // The backdrop, drawn as one picture while it stands still.
  pictures_ = &root.Add("pictures").Stretch().SetStill(true);
  // The fades change the alpha of bgShow_ and the daily picture, while outgoing_ keeps the old
  // picture visible beneath them until dropOutgoing clears it.
  outgoing_ = &AddPicture(*pictures_, "outgoing");
  bgShow_ = &AddPicture(*pictures_, "bgShow");
  backgroundDailyPuzzle_ = &AddPicture(*pictures_, "BgDailyPuzzle");
  backgroundDailyPuzzle_->SetAlpha(0);
  parRoot_ = &root.Add("particles").Stretch();
  // Stays over the backdrop until the first OnUISceneChange switches it off.
  mask_ = &root.Add<Shape>("mask").Stretch().SetColor(kBlack);
  AddClips();
  EventCenter::AddListener(ApplicationEvent::NetworkChange, this, &BackGroundManager::LoadBgCache);
}

void BackGroundManager::AddClips() {
  // Many changes of panel have no state, so each state comes back to rest: it leans into the picture and out again.
  const auto lean = [this](float scale, Seconds in, Seconds out) {
    // Copies scale, in and out, because the parameters of lean are gone by the time the clip is
    // built.
    return [=, this](Tween clip) {
      clip.Append(Tween::Scale(*pictures_, scale, in).SetEase(Ease::OutSine))
          .Append(Tween::Scale(*pictures_, 1, out).SetEase(Ease::InOutSine));
    };
  };
  AddClip(GetNode(), "home_show", lean(1.03f, 0.3s, 1s));
  AddClip(GetNode(), "game_show", lean(1.05f, 0.5s, 1.8s));
  AddClip(GetNode(), "chapter_show", lean(1.1f, 0.8s, 2s));
  AddClip(GetNode(), "win_show", [this, motion = lean(1.06f, 0.25s, 0.9s)](Tween clip) {
    motion(clip);
    clip.AppendCallback([this] { OnAnimWinShowEnd(); });
  });

  const auto dropOutgoing = [this] { outgoing_->SetSprite(nullptr); };
  const auto crossFade = [=, this](Tween clip) {
    clip.Append(Tween::Fade(*bgShow_, 1, kCrossFade).From(0)).AppendCallback(dropOutgoing);
  };
  const auto showDaily = [=, this](Tween clip) {
    clip.Append(Tween::Fade(*backgroundDailyPuzzle_, 1, kDailyIn)).AppendCallback(dropOutgoing);
  };
  // bgShow_ was switched off for the daily scene, so it has to be back before the daily picture
  // fades, or there would be nothing behind it.
  const auto hideDaily = [=, this](Tween clip) {
    clip.AppendCallback([this] { bgShow_->SetActive(true); }).AppendCallback(dropOutgoing);
    clip.Append(Tween::Fade(*backgroundDailyPuzzle_, 0, kDailyOut));
  };
  AddClip(GetNode(), "change", crossFade, kCrossFadeTrack);
  AddClip(GetNode(), "ShowDailyBg", showDaily, kDailyTrack);
  AddClip(GetNode(), "HideDailyBg", hideDaily, kDailyTrack);
}

void BackGroundManager::OnUISceneChange(std::string_view viewName) {
  // True just for the first call, since exchange sets the flag while reading it. The daily picture
  // is set here and nowhere else in this class's code.
  if (!std::exchange(isInitUI_, true)) {
    HandleGameNormalBg();
    backgroundDailyPuzzle_->SetPicture(DailyPuzzleManager::GetBgPath());
  }
  const UIScene scene = SceneOf(viewName);
  mask_->SetActive(false);
  HandleDailyBackground(scene);
  const bool showsPlace = scene == UIScene::LevelGroup || scene == UIScene::PlayGroundNormal;
  showsPlace ? LoadScenePar() : CloseScenePar();
  // Comes after LoadScenePar because HandleGameNormalBg closes the particles again when the
  // level's own picture fails to load. The home scene gets the picture without the particles.
  if (showsPlace || scene == UIScene::HomeNormal) HandleGameNormalBg();
  BackGroundSoundManager::Instance().HandleBackgroundSound(scene);
}

void BackGroundManager::HandleDailyBackground(UIScene scene) {
  const bool wasDaily = IsDailyScene(std::exchange(lastScene_, scene)), isDaily = IsDailyScene(scene);
  if (isDaily && !wasDaily) {
    // The shown picture moves to outgoing_ before bgShow_ is switched off, so the daily picture
    // fades in over it. After a story scene bgShow_ is already off and there is nothing to keep.
    if (bgShow_->IsActive()) outgoing_->SetSprite(bgShow_->GetSprite());
    bgShow_->SetActive(false);
    PlayClip(GetNode(), "ShowDailyBg");
    dailyFade_.Renew();
    Timer::After(&dailyFade_, kDailyIn, [this] { GotoDailySceneComplete(); });
  } else if (wasDaily && !isDaily) {
    PlayClip(GetNode(), "HideDailyBg");
    dailyFade_.Renew();
    // Owned by dailyFade_ instead of this, so that renewing it drops the completion of an opposite
    // fade still under way. The delay equals the length of the clip's fade.
    Timer::After(&dailyFade_, kDailyOut, [this] { ReturnNormalSceneComplete(); });
  } else if (!isDaily) {
    // Reached when neither the old nor the new scene is daily, so no fade is needed. A change
    // between two daily scenes does nothing.
    HandleBgShowOrHide(scene);
  }
}

void BackGroundManager::HandleBgShowOrHide(UIScene scene) {
  bgShow_->SetActive(scene != UIScene::PlayStory);
  backgroundDailyPuzzle_->SetAlpha(IsDailyScene(scene) ? 1 : 0);
}

bool BackGroundManager::IsDailyScene(UIScene scene) {
  return scene == UIScene::HomeDaily || scene == UIScene::PlayGroundDaily || scene == UIScene::GameWinDaily;
}

void BackGroundManager::ShowBgAnim() {
  const auto& ui = Word::UIManager::Instance();
  ShowBgAnim(ui.WillHideViewName(), ui.WillShowViewName());
}

void BackGroundManager::ShowBgAnim(std::string_view hiddenPanel, std::string_view shownPanel) {
  // "HomePage" and "MainPlayGround" make "HomePage_MainPlayGround", which plays "game_show". With
  // no hidden panel the key starts with the underscore, as in "_Home". Unknown pairs play nothing.
  const auto state = kStateOfChange.find(fmt::format("{}_{}", hiddenPanel, shownPanel));
  if (state != kStateOfChange.end()) PlayClip(GetNode(), state->second);
}

std::optional<std::string> BackGroundManager::LevelBgPath(int level) {
  const auto* group = ConfigChapterList::GetLevelGroupItemByLevel(level);
  return group ? std::optional(GameDynamicRes::BgPath + group->background) : std::nullopt;
}

std::string BackGroundManager::GetGameNormalBgPath(int level) {
  if (auto path = LevelBgPath(level)) return std::move(*path);
  Analysis::Logger::Log("game_start_without_bg", {{"achieved_stage", TopLevel()}});
  return GameDynamicRes::MainBgDefault;
}

void BackGroundManager::PreLoadMainBg() { LoadMainBg(GetGameNormalBgPath(TopLevel())); }

void BackGroundManager::HandleGameNormalBg() {
  if (!LoadMainBg(GetGameNormalBgPath(TopLevel()))) CloseScenePar();
}

bool BackGroundManager::LoadMainBg(const std::string& address) {
  if (address == curBgPath_) return true;
  const Sprite wanted = WzResTool::LoadAssetSync<Sprite>(address);
  // Left empty after a failure, so the next call tries the wanted picture again instead of taking
  // the default for it.
  curBgPath_ = wanted ? address : "";
  const Sprite shown = wanted ? wanted : WzResTool::LoadAssetSync<Sprite>(GameDynamicRes::MainBgDefault);
  // A cross-fade needs an old picture that is visible and differs from the new one. It has to
  // reach outgoing_ before bgShow_ takes the new sprite below.
  if (const Sprite& old = bgShow_->GetSprite(); old && old != shown && bgShow_->IsActive()) {
    outgoing_->SetSprite(old);
    PlayClip(GetNode(), "change");
  }
  bgShow_->SetSprite(shown);
  return wanted != nullptr;
}

void BackGroundManager::LoadPostCardBg(std::string_view address, Image& image) {
  const Sprite card = WzResTool::LoadAssetSync<Sprite>(address);
  image.SetSprite(card ? card : WzResTool::LoadAssetSync<Sprite>(GameDynamicRes::PostCardDefaultBg));
}

void BackGroundManager::LoadScenePar() {
  const auto* group = ConfigChapterList::GetLevelGroupItemByLevel(TopLevel());
  if (!QvConfigManager::Instance().BGEffectOn() || !group) return;
  parFade_.Kill();  // It would hide the effect again.
  parRoot_->SetAlpha(1);
  const std::string address = GameDynamicRes::GetLevelEffect(group->effect);
  // Stores the new address and compares the old one in a single step. On a match the effect may
  // still be loading, hence the test of actPar_.
  if (std::exchange(curParPath_, address) == address) {
    if (actPar_) actPar_->SetActive(true);
    return;
  }
  // Drops an effect still on its way, which would otherwise land in parRoot_ after it has been
  // emptied.
  parLoad_.Renew();
  parRoot_->DestroyChildren();
  if (address == GameDynamicRes::DefaultBgEffect) return;
  const auto onLoaded = [this](Node* effect) { actPar_ = effect; };
  WzResTool::InstantiateAsync(&parLoad_, address, *parRoot_, onLoaded, Vec2{});
}

void BackGroundManager::CloseScenePar() {
  if (!actPar_) return;
  parFade_.Kill();
  // The fade works on the parent's alpha, so once the effect is switched off the alpha goes back
  // to 1 for the next one.
  parFade_ = Tween::Fade(*parRoot_, 0, kParticleFade).OnComplete([this] {
    if (actPar_) actPar_->SetActive(false);
    parRoot_->SetAlpha(1);
  });
}

void BackGroundManager::OnAnimWinShowEnd() {
  // The win clip takes 0.25 s and 0.9 s, then comes this wait of 0.2 s and a fade of 0.2 s, so the
  // particles are gone about 1.55 s after the start.
  Timer::After(this, kParticleFade, [this] { CloseScenePar(); });
}

void BackGroundManager::LoadBgCache() {
  const NetworkReachability network = NetworkChecker::Current();
  if (network == NetworkReachability::NotReachable) return;
  // Network changes can follow each other quickly; a running download is left to finish and no
  // second one is started.
  if (mainBackgroundDownload_.IsRunning()) return Logging::Warn("download handler is running");
  if (!ConfigChapterList::Inited() || DPlayData::Instance().ExceedTopLevel()) return;
  const int count = network == NetworkReachability::ViaLocalAreaNetwork ? kChaptersAheadOnWifi : kChaptersAheadOnMobile;
  std::vector<std::string> addresses = ConfigChapterList::GetLevelGroupsFirstBgList(TopLevel(), count);
  // The list holds bare names, and the prefix makes them the addresses that LevelBgPath builds.
  for (std::string& address : addresses) address.insert(0, GameDynamicRes::BgPath);
  mainBackgroundDownload_ = Download::Start(this, addresses, {});
}
