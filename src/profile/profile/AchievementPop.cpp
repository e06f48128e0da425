/*
 * Shows the player's inspiration count, the title it has earned, and a row for each title step.
 * Build makes the nodes empty, and OnOpen fills them from the managers at each opening, so a
 * reopened pop-up shows current values. The title ladder is read through Titles(), and without one
 * the texts and rows stay as they were. Each row keeps a pointer to its step and draws its own
 * piece of a vertical track, whose shape depends on the step's place in the ladder.
 */
#include "profile/profile/AchievementPop.h"

#include "core/SceneTools.h"
#include "economy/bag/BagManager.h"
#include "profile/profile/AchievementManager.h"
#include "resources/GameDynamicRes.h"
#include "services/analytics/Logger.h"
#include "ui/kit/Kit.h"
#include "ui/widgets/Controls.h"

REGISTER_PANEL(AchievementPop, PanelLayer::Pop, PanelEffect::TiledBlack);

namespace {

/// Where its parts stand, from their anchors.
constexpr struct { Vec2 icon{140, 0}; } kPlaces;

// kTrackX is the centre line of the track from the row's left edge, and the dot sits on the same
// line. The text width below comes to 560 - 200 - 24 = 336.
constexpr float kRowWidth = 560, kRowHeight = 120, kTrackX = 46, kTrackWidth = 14;
// A title's name and range take the row from beside its icon to just inside its plate's right end.
constexpr float kTextX = 200, kTextWidth = kRowWidth - kTextX - 24;

// Can be null, so callers test the result before they read the steps.
const AchievementInfo* Titles() { return AchievementManager::Instance().GetAchievementInfo(AchievementType::Title); }

/// A piece of the track: the top one starts at the row's middle, the bottom one ends there.
Node& TrackPieces(Node& parent, std::string name, Color color) {
  Node& group = parent.Add(std::move(name)).Stretch();
  // All pieces are pinned to the row's left edge and stretch with its height. Horizontally they
  // run from 46 - 7 = 39 to 46 + 7 = 53, and the top and bottom insets decide which part of the
  // 120 high row they cover: an inset of 60 leaves half.
  const auto piece = [&](const char* pieceName, float top, float bottom) {
    kit::Plate(group, pieceName, kit::Flat(color, kTrackWidth / 2), {kTrackWidth, 0})
        .SetAnchors({0, 0}, {0, 1})
        .SetInsets({kTrackX - kTrackWidth / 2, -(kTrackX + kTrackWidth / 2), top, bottom});
  };
  piece("top", kRowHeight / 2, 0);
  piece("mid", 0, 0);
  piece("bot", 0, kRowHeight / 2);
  return group;
}

// Leaves a node alone when it is already in the wanted state, so refreshing an unchanged row
// switches nothing.
void SetActiveIfChanged(Node& node, bool active) {
  if (node.IsActive() != active) node.SetActive(active);
}

}  // namespace

// One step

void AchievementItem::Build() {
  SetSizeDelta({kRowWidth, kRowHeight});
  mOpenBg = &kit::Plate(*this, "open_bg", kit::Flat(kit::Gold.top.WithAlpha(0.25f), 30), {kRowWidth - 90, 100});
  // The plate is 470 wide, and its offset of half that, 235, brings its right end level with the
  // row's.
  mOpenBg->At(Align::Right, -(kRowWidth - 90) / 2, 0);
  mLock = &TrackPieces(*this, "lock", kit::kFadedInk.WithAlpha(0.4f));
  mOpen = &TrackPieces(*this, "open", kit::Gold.bottom);
  // The open background has the same three pieces as the track, for its own ends.
  for (const char* piece : {"top", "mid", "bot"}) mOpenBg->Add(piece);
  kit::Plate(*this, "dot", kit::Raised(kit::Gold, 16, 3), {32, 32}).At(Align::Left, kTrackX, 0);
  mIcon = &kit::Icon(*this, "icon", "", 84);
  mIcon->SetAnchor(Align::Left).SetPosition(kPlaces.icon);
  mName = &kit::Text(*this, "name", "", kit::Ink(38), kTextWidth);
  mName->SetPivot(Align::Left).At(Align::Left, kTextX, 16);
  mName->EditStyle().align = Align::Left;
  mNum = &kit::Text(*this, "num", "", kit::Ink(28), kTextWidth);
  mNum->SetPivot(Align::Left).At(Align::Left, kTextX, -28);
  mNum->EditStyle().align = Align::Left;
}

// Only the address of the step is kept, so the step must outlive its use by this row. Calling this
// again with the same step refreshes the row.
void AchievementItem::SetAchievement(const AchievementData& step) {
  mData = &step;
  UpdateInfo();
  UpdateState();
}

void AchievementItem::UpdateInfo() {
  if (!mData) return;
  SetSprite();
  const DataAchievement& row = mData->Config;
  // A text colour that cannot be parsed becomes white, and the alpha is forced to 1 whatever the
  // table says.
  const Color color = Tools::ParseHtmlColor(row.text_color).value_or(kWhite).WithAlpha(1);
  Fill fill(color);
  // A gradient needs at least two entries, and only the first two are used. One that cannot be
  // parsed falls back to the flat colour.
  if (row.text_gradient.size() > 1) {
    fill = Fill(Tools::ParseHtmlColor(row.text_gradient[0]).value_or(color),
                Tools::ParseHtmlColor(row.text_gradient[1]).value_or(color));
  }
  for (Label* label : {mName, mNum}) {
    label->EditStyle().fill = fill;
    label->EditStyle().shadowColor = kit::kInk.WithAlpha(0.55f);
  }
  kit::SetCaption(*mName, kit::Key(row.name));
  mNum->SetText(AchievementManager::Instance().GetAchievementDurationString(mData));
}

void AchievementItem::UpdateState() {
  const AchievementInfo* ladder = Titles();
  if (!mData || !ladder) return;
  const bool reached = mData->Reached();
  // The index picks the piece. In a ladder of five, step 0 shows "top", steps 1 to 3 show "mid"
  // and step 4 shows "bot". In a ladder of one, index and last are both 0, so "top" and "bot" show
  // together and fill the row's height.
  const int index = ladder->GetIndex(*mData), last = static_cast<int>(ladder->Achievements.size()) - 1;
  SetActiveIfChanged(*mOpen, reached);
  SetActiveIfChanged(*mOpenBg, reached);
  SetActiveIfChanged(*mLock, !reached);
  // Only the visible groups need their pieces set, because a hidden group is set here in the same
  // call that shows it. Each group must own children with these three names, since the result of
  // Find is dereferenced.
  for (Node* group : reached ? std::vector{mOpen, mOpenBg} : std::vector{mLock}) {
    SetActiveIfChanged(*group->Find("top"), index == 0);
    SetActiveIfChanged(*group->Find("bot"), index == last);
    SetActiveIfChanged(*group->Find("mid"), index != 0 && index != last);
  }
  mIcon->SetColor(reached ? kWhite : kWhite.WithAlpha(0.45f));
}

// Reads mData without a test, so it may run only after UpdateInfo has checked it.
void AchievementItem::SetSprite() { mIcon->SetPicture(mData->Config.icon); }

// The pop-up

void AchievementPop::Build() {
  auto& body = kit::Dialog(*this, kit::Key("achievement_pop_title"), {.width = 660});
  Node& header = kit::Row(body, 16);
  mIcon = &kit::Icon(header, "icon", "", 96);
  Node& counts = kit::Column(header, 4);
  kit::Text(counts, "inspiration_label", kit::Key("achievement_inspiration"), kit::Muted(28), 360);
  mInspiration = &kit::Text(counts, "inspiration", "", kit::Ink(52), 360);
  mTitle = &kit::Text(body, "title_name", "", kit::Headline(46), 560);
  mDes = &kit::Paragraph(body, "", 30);
  list_ = &kit::ScrollList(body, "ladder", {kRowWidth + 20, 560}, 0);
}

void AchievementPop::OnOpen(const PanelData&) {
  InitInspiration();
  InitAchievement();
  ResetList();
  Analysis::Logger::Log("inspiration_info_show", {}, false, false, true);
}

void AchievementPop::InitInspiration() {
  // The path takes a number one below the icon style, so style 1 asks for picture 0.
  mIcon->SetPicture(GameDynamicRes::GetGameWinImagePathBig(IconStyleManager::Instance().GetIconStyle() - 1));
  mInspiration->SetText(std::to_string(BagManager::Instance().GetItemNum(ItemId::Inspiration)));
}

void AchievementPop::InitAchievement() {
  const AchievementInfo* ladder = Titles();
  if (!ladder) return;
  const AchievementData* title = ladder->CurrentFinished;
  // While no title is finished, the heading repeats the dialog's own title and the description
  // says there is none.
  kit::SetCaption(*mTitle, kit::Key(title ? title->Config.name : "achievement_pop_title"));
  kit::SetCaption(*mDes, kit::Key(title ? title->Config.description : "achievement_none"));
}

void AchievementPop::ResetList() {
  const AchievementInfo* ladder = Titles();
  if (!ladder) return;
  for (size_t i = 0; i < ladder->Achievements.size(); ++i) {
    // Rows are kept between openings and refilled. A row is added only when i reaches the end of
    // items_: eight steps make eight rows at the first opening and none at the second.
    if (i == items_.size()) items_.push_back(&list_->Content().Add<AchievementItem>("step"));
    items_[i]->SetAchievement(*ladder->Achievements[i]);
  }
}
