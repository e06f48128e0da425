/*
 * Lists the languages from GameSettingManager's code list as options and keeps the mark on the
 * selected one. A tap is dropped while the download runs; otherwise it moves the mark and then
 * calls the owner back, while SetDefaultlanguageCode moves the mark without that call. The two
 * subclasses lay the options out, as a grid or as a list under a head row. The download belongs to
 * the owner, and its state is passed on to the options once a frame.
 */
#include "profile/language/LanguageChoices.h"

#include "config/GameSettingManager.h"
#include "core/Logging.h"
#include "resources/download/DownLoadCrossDataAsset.h"
#include "ui/kit/Kit.h"
#include "ui/loading/LoadingEvent.h"

namespace {

constexpr Vec2 kGridCellSize{268, 96}, kListRowSize{480, 92}, kListSize{560, 752};
constexpr float kGridSpacing = 16, kListSpacing = 13;
/// Beyond this many rows the grid scrolls, and the next row peeks out below to say so.
constexpr int kGridRowsShown = 7;
// The fade doubles as the padding above and below the grid, so the first and last rows can scroll
// clear of the faded edges.
constexpr float kGridPeek = 0.4f, kGridFade = 14;
constexpr Seconds kCellDelayTime = 0.05s, kDisableDragTime = 1s;

}  // namespace

// Appends to options_, so it is meant to run once per Build. The tap handler holds its own copy of
// the code, since the loop's reference ends with the loop.
void LanguageChoices::AddOptions(Node& parent, Vec2 size) {
  for (const std::string& code : GameSettingManager::Instance().GetAllLanguageCodeList()) {
    auto& option = parent.Add<LanguageOption>(code, size, [this, code] { ChoiceListItemClickCallBack(code); });
    option.SetLanguage(code);
    options_.push_back(&option);
  }
}

void LanguageChoices::SetDefaultlanguageCode(const std::string& code) {
  // A code without an option is logged, and the call still goes on: the old mark is cleared and
  // OnSelected runs with that code.
  if (std::ranges::count(options_, code, &LanguageOption::LanguageCode) == 0) Logging::Error("没有选择语言");
  for (LanguageOption* option : options_) option->SetSelected(option->LanguageCode() == code);
  OnSelected(code);
}

void LanguageChoices::ChoiceListItemClickCallBack(const std::string& code) {
  if (IsLocked()) return;
  SetDefaultlanguageCode(code);
  selectLanguageCallback_(code);
}

bool LanguageChoices::IsLocked() const { return download_.IsDownloading(); }

void LanguageChoices::Update() {
  // Options that are not being downloaded are told too, because the one whose download has just
  // ended must take down its own bar.
  for (LanguageOption* option : options_) option->ShowDownload(download_);
}

void LanguageGridAdapter::Build() {
  constexpr StackLayout kGrid{.axis = Axis::Horizontal, .spacing = kGridSpacing, .perLine = 2, .fitHeight = true};
  // Two languages share a row and an odd last one takes a row of its own: 13 codes give 14 / 2 = 7
  // rows, which still fit, and 15 codes give 8, which scroll.
  const auto rows = static_cast<int>(GameSettingManager::Instance().GetAllLanguageCodeList().size() + 1) / 2;
  if (rows <= kGridRowsShown) {
    AddComponent<Stack>(StackLayout{kGrid}).Layout().fitWidth = true;
    AddOptions(*this, kGridCellSize);
    return;
  }
  // The height is 7.4 rows at a pitch of 96 + 16 = 112, about 829, and the width is 2 * 268 + 16 =
  // 552.
  const Vec2 size{2 * kGridCellSize.x + kGridSpacing, (kGridRowsShown + kGridPeek) * RowPitch()};
  SetSize(size);
  list_ = &Add<ScrollView>("scroll");
  list_->SetSize(size).SetClip(true, {0, kGridFade});
  StackLayout layout = kGrid;
  layout.padding = {.top = kGridFade, .bottom = kGridFade};
  list_->Content().AddComponent<Stack>(layout);
  AddOptions(list_->Content(), kGridCellSize);
}

float LanguageGridAdapter::RowPitch() { return kGridCellSize.y + kGridSpacing; }

void LanguageGridAdapter::BringIntoView(const std::string& code) {
  // Without a ScrollView the whole grid is on show and there is nothing to scroll.
  if (!list_) return;
  const auto& codes = GameSettingManager::Instance().GetAllLanguageCodeList();
  const auto row = static_cast<float>((std::ranges::find(codes, code) - codes.begin()) / 2);
  // The row's middle less half the visible height. Row 10 gives 14 + (10.5 - 3.7) * 112 = 775.6;
  // row 0 gives about -344, a distance before the start of the list.
  const float middle = kGridFade + (row + 0.5f - (kGridRowsShown + kGridPeek) / 2) * RowPitch();
  // A frame later, when the grid has been laid out and the list knows how far it can go.
  Timer::NextFrame(WhileEnabled(), [this, middle] { list_->SetDistance(middle); });
}

void LanguageChoiceListAdapter::Build() {
  SetSize(kListSize + Vec2{0, 2 * kListSpacing});
  kit::Backing(*this, kit::SmokedGlass(48));
  list_ = &kit::ScrollList(*this, "list", kListSize, kListSpacing);
  // The head is added before the options so that it is the first row. Its caption stays empty
  // until OnSelected fills it in.
  head_ = &kit::Button(
      list_->Content(), "all", kit::Purple, "", [this] { CloseUI(); }, kListRowSize);
  head_->SetIcon("Kit/back");
  AddOptions(list_->Content(), kListRowSize);
}

void LanguageChoiceListAdapter::OnEnable() {
  // Dragging is held off for the first second, while the rows slide in one after another. The
  // delay grows by 0.05 s a row, so the row at index 10 has one of 0.5 s.
  list_->SetScrollable(false);
  Timer::After(WhileEnabled(), kDisableDragTime, [this] { list_->SetScrollable(true); });
  for (Node* row : list_->Content().Children()) {
    Tween::Sequence(WhileEnabled()).Append(kit::SlideIn(*row, {0, -60}, kCellDelayTime * row->SiblingIndex()));
  }
}

void LanguageChoiceListAdapter::OnSelected(const std::string& code) {
  // The code is passed along because the selected language need not be the one in force yet.
  head_->SetCaption(ConfigTranslate::GetConfigTranslateById("text_all_languages", {}, code));
}

void LanguageChoiceListAdapter::CloseUI() {
  // The list stays open during a download, so the option that shows the progress stays in view.
  if (IsLocked()) return;
  SetActive(false);
  EventCenter::Send(LoadingEvent::LanguageOSAListClose);
}
