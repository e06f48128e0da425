/*
 * Shows what a locked decoration item costs beside what the player owns, and offers a level to
 * play. `Build` makes the parts without an item; `OnOpen` keeps the arguments and fills the parts
 * from them. Either button closes the panel first and then runs its callback from the kept
 * arguments.
 */
#include "home/decoration/StoryItemLockUI.h"

#include "config/ItemId.h"
#include "economy/bag/BagManager.h"
#include "home/decoration/DecorationManager.h"
#include "resources/GameDynamicRes.h"
#include "save/DPlayData.h"
#include "ui/kit/Kit.h"
#include "ui/widgets/Controls.h"

REGISTER_PANEL(StoryItemLockUI, PanelLayer::Pop, PanelEffect::TiledBlack, /*PauseCoverPanel=*/true);
PANEL_BACK_KEY(StoryItemLockUI, Refused, refusal::kOwnButtons);

namespace {

constexpr float kIconSize = 80, kItemIconSize = 220, kCardWidth = 300, kCardHeight = 96;
constexpr float kDialogWidth = 600;
/// What the card counts against the item's cost: the crowns that the cost is paid in.
constexpr int kCountedItem = DecorationManager::SpendId;

}  // namespace

// The card

void StoryItemLockVisual::Build() {
  SetSize({kCardWidth, kCardHeight});
  kit::Backing(*this, kit::Flat({kit::kNight.WithAlpha(0.12f), kit::kNight.WithAlpha(0.12f)}, kCardHeight / 2));
  auto& row = kit::Row(*this, 14);
  iconImg_ = &kit::Icon(row, "icon", "", kIconSize);
  progressTextRTF_ = progressText_ = &kit::Text(row, "progress", "", kit::Ink(44));
}

void StoryItemLockVisual::Setup(StoryItem* item) {
  item_ = item;
  RefreshView();
}

void StoryItemLockVisual::RefreshView() {
  // The icon style is counted from 1 and the picture from 0, so style 1 asks for picture 0.
  iconImg_->SetPicture(GameDynamicRes::GetGameWinImagePath(IconStyleManager::Instance().GetIconStyle() - 1));
  // Without an item the cost reads 0.
  const int cost = item_ ? item_->GetUnlockCondition() : 0;
  const std::string text = fmt::format("{0}/{1}", BagManager::Instance().GetItemNum(kCountedItem), cost);
  progressText_->SetText(text);
  // A long count shrinks into a fixed box rather than pushing the card wider.
  progressTextSizeFitter_ = text.size() < kLongTextLength;
  // "120/300" has 7 characters and keeps its natural size; "1200/300" has 8 and goes into the
  // fixed box.
  progressTextRTF_->SetSize(progressTextSizeFitter_ ? Vec2{} : kLongTextSize);
}

// The pop-up

void StoryItemLockUI::Build() {
  auto& body = kit::Dialog(*this, "", {.width = kDialogWidth, .onClose = [this] { OnCloseBtn(); }});
  // The title and the close button belong to the dialog around `body`, so they are looked up by
  // name in its parent.
  title_ = body.Parent()->Find<Label>("title");
  closeBtn_ = body.Parent()->Find<kit::Tappable>("close");
  if (closeBtn_) closeBtn_->SetSound("button_click");
  icon_ = &kit::Icon(body, "icon", "", kItemIconSize);
  kit::Icon(*icon_, "lock", "Kit/lock", 72).At(Align::Bottom, 0, 0);
  lock_ = &body.Add<StoryItemLockVisual>("lock_card");
  kit::Paragraph(body, kit::Key("decoration_crown_tip"));
  playBtn_ = &kit::Button(
      body, "play", kit::Green, "", [this] { OnPlayButton(); }, kit::kLargeButtonSize);
  playBtn_->SetIcon("Kit/play");
  playText_ = &playBtn_->GetLabel();
}

void StoryItemLockUI::OnOpen(const PanelData& data) {
  const auto* array = data.If<Data>();
  const auto* args = array && !array->empty() ? array->front().If<StoryItemLockUIArgs>() : nullptr;
  if (!args) {
    // Closing waits for the end of the frame, so that `OnOpen` has returned by then.
    Timer::EndOfFrame(WhileOpen(), [this] { Close(); });
    return;
  }
  // Kept as a copy because the buttons need the callbacks after `OnOpen` has returned.
  args_ = *args;
  StoryItem* item = args_.item;
  if (title_) kit::SetCaption(*title_, item ? Tr(item->config.decoration_item_key) : "");
  icon_->SetPicture(item ? DecorationManager::GetItemIcon(item->Id()) : "");
  lock_->Setup(item);
  playBtn_->SetCaption(kit::Key("level", DPlayData::Instance().TopLevel()));
}

void StoryItemLockUI::OnCloseBtn() {
  Close();
  // The callback is moved out of `args_` before it runs, so a second tap finds it empty and does
  // nothing more.
  if (const Action onClose = std::exchange(args_.onClose, {})) onClose();
}

void StoryItemLockUI::OnPlayButton() {
  Close();
  if (const Action onToPlay = std::exchange(args_.onToPlay, {})) onToPlay();
}
