/*
 * Turns texts, keys and HTML colours into what labels show. The link label keeps its source text
 * and converts it again when the text or the link colour changes, while the underline node reads
 * the link boxes of its parent label each time it draws. The video caption is rebuilt on enabling
 * and on a language change.
 */
#include "ui/widgets/TextWidgets.h"

#include <regex>

#include "config/ConfigTranslate.h"
#include "core/EventCenter.h"
#include "core/Logging.h"
#include "core/SceneTools.h"
#include "profile/language/MultiLanguageManager.h"
#include "ui/kit/Parts.h"

Color ColorExtension::HtmlStringToColor(std::string_view html) { return Tools::ParseHtmlColor(html).value_or(kBlack); }

void LinkImageText::SetRichText(std::string text) {
  richText_ = std::move(text);
  SetText(GetOutputText(richText_));
}

void LinkImageText::SetHrefColorHex(std::string hex) {
  linkColorHex_ = std::move(hex);
  SetText(GetOutputText(richText_));
}

// Links are rewritten first, then pictures. "<quad name=a size=40 width=1 />" becomes "<sprite=a
// size=40>", while "size=40%" fails the second pattern and is erased by the third.
std::string LinkImageText::GetOutputText(std::string_view text) const {
  static const std::regex kHref(R"(<a href=([^>\s]+)>([\s\S]*?)</a>)");
  static const std::regex kImage(R"(<quad name=([^>]+?) size=(\d*\.?\d+) width=\d*\.?\d+%? />)");
  static const std::regex kOtherImage(R"(<quad name=[^>]+? size=\d*\.?\d+% width=\d*\.?\d+%? />)");
  std::string output(text);
  output = std::regex_replace(output, kHref, fmt::format("<link=$1><color=#{0}>$2</color></link>", linkColorHex_));
  return std::regex_replace(std::regex_replace(output, kImage, "<sprite=$1 size=$2>"), kOtherImage, "");
}

// Y grows upwards, so a link whose lower edge is at 20 gets, with the default gap and thickness, a
// line from 18 to 19. Without a parent label there are no lines.
std::vector<Rect> UnderLine::Lines() const {
  std::vector<Rect> lines;
  const auto* label = Parent()->Get<Label>();
  if (!label) return lines;
  for (const Rect& link : label->LinkBoxes()) {
    const float top = link.min.y - underLineSpace;
    lines.push_back({{link.min.x, top - underLineSize}, {link.max.x + underLineAppendX, top}});
  }
  return lines;
}

void UnderLine::Draw(Painter& painter, const Rect&) const {
  // The boxes are in the label's frame; taking off this node's position brings them into its own.
  for (const Rect& line : Lines()) painter.RoundRect(line.Moved(-LocalPosition()), 0, kWhite);
}

void UnderLineText::Start() {
  auto* label = GetNode().Get<Label>();
  if (!label) return;
  auto& line = label->Add<Label>("UnderLine", "_", label->Style());
  // A text 100 wide over an underscore 12 wide gives 8; a text narrower than half an underscore
  // still gets one.
  const int count = Text::RoundToInt(label->PreferredSize().x / line.PreferredSize().x);
  line.SetText(std::string(std::max(count, 1), '_')).Stretch();
}

void TextWithShadow::SetTextKey(std::string key) {
  // The exchange hands back the old key, so setting the same key again leaves the caption alone.
  if (std::exchange(textKey_, key) != key) kit::SetCaption(*this, kit::Key(std::move(key)));
}

void TextWithShadow::SetTextColor(std::string_view html) {
  if (const auto color = Tools::ParseHtmlColor(html)) EditStyle().fill = *color;
}

void TextWithShadow::SetShadowColor(std::string_view html) {
  if (const auto color = Tools::ParseHtmlColor(html)) EditStyle().shadowColor = *color;
}

void TextWatchVideo::Awake() {
  if (!GetNode().Get<Label>()) Logging::Error("{} is no label", GetNode().Path());
  if (keyWatchText_.empty()) Logging::Error("keyWatchText is null");
}

void TextWatchVideo::OnEnable() {
  // The listener lasts only while enabled, so the refresh below catches a language change made in
  // between.
  EventCenter::AddListener(MultiLanguageEvent::LanguageChange, WhileEnabled(), [this] { RefreshText(); });
  RefreshText();
}

void TextWatchVideo::RefreshText() {
  if (auto* label = GetNode().Get<Label>()) label->SetText("<sprite=Kit/video>  " + Tr(keyWatchText_));
}
