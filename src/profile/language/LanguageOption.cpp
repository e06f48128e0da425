/*
 * Draws one language as a tappable plate with a flag, a name and a download bar that grows across
 * it. The owner gives it a language with SetLanguage, moves the mark with SetSelected and calls
 * ShowDownload repeatedly while it is on show. The name is kept beside the label, because the
 * label's text is replaced by name and percentage during a download.
 */
#include "profile/language/LanguageOption.h"

#include "engine/Assets.h"
#include "profile/language/MultiLanguageManager.h"
#include "resources/download/DownLoadCrossDataAsset.h"

namespace {

constexpr Color kSelectColor = Color::Hex(0x00aae1), kUnselectedTextColor = Color::Hex(0x7c726a);
constexpr kit::Tone kUnselected{kWhite, kWhite, kit::kSand.Shaded(-0.12f)};
constexpr float kRadius = 28, kLip = 6, kFlagSize = 64, kMargin = 20;

}  // namespace

std::string LanguageOption::FlagOf(const std::string& code) {
  // The picture is looked up with its extension, but the address is returned without it.
  const std::string address = "Kit/language_" + code;
  return Assets::Find(address, ".png") ? address : "Launch/globe";
}

LanguageOption::LanguageOption(Vec2 size, Action onClick) : Tappable(size, std::move(onClick)) {
  // The plate starts without a style; the SetSelected call at the end of the constructor supplies
  // it, along with the label's colour.
  plate_ = &kit::Backing(Face(), {});
  downloadMark_ = &kit::Plate(Face(), "download", kit::Flat({kit::Green.top, kit::Green.bottom}, kRadius), {});
  downloadMark_->SetPivot(Align::Left).At(Align::Left, 0, kLip / 2).SetActive(false);
  flag_ = &kit::Icon(Face(), "flag", "", kFlagSize);
  flag_->At(Align::Left, kMargin + kFlagSize / 2, kLip / 2);
  label_ = &kit::Text(Face(), "label", "", kit::Ink(size.y * 0.37f));
  // The left margin clears the flag, 64 + 1.5 * 20 = 94, and the bottom one leaves out the plate's
  // lip.
  label_->Stretch({.left = kFlagSize + 1.5f * kMargin, .right = kMargin, .bottom = kLip});
  SetSelected(false);
}

void LanguageOption::SetLanguage(std::string code) {
  languageCode_ = std::move(code);
  languageDescription_ = MultiLanguageManager::GetLanguageDescriptionByLanguageType(languageCode_);
  flag_->SetPicture(FlagOf(languageCode_));
  label_->SetText(languageDescription_);
}

void LanguageOption::SetSelected(bool selected) {
  // The exchange stores the new state and yields the old one, so the flag punches when the option
  // goes from unselected to selected, and not when a selected option is marked again.
  if (!std::exchange(selected_, selected) && selected) Tween::Punch(*flag_, 0.3f, 0.3s);
  plate_->Style() = kit::Raised(selected ? kit::ToneOf(kSelectColor) : kUnselected, kRadius, kLip);
  label_->EditStyle().fill = selected ? kWhite : kUnselectedTextColor;
}

void LanguageOption::ShowDownload(const DownLoadCrossDataAsset& download) {
  const bool running = download.IsDownloading() && download.LanguageCode() == languageCode_;
  // An idle option leaves at once. When its download ends, the bar is still active, which lets one
  // more pass through to hide the bar and put the plain name back.
  if (!running && !downloadMark_->IsActive()) return;
  const float progress = download.GetDownloadProgress();
  // The bar starts at two radii, wide enough for its rounded ends. On an option 268 wide it goes
  // from 56 at the start through 162 at half to 268.
  downloadMark_->Sized(Lerp(2 * kRadius, Size().x, progress), Size().y - kLip).SetActive(running);
  // The percentage is cut, not rounded, so 0.999 reads 99% and 100% waits for the full progress.
  label_->SetText(running ? fmt::format("{}  {}%", languageDescription_, static_cast<int>(progress * 100))
                          : languageDescription_);
}
