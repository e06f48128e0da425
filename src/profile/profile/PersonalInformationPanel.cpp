/*
 * Builds the profile page and the two cards defined here, and swaps the page with the home page.
 * Build lays out a top bar and a column holding the player's card, the sign-in card and the
 * statistics. OnOpen waits for the show animation before hiding the home page, and OnClose brings
 * it back. The player's card reads its title from AchievementManager whenever it is enabled.
 */
#include "profile/profile/PersonalInformationPanel.h"

#include "config/ConfigTranslate.h"
#include "home/HomePage.h"
#include "profile/account/FaceBookConnectUI.h"
#include "profile/account/FaceBookManager.h"
#include "profile/profile/AchievementManager.h"
#include "profile/profile/AchievementPop.h"
#include "profile/profile/OtherInformation.h"
#include "profile/profile/PersonalInformationEditPanel.h"
#include "profile/profile/ProfileWidgets.h"
#include "resources/sound/SoundManager.h"
#include "services/analytics/Logger.h"
#include "ui/kit/Kit.h"

REGISTER_PANEL(PersonalInformationPanel, PanelLayer::Func, PanelEffect::Black);

namespace {

/// Where its parts stand, from their anchors.
constexpr struct {
  Vec2 close{64, 0};
  Vec2 title{0, 0};
  Vec2 basic{0, -10};
  Vec2 head{130, 20};
  // The name, the achievement button and the edit button share x = 260 and a left pivot, so their
  // left edges line up beside the head.
  Vec2 name{260, 80};
  Vec2 achievement{260, 0};
  Vec2 achievementIcon{44, 0};
  Vec2 achievementTitle{86, 0};
  Vec2 edit{260, -96};
} kPlaces;

// The card height also places what stands below the card in PersonalInformationPanel::Build, so
// changing it moves the sign-in card and the statistics as well.
constexpr float kTopBarHeight = 150, kCardWidth = 680, kCardHeight = 330;

}  // namespace

void PersonalInformationPanel::Build() {
  kit::Backing(*this, kit::Flat({kit::Blue.top.Shaded(0.9f), kit::kNight}, 0));
  Node& topBar = Add("top_bar").SetAnchors(Align::TopLeft, Align::TopRight).SetPivot(Align::Top);
  topBar.SetSizeDelta({0, kTopBarHeight});
  kit::IconButton(topBar, "close", "Kit/back", [this] { OnCloseClicked(); })
      .SetAnchor(Align::Left)
      .SetPosition(kPlaces.close);
  kit::Text(topBar, "title", kit::Key("user_profile"), kit::Headline(56), 480).SetPosition(kPlaces.title);

  Node& column = Add("content").Stretch({.top = kTopBarHeight});
  column.Add<BasicInformationCell>("basic").SetPivot(Align::Top).SetAnchor(Align::Top).SetPosition(kPlaces.basic);
  mFaceBookCell = &column.Add<FaceBookCell>("facebook");
  // The top edge lands at -330 - 30 = -360. The statistics start at 330 + 40 = 370 and so cover
  // the same strip, which works only while this card is hidden.
  mFaceBookCell->SetPivot(Align::Top).At(Align::Top, 0, -kCardHeight - 30);
  column.Add<OtherInformationCell>("statistics", Vec2{720, 0})
      .SetAnchors(Align::BottomLeft, Align::TopRight)
      .SetInsets({15, 15, kCardHeight + 40, 40});
  // The reference captured is to the node itself, which belongs to this panel's tree, so the clip
  // can use it after Build has returned.
  AddClip(*this, "show", [&column](Tween clip) {
    clip.Append(kit::SlideIn(column, {0, -120})).Join(kit::FadeIn(column));
  });
}

// The home page is hidden only when the show animation has ended, so it stays behind the page
// while that slides and fades in. The listeners are bound to WhileOpen, so a fresh set is added at
// each opening.
void PersonalInformationPanel::OnOpen(const PanelData&) {
  ShowAnimFinishedCallBack.Add(WhileOpen(), [this] { CloseHomePage(); });
  EventCenter::AddListener(FaceBookEvent::LoginSuccess, WhileOpen(), [this] { UpdateFaceBookCell(); });
  EventCenter::AddListener(FaceBookEvent::LoginOut, WhileOpen(), [this] { UpdateFaceBookCell(); });
  UpdateFaceBookCell();
  Analysis::Logger::Log("user_ui_open", {{"user_ui_type", "user_homepage"}}, false, false, true);
}

// Signing in and signing out both lead here, and both leave the card hidden.
void PersonalInformationPanel::UpdateFaceBookCell() {
  if (mFaceBookCell->IsActive()) mFaceBookCell->SetActive(false);
}

// The panel may not exist or may be closed already, so both are tested before it is hidden.
void PersonalInformationPanel::CloseHomePage() {
  if (auto* home = UI().GetPanel<HomePage>(); home && home->IsOpen()) UI().HidePanel<HomePage>();
}

void PersonalInformationPanel::OnCloseClicked() { Close(); }

// Undoes CloseHomePage. It hangs on the closing itself and not on the back button, so other ways
// of closing the page bring the home page back too.
void PersonalInformationPanel::OnClose(const PanelData&) { UI().ShowPanel<HomePage>(); }

// The cells

void BasicInformationCell::Build() {
  Shape& card = kit::Plate(*this, "card", kit::Paper(40), {kCardWidth, kCardHeight});
  SetSizeDelta({kCardWidth, kCardHeight});
  card.Add<UserHead>("head", 200.0f).SetAnchor(Align::Left).SetPosition(kPlaces.head);
  Node& name = card.Add<UserName>("name", 44.0f, 390.0f);
  name.SetPivot(Align::Left).SetAnchor(Align::Left).SetPosition(kPlaces.name);
  // This label is the child that UserName builds under the name "name", so the lookup depends on
  // that string in UserName::Build.
  name.Find<Label>("name")->EditStyle().align = Align::Left;

  // The button starts without its icon and caption, and RefreshTitle fills them in. It finds the
  // parts by the names "achievement", "icon" and "title", so a rename must be made in both places.
  auto& title = card.Add<kit::Tappable>("achievement", Vec2{390, 84}, [] { UI().ShowPanel<AchievementPop>(); });
  title.SetPivot(Align::Left).SetAnchor(Align::Left).SetPosition(kPlaces.achievement);
  kit::Backing(title.Face(), kit::Flat(kit::Gold.top.WithAlpha(0.35f), 42));
  kit::Icon(title.Face(), "icon", "", 64).SetAnchor(Align::Left).SetPosition(kPlaces.achievementIcon);
  Label& titleText = kit::Text(title.Face(), "title", "", kit::Brown(32), 290);
  titleText.SetPivot(Align::Left).SetAnchor(Align::Left).SetPosition(kPlaces.achievementTitle);
  titleText.EditStyle().align = Align::Left;

  kit::Button(card, "edit", kit::Blue, kit::Key("user_edit_title"),
              [] { UI().ShowPanel<PersonalInformationEditPanel>(); }, {300, 84})
      .SetPivot(Align::Left)
      .SetAnchor(Align::Left)
      .SetPosition(kPlaces.edit);
}

void BasicInformationCell::OnEnable() { RefreshTitle(); }

// Without a title ladder, or before its first title is finished, the caption falls back to the key
// achievement_pop_title.
void BasicInformationCell::RefreshTitle() {
  const AchievementInfo* ladder = AchievementManager::Instance().GetAchievementInfo(AchievementType::Title);
  const AchievementData* title = ladder ? ladder->CurrentFinished : nullptr;
  Node* face = Find("achievement");
  if (!face) return;
  face->Find<Image>("icon")->SetPicture(title ? title->Config.icon : "");
  kit::SetCaption(*face->Find<Label>("title"), kit::Key(title ? title->Config.name : "achievement_pop_title"));
}

void FaceBookCell::Build() {
  Shape& card = kit::Plate(*this, "card", kit::Paper(40), {kCardWidth, 120});
  SetSizeDelta({kCardWidth, 120});
  kit::Button(card, "facebook", kit::Blue, kit::Key("home_settings_fb_login"),
              [] {
                SoundManager::PlayButtonClick();
                UI().ShowPanel<FaceBookConnectUI>(std::vector<std::string>{"user_facebook"});
              },
              {520, 90})
      .SetSound("");
}
