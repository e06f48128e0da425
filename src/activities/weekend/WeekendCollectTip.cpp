/*
 * Shows the tip that opens or ends a weekend collection run, and registers the theme scenes drawn
 * by the tip and the panel. OnOpen keeps the run and passes it through OnInit to InitSpine, which
 * loads the theme's scene asynchronously. Only when that scene arrives does the mask fade in and,
 * on a start tip, the countdown begin. Either button closes the tip and then keeps the pop-up
 * queue moving, directly or through the panel that was opened.
 */
#include "activities/weekend/WeekendCollectTip.h"

#include "activities/core/ActivityData.h"
#include "activities/core/ActivityViewManager.h"
#include "activities/core/NewActivityManager.h"
#include "activities/weekend/WeekendCollectViews.h"
#include "activities/weekend/WeekendCollectionManager.h"
#include "config/tables/ItemTables.h"
#include "core/EventCenter.h"
#include "core/Logging.h"
#include "core/TimerManager.h"
#include "engine/Assets.h"
#include "engine/scene/Restless.h"
#include "engine/scene/Templates.h"
#include "resources/WzResTool.h"
#include "resources/sound/SoundManager.h"
#include "services/analytics/Logger.h"
#include "ui/kit/Kit.h"
#include "ui/popups/PopOperationManager.h"

REGISTER_PANEL(WeekendCollectTip, PanelLayer::Pop, PanelEffect::None);
PANEL_BACK_KEY(WeekendCollectTip, Refused, refusal::kOwnButtons);

namespace {

/// Where its parts stand, from their anchors.
constexpr struct {
  Vec2 time{0, 40};
  Vec2 spineParent{0, 110};
  Vec2 textDes{0, -204};
  Vec2 btnStart{0, -320};
  Vec2 btnClose{0, -320};
  Vec2 scene{0, 0};
} kPlaces;

// The heights also choose the layout: compact() compares a scene's height with half of the tip's,
// and 250 is below 260. Changing either size can switch the panel's scene to the full postcard.
constexpr Vec2 kTipScene{620, 520}, kPanelScene{600, 250};
constexpr Seconds kMaskFade = 0.03s;

// May be null, so each caller checks it before use.
WeekendCollectionManager* Weekend() {
  return NewActivityManager::Instance().GetActivityManagerByType<WeekendCollectionManager>(
      NewActivityType::TYPE_WEEK_COLLECT);
}

/// A theme's scene: its place, the item that its weekend collects drifting over it, and the time left.
class WeekendThemeScene : public Node {
 public:
  WeekendThemeScene(int activityId, Vec2 size) : activityId_(activityId), size_(size) {}

 private:
  void Build() override {
    SetSize(size_);
    // An id without a theme of its own gets the first theme's name, and so its picture and title.
    const std::string theme(WeekendTheme::Name(activityId_));
    const std::string picture = fmt::format("WeekendCollection/{0}/scene", theme);
    Node* holder = nullptr;
    if (compact()) {
      // In the panel: the place alone, under the panel's own title.
      ShapeStyle style = kit::Flat(kWhite, 24);
      style.picture = Assets::LoadPicture(picture);
      holder = &kit::Plate(*this, "card", style, size_);
    } else {
      auto& card = Add<kit::Postcard>("card", size_);
      card.SetPicture(picture);
      card.SetTitle(kit::Key(fmt::format("weekend_theme_{0}", theme)),
                    WeekendAcViewManager::WeekendCollectBtnIcon(activityId_));
      holder = &card;
    }
    Node& card = *holder;
    const std::string item = WeekendAcViewManager::WeekendCollectProgressIcon(activityId_);
    // The items scale with the scene: 520 high gives 114.4, and the middle one at 1.2 times that
    // about 137; the panel's 250 gives 55.
    const float icon = size_.y * 0.22f;
    // Fractions of the scene's size, so one table serves both layouts; in the tip the first item
    // stands at -186, 93.6.
    const Vec2 spots[] = {{-0.3f, 0.18f}, {0.02f, 0.3f}, {0.32f, 0.14f}};
    for (std::size_t i = 0; i < std::size(spots); ++i) {
      Node& drifting = kit::Icon(card, fmt::format("item_{0}", i), item, icon * (i == 1 ? 1.2f : 1.0f));
      drifting.At(spots[i].x * size_.x, spots[i].y * size_.y);
      // The value grows from 6 through 9 to 12, so the three items do not hover alike.
      kit::Hover(drifting, 6 + 3 * static_cast<float>(i));
      // It drifts all the time: the card around it stays pictures.
      drifting.AddComponent<engine::Restless>();
    }
    kit::Twinkle(card, size_ * 0.8f);
    // InitSpine looks this child up by name; under another name the tip would log an error and
    // show no countdown.
    auto& time = card.Add<LeftTimeShow>("left_time_show");
    if (compact()) {
      time.SetAnchor(Align::Bottom).SetPosition(kPlaces.time);
    } else {
      time.At(Align::Top, 0, -size_.y * 0.68f);
    }
  }
  bool compact() const { return size_.y < kTipScene.y / 2; }

  int activityId_;
  Vec2 size_;
};

// Each theme is registered twice, once for each size. The makers run later, when a scene is asked
// for, so they copy the id instead of referring to the loop's variable.
void RegisterScenes() {
  for (const int id :
       {NewActivityId::ID_WEEKCOLLECT_1, NewActivityId::ID_WEEKCOLLECT_2, NewActivityId::ID_WEEKCOLLECT_3}) {
    engine::Templates::Register(WeekendAcViewManager::WeekendCollectTipPath(id),
                                [id] { return std::make_unique<WeekendThemeScene>(id, kTipScene); });
    engine::Templates::Register(
        fmt::format("UIPrefab/Elements/WeekendCollection/{0}/WeekendPanelSpine", WeekendTheme::Name(id)),
        [id] { return std::make_unique<WeekendThemeScene>(id, kPanelScene); });
  }
}

// The constant exists for its initialiser: the comma expression runs the registration while
// statics are set up, with no call needed elsewhere.
const bool kScenesRegistered = (RegisterScenes(), true);

}  // namespace

void WeekendCollectTip::Build() {
  // The mask stays outside the content node, so it can fade separately from the card's pop clips.
  mask = &kit::Veil(*this);
  // The card, its words and its buttons are drawn as pictures around what drifts and glints on the card.
  mTransScalePoint = &Add("content").Sized(kTipScene.x, kTipScene.y + 300).SetStill(true);
  spineParent = &mTransScalePoint->Add("spine").Sized(kTipScene.x, kTipScene.y);
  spineParent->SetPosition(kPlaces.spineParent);
  // Between the card and the button, with room for two lines in the longer languages.
  // A paragraph, so that every city's tip wraps alike rather than one shrinking on its line.
  TextStyle description = kit::Headline(36);
  description.wrap = true;
  textDes = &kit::Text(*mTransScalePoint, "description", "", description, kTipScene.x - 40);
  textDes->Sized(kTipScene.x - 40, 96).SetPosition(kPlaces.textDes);
  btnStart = &kit::Button(*mTransScalePoint, "accept", kit::Green, kit::Key("weekend_collect_start"),
                          [this] { OnBtnStart(); });
  btnStart->SetSound("").SetPosition(kPlaces.btnStart);
  btnClose = &kit::Button(*mTransScalePoint, "ok", kit::Blue, kit::Key("weekend_collect_ok"), [this] { OnBtnClose(); });
  // Both buttons share one place, which works because OnInit shows exactly one of them.
  btnClose->SetSound("").SetPosition(kPlaces.btnClose);
  kit::AddPopClips(*this, *mTransScalePoint);
  AdjustUIAdaptation(*mTransScalePoint);
}

void WeekendCollectTip::OnOpen(const PanelData& data) {
  // The mask stays invisible until the scene has loaded; InitSpine's callback brings it in.
  mask->SetAlpha(0);
  const auto* tip = data.If<Data>();
  if (!tip) {
    Logging::Warn("The weekend tip was opened without its data");
    // Without data it becomes a close tip for no run: the OK button, the first theme and no time.
    return OnInit(nullptr, false);
  }
  // TryEnter reads this later, when the start button is pressed; OnClose clears it.
  activityData = tip->activity;
  OnInit(activityData, tip->isStart);
}

void WeekendCollectTip::OnClose(const PanelData&) {
  TimerManager::Instance().RemoveCountDownListener(std::string(WeekendActivityPopTipCountDown));
  spineParent->DestroyChildren();
  activityData = nullptr;
}

void WeekendCollectTip::OnInit(ActivityData* data, bool isStart) {
  btnStart->SetActive(isStart);
  btnClose->SetActive(!isStart);
  InitSpine(data, isStart);
}

void WeekendCollectTip::InitSpine(ActivityData* data, bool isStart) {
  spineParent->DestroyChildren();
  const int id = data ? data->ActivityId : -1;
  kit::SetCaption(*textDes, kit::Key(WeekendAcViewManager::WeekendCollectTipDesText(id, isStart)));
  // The close tip of a run whose record is gone shows the first theme, without a time.
  const int64_t closeTime = data ? data->DurCloseTime() : 0;
  // The callback captures the id and the closing time by value, so it does not touch the
  // activity's record when the load finishes.
  WzResTool::InstantiateAsync(
      WhileOpen(), WeekendAcViewManager::WeekendCollectTipPath(id), *spineParent,
      [this, isStart, closeTime, id](Node* scene) {
        // After a failed load the mask stays invisible and no countdown starts, but the line of
        // text and the button still work.
        if (!scene) return;
        scene->SetPosition(kPlaces.scene).SetScale(1);
        Tween::Sequence(WhileOpen()).Append(Tween::Fade(*mask, 1, kMaskFade));
        auto* time = scene->Find<LeftTimeShow>("left_time_show");
        if (!time) return Logging::Error("The weekend tip's theme of activity {0} has no LeftTimeShow", id);
        // Hidden until the first countdown text arrives, so an unfilled tag is never seen; a close
        // tip leaves it hidden.
        time->SetActive(false);
        if (!isStart) return;
        // The listener is held by name in the timer manager and may outlast the scene, hence the
        // weak pointer; OnClose removes it under the same name.
        TimerManager::Instance().AddCoundDownListener(WhileOpen(), std::string(WeekendActivityPopTipCountDown),
                                                      closeTime,
                                                      [time = Weak<LeftTimeShow>(time)](const std::string& left) {
                                                        if (!time) return;
                                                        time->CountDownText().SetText(left);
                                                        time->SetActive(true);
                                                      });
      });
}

bool WeekendCollectTip::TryEnter() {
  if (!activityData || !activityData->IsOpen()) return false;
  const WeekendCollectionManager* weekend = Weekend();
  IActivityViewManager* views = weekend ? weekend->ViewManager() : nullptr;
  const auto panel = views ? views->GetPanelTypeByActivityId(activityData->ActivityId) : std::nullopt;
  if (!panel) return false;
  // The panel is shown first and then given its run. A panel that is no IActivityDataView gets no
  // data, yet the method still returns true.
  if (auto* view = dynamic_cast<IActivityDataView*>(UI().ShowPanel(*panel))) view->OnActivityRefresh(*activityData);
  EventCenter::Send(WeekendCollectEvent::WeekendStartPop);
  return true;
}

void WeekendCollectTip::OnBtnStart() {
  SoundManager::PlayButtonClick();
  // Must come before Close, since OnClose clears the activityData that TryEnter reads.
  const bool entered = TryEnter();
  Close();
  const WeekendCollectionManager* weekend = Weekend();
  // The phase is logged as -1 when there is no weekend manager.
  Analysis::Logger::Log("las_vegas_start_btn", {{"phasetime", weekend ? weekend->CurOpenIndex() : -1}});
  // The panel, when it opened, lets the queue go on as it closes.
  if (!entered) PopOperationManager::Instance().TryShow();
}

void WeekendCollectTip::OnBtnClose() {
  SoundManager::PlaySound("button_close");
  Close();
  PopOperationManager::Instance().TryShow();
}
