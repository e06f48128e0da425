/*
 * Shows the album page inside a themed dialog and keeps it in step with the activity's events.
 * Build() makes the lasting frame, OnActivityRefresh() picks the album, and LoadInnerPage()
 * replaces the inner page and recolours the frame to its theme. The listeners from OnOpen() pass
 * changes on to that page, and so do nothing while there is none. OnClose() destroys the page and
 * forgets the album, which makes the next refresh build it again.
 */
#include "activities/collection/CollectionPop.h"

#include "activities/collection/CollectionActivityManager.h"
#include "activities/collection/CollectionDetailCon.h"
#include "activities/collection/CollectionPops.h"
#include "activities/collection/CollectionTheme.h"
#include "activities/core/NewActivityManager.h"
#include "core/EventCenter.h"
#include "resources/sound/SoundManager.h"
#include "ui/kit/Kit.h"
#include "ui/popups/PopOperationManager.h"

// The back key is refused, so closing goes through the dialog's own button, whose handler also
// moves the pop-up queue on.
REGISTER_PANEL(CollectionPop, PanelLayer::PopFunc, PanelEffect::TiledBlack);
PANEL_BACK_KEY(CollectionPop, Refused, refusal::kOwnButtons);

namespace {

/// Where its parts stand, from their anchors.
constexpr struct { Vec2 tip{34, -34}; } kPlaces;

CollectionActivityManager* Album() {
  return NewActivityManager::Instance().GetActivityManagerByType<CollectionActivityManager>(
      NewActivityType::TYPE_COLLECTION);
}

}  // namespace

void CollectionPop::Build() {
  auto& body = kit::Dialog(*this, "", {.width = 680, .tone = kit::Purple, .onClose = [this] {
                                         SoundManager::PlayButtonClick();
                                         Close();
                                         PopOperationManager::Instance().TryShow();
                                       }});
  mDetailCon = &body.Add("detailCon");
  mDetailCon->SetSize({620, 736});
  // The handler tests the album because the button exists from Build() on, while the album arrives
  // later with OnActivityRefresh().
  auto& tip = kit::RoundButton(*this, "tip", kit::Blue, "Kit/info", [this] {
    if (!showingActivityData) return;
    if (auto* pop = UI().ShowPanel<CollectionTipPop>()) pop->ShowTip(*showingActivityData);
  });
  tip.SetSound("button_click");
  // Over the frame's upper left corner, across from the close button.
  if (Node* close = Find("close")) {
    tip.SetParent(*close->Parent()).SetAnchor(Align::TopLeft).SetPosition(kPlaces.tip);
    // Keeps the layout of its new parent from moving the button off the place set above.
    tip.AddComponent<IgnoreLayout>();
  }
  // Holds taps while the souvenirs flash for the grand prize.
  mBlock = &Add<kit::Tappable>("block", Vec2{}, [] {});
  mBlock->Stretch();
  mBlock->Get<kit::Tappable>()->SetSound("");
  mBlock->SetActive(false);
}

void CollectionPop::OnOpen(const PanelData&) {
  // Lowered at each opening, so that a block raised for a wave that was cut short does not carry
  // over and swallow the taps of this visit.
  mBlock->SetActive(false);
  // Shared by the open and close events. These are sent for other kinds of activity too, hence the
  // type test.
  const auto refreshHead = [this](const EventObj& event) {
    const auto* activity = event.Param1.If<ActivityData*>();
    if (!activity || (*activity)->ActivityType != NewActivityType::TYPE_COLLECTION || !collectionDetailCon) return;
    collectionDetailCon->OnActivityOpen();
  };
  EventCenter::AddListener(EventKeys::EventOnActivityOpen, WhileOpen(), refreshHead);
  EventCenter::AddListener(EventKeys::EventOnActivityClose, WhileOpen(), refreshHead);
  EventCenter::AddListener(CollectionActivityEvent::DetailConditionChange, WhileOpen(), [this](const EventObj& e) {
    const auto* detail = e.Param1.If<ActivityDetail*>();
    if (!detail || !collectionDetailCon) return;
    // The card is refreshed for any change of a detail. The grand prize is tried just when the
    // second parameter is true and the detail is the album's head detail.
    collectionDetailCon->RefreshDetail(**detail);
    const auto* changed = e.Param2.If<bool>();
    CollectionActivityManager* album = Album();
    if (changed && *changed && album && album->GetHeadDetail() == *detail) TryPlayFinalRewardTween();
  });
  EventCenter::AddListener(EventKeys::EventOnActivityRewarded, WhileOpen(), [this] {
    if (collectionDetailCon) collectionDetailCon->OnActivityOpen();
  });
}

void CollectionPop::OnClose(const PanelData&) {
  if (collectionDetailCon) collectionDetailCon->Destroy();
  collectionDetailCon = nullptr;
  showingActivityData = nullptr;
}

void CollectionPop::OnActivityRefresh(ActivityData& activityData) {
  // The same album again keeps its page, so a repeated refresh does not restart what is playing on
  // it. This relies on OnClose() clearing the pointer.
  if (showingActivityData && showingActivityData->ActivityId == activityData.ActivityId) return;
  showingActivityData = &activityData;
  LoadInnerPage();
}

void CollectionPop::LoadInnerPage() {
  // Destroyed and cleared before the early return, so no page of a former album stays behind.
  if (collectionDetailCon) collectionDetailCon->Destroy();
  collectionDetailCon = nullptr;
  if (!showingActivityData) return;
  const CollectionTheme& theme = GetCollectionTheme(showingActivityData->ActivityId);
  kit::SetCaption(*Find<engine::Label>("title"), kit::Key(showingActivityData->ActivityName));
  if (auto* frame = Find<engine::Shape>("frame")) {
    ShapeStyle style = kit::Raised(theme.tone, 48, 8);
    style.gloss = 0;
    style.shadowBlur = 40;
    frame->Style() = style;
  }
  if (auto* body = Find<engine::Shape>("body")) body->Style() = kit::Flat(theme.page.Shaded(0.12f), 34);
  collectionDetailCon = &CollectionDetailCon::Create(*mDetailCon, *showingActivityData);
  std::vector<ActivityDetail*> details;
  // Plain pointers into the activity, which keeps ownership; the page may use them as long as the
  // activity holds its details.
  for (const auto& detail : showingActivityData->Details) details.push_back(detail.get());
  collectionDetailCon->ShowDetails(details);
  // Comes last, as it needs the page with its cards in place. It covers a prize that was already
  // waiting when the album was opened.
  TryPlayFinalRewardTween();
}

void CollectionPop::TryPlayFinalRewardTween() {
  if (!collectionDetailCon) return;
  // The block goes up and down through these two callbacks, so taps are held for the length of the
  // wave.
  collectionDetailCon->TryPlayFinalRewardTween([this] { mBlock->SetActive(true); },
                                               [this] { mBlock->SetActive(false); });
}
