#pragma once

#include "ui/kit/Buttons.h"

namespace kit {

/// The way into a feature from the side of the home page: a picture on a disc, a line under it, and a count.
class Entry : public Tappable {
 public:
  Entry(std::string_view icon, Action onClick);

  /// A name, or the time left.
  void SetCaption(const Caption& caption) { kit::SetCaption(*label_, caption); }
  /// Hidden at 0.
  void SetCount(int count);
  Image& GetIcon() const { return *icon_; }

 protected:
  void UpdateLayout() override;

 private:
  Node* tag_;
  Image* icon_;
  Label* label_;
  Badge* badge_;
};

/// A dark pill with a clock, for the time that an offer has left. Answers its label; the pill is that one's parent.
Label& TimeTag(Node& parent, std::string name);

}  // namespace kit
