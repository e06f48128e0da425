#pragma once

#include "core/Prelude.h"
#include "engine/widgets/Label.h"

namespace ColorExtension {

/// "#RRGGBB", "#RRGGBBAA" or a colour's name; opaque black for anything else.
Color HtmlStringToColor(std::string_view html);
inline Color HtmlStringToColor(std::string_view html, float alpha) { return HtmlStringToColor(html).WithAlpha(alpha); }

}  // namespace ColorExtension

/// A label for texts with web-style tags: <a href=NAME>…</a> is a coloured link, which `OnLinkClick` reports when it is
/// tapped, and <quad name=ADDRESS size=40 width=1 /> is a picture.
class LinkImageText : public Label {
 public:
  explicit LinkImageText(TextStyle style = {}) : Label("", style) { SetHitTarget(true); }

  void SetRichText(std::string text);
  /// Six hexadecimal digits.
  void SetHrefColorHex(std::string hex);
  /// The text in the label's own tags. A picture whose size is no number is left out.
  std::string GetOutputText(std::string_view text) const;

 private:
  std::string richText_, linkColorHex_ = "0000FF";
};

/// As a child of a label: draws a line in its own colour under every link.
class UnderLine : public Node {
 public:
  /// The gap above the line, its thickness, and how far it runs on after the link.
  float underLineSpace = 1, underLineSize = 1, underLineAppendX = 1;

  /// In the label's frame.
  std::vector<Rect> Lines() const;

 protected:
  void Draw(Painter& painter, const Rect&) const override;
};

/// On a label: lays a row of underscores as wide as its text over it, when it starts.
class UnderLineText : public Component {
 protected:
  void Start() override;
};

/// A translated label whose text and shadow take HTML colours. A colour that does not parse changes nothing.
class TextWithShadow : public Label {
 public:
  using Label::Label;

  const std::string& TextKey() const { return textKey_; }
  void SetTextKey(std::string key);
  void SetTextColor(std::string_view html);
  void SetShadowColor(std::string_view html);

 private:
  std::string textKey_;
};

/// On a label: the video icon and a translated invitation to watch.
class TextWatchVideo : public Component {
 public:
  explicit TextWatchVideo(std::string keyWatchText) : keyWatchText_(std::move(keyWatchText)) {}

  void RefreshText();

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  std::string keyWatchText_;
};
