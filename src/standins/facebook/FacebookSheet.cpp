/*
 * Fills the sign-in sheet with a title, an explanation, a row for the test account and two
 * buttons, which answer false for cancel and true for continue.
 */
#include "standins/facebook/FacebookSheet.h"

namespace {

/// Where its parts stand, from their anchors.
constexpr struct {
  Vec2 picture{76, 0};
  Vec2 name{148, 0};
} kPlaces;

}  // namespace
#include "ui/kit/Kit.h"

void FacebookSheet::BuildSheet(Node& sheet) {
  kit::Text(sheet, "facebook", kit::Key("test_facebook_title"), kit::Muted(30), 600);

  kit::Paragraph(sheet, kit::Key("test_facebook_text"), 30);
  Shape& account = kit::ListRow(sheet, "account", 136);
  account.Style().fill = kit::Slate.top.Shaded(0.7f);
  kit::Icon(account, "picture", "UIImage/head/head_01", 104).SetAnchor(Align::Left).SetPosition(kPlaces.picture);
  TextStyle literal = kit::Ink(36);
  // The account name is handed in from outside, so it is shown letter for letter and nothing in it
  // is read as a text tag.
  literal.tags = false;
  Label& name = kit::Text(account, "name", accountName_, literal, 420);
  name.SetPivot(Align::Left).SetAnchor(Align::Left).SetPosition(kPlaces.name);
  name.EditStyle().align = Align::Left;

  Node& buttons = kit::Row(sheet);
  kit::Button(buttons, "facebook_cancel", kit::Slate, kit::Key("test_facebook_cancel"), [this] { Answer(false); },
              {300, 100});
  kit::Button(buttons, "facebook_continue", kit::Blue, kit::Key("test_facebook_continue"), [this] { Answer(true); },
              {300, 100});
}
