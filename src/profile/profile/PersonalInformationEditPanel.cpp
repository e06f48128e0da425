/*
 * Lets the player pick a head from those in the bag and open the name dialog. Whenever the grid is
 * enabled, it gathers the head items, matches them to table rows, orders them and hands one row to
 * each cell. A tap only asks the profile manager for the change. The selected mark is not moved by
 * the tap itself: every enabled cell listens for the head change event and compares its own head
 * with the current one.
 */
#include "profile/profile/PersonalInformationEditPanel.h"

#include "config/ItemId.h"
#include "config/tables/ProfileTables.h"
#include "core/EventCenter.h"
#include "core/Logging.h"
#include "economy/bag/BagManager.h"
#include "profile/profile/ChangeUserNamePanel.h"
#include "profile/profile/PersonalInformationManager.h"
#include "profile/profile/ProfileWidgets.h"
#include "services/analytics/Logger.h"
#include "ui/kit/Kit.h"

REGISTER_PANEL(PersonalInformationEditPanel, PanelLayer::PopFunc, PanelEffect::None);

namespace {

/// Where its parts stand, from their anchors.
constexpr struct { Vec2 check{-22, 22}; } kPlaces;

constexpr float kCellSize = 140;
constexpr int kColumns = 4;

PersonalInformationManager& Profile() { return PersonalInformationManager::Instance(); }

}  // namespace

// A cell of the grid

void UserHeadSelectGridCell::Build() {
  SetSizeDelta({kCellSize, kCellSize});
  auto& button = Add<kit::Tappable>("head", Vec2{kCellSize, kCellSize}, [this] { OnBtnClicked(); });
  mSelected = &kit::Plate(button.Face(), "selected", kit::Flat(kit::Green.top.WithAlpha(0.45f), kCellSize / 2),
                          {kCellSize, kCellSize});
  mHead = &kit::Icon(button.Face(), "picture", "", kCellSize * 0.66f);
  mHeadFrame = &kit::Icon(button.Face(), "frame", "", kCellSize * 0.86f);
  // A child of the selected plate, so it shows and hides with it.
  kit::Icon(*mSelected, "check", "Kit/check", 40).SetAnchor(Align::BottomRight).SetPosition(kPlaces.check);
}

void UserHeadSelectGridCell::OnEnable() {
  EventCenter::AddListener(PersonalInformationEventKeys::EventOnUserHeadChange, WhileEnabled(),
                           [this] { UpdateSelected(); });
  // The listener lasts only while the cell is enabled, so a change made in between is caught up on
  // here.
  UpdateSelected();
}

void UserHeadSelectGridCell::SetHead(const DataHead& row) {
  // Points at the caller's row, which must outlive its use by the cell. It is set first because
  // the three updates below read it.
  headData = &row;
  SetName("head_" + std::to_string(row.id));
  UpdateHead();
  UpdateHeadFrame(false);
  UpdateSelected();
}

void UserHeadSelectGridCell::UpdateHead() {
  // Cells are refilled at every reset, often with the same head, so the picture is set only when
  // its path differs.
  if (!headData || curHeadPath == headData->icon) return;
  curHeadPath = headData->icon;
  mHead->SetPicture(curHeadPath);
}

void UserHeadSelectGridCell::UpdateHeadFrame(bool force) {
  // The frame drawn is the head's own default from the table. A head whose frame has no row gets
  // an empty path.
  const DataHead_Frame* frame = headData ? DataHead_Frame::Get(headData->default_frame_id) : nullptr;
  const std::string path = frame ? frame->icon : "";
  if (!force && path == curHeadFramePath) return;
  curHeadFramePath = path;
  mHeadFrame->SetPicture(path);
}

void UserHeadSelectGridCell::UpdateSelected() {
  // A cell without a head is never marked.
  const bool selected = headData && headData->id == Profile().GetUserHead();
  if (mSelected->IsActive() != selected) mSelected->SetActive(selected);
}

void UserHeadSelectGridCell::OnBtnClicked() {
  if (!headData) return;
  UserInformationError error;
  if (!Profile().RequestChangeUserHead(headData->id, error, true)) {
    Logging::Error("The head {0} cannot be shown: {1}", headData->id, UserInformationErrorText::GetErrorMessage(error));
  }
}

// The grid

void UserHeadSelectGridAdapter::Build() {
  list_ = &kit::ScrollList(*this, "heads", {kColumns * (kCellSize + 16), 0}, 0);
  list_->Stretch();
  grid_ = &kit::Grid(list_->Content(), kColumns, 16);
}

void UserHeadSelectGridAdapter::OnEnable() { ResetData(); }

int UserHeadSelectGridAdapter::HeadSortFunc(const DataHead& a, const DataHead& b) {
  const auto order = Profile().GetUserHeadOrder();
  const auto timeOf = [&](const DataHead& head) -> int64_t {
    const auto time = order.find(head.item_id);
    // A head with no recorded time counts as 0.
    return time == order.end() ? 0 : time->second;
  };
  return static_cast<int>(timeOf(a) - timeOf(b));
}

void UserHeadSelectGridAdapter::ResetData() {
  data_.clear();
  const auto order = Profile().GetUserHeadOrder();
  for (const OverdueItemInfo& entry : BagManager::Instance().GetItemInfosByType(EnumItemType::Head, true)) {
    // The bag knows heads by item id, which is a different column from the head id used for
    // selecting. An item without a row is logged and left out.
    const auto row = std::ranges::find(DataHead::GetList(), entry.Id, &DataHead::item_id);
    if (row == DataHead::GetList().end()) {
      Logging::Warn("The head item {0} has no row in the table of heads", entry.Id);
      continue;
    }
    // Only a warning: the head is still listed.
    if (!order.contains(entry.Id)) Logging::Warn("The head item {0} has no time of acquisition", entry.Id);
    // Several bag entries of the same item lead to the same row, which gets one cell.
    if (std::ranges::find(data_, *row) == data_.end()) data_.push_back(*row);
  }
  // The sort is stable, so heads that compare as equal keep the order of the bag.
  std::ranges::stable_sort(data_, [](const DataHead* a, const DataHead* b) { return HeadSortFunc(*a, *b) < 0; });
  // Runs to the larger of the two counts, so it both adds missing cells and hides spare ones. With
  // 8 cells and 5 heads, cells 0 to 4 are filled and 5 to 7 switched off; with 5 cells and 8
  // heads, three are added.
  for (size_t i = 0; i < std::max(data_.size(), cells_.size()); ++i) {
    if (i == cells_.size()) cells_.push_back(&grid_->Add<UserHeadSelectGridCell>("head"));
    // Switching a cell on may mark it by the head it had before; SetHead then corrects the mark.
    cells_[i]->SetActive(i < data_.size());
    if (i < data_.size()) cells_[i]->SetHead(*data_[i]);
  }
}

// The panel

void PersonalInformationEditPanel::Build() {
  auto& body = kit::Dialog(*this, kit::Key("user_edit_title"), {.width = 680, .onClose = [this] { OnCloseClicked(); }});
  Node& who = kit::Row(body, 24);
  // The panel passes neither the head nor the name to these two widgets, here or on opening.
  who.Add<UserHead>("head", 150.0f);
  Node& nameColumn = kit::Column(who, 12);
  nameColumn.Add<UserName>("name", 40.0f, 330.0f);
  kit::Button(nameColumn, "edit_name", kit::Blue, kit::Key("user_edit_name"), [this] { OnEditNameBtnClicked(); },
              {300, 84});
  kit::Text(body, "avatars", kit::Key("user_choose_avatar"), kit::Muted(30), 560);
  // The grid is 4 * 156 = 624 wide and 2 * 140 + 40 = 320 high, room for two full rows; the rest
  // is reached by scrolling.
  body.Add<UserHeadSelectGridAdapter>("grid").SetSizeDelta({kColumns * (kCellSize + 16), 2 * kCellSize + 40});
}

void PersonalInformationEditPanel::OnOpen(const PanelData&) {
  Analysis::Logger::Log("user_ui_open", {{"user_ui_type", "user_avatars"}}, false, false, true);
}

void PersonalInformationEditPanel::OnEditNameBtnClicked() { UI().ShowPanel<ChangeUserNamePanel>(); }
