/*
 * Shows what is about to be bought and asks for a yes or no: a row with the product's picture,
 * name and price, a note below it, and two buttons that answer false for cancel and true for pay.
 */
#include "standins/store/PaymentSheet.h"

#include "config/tables/ShopTables.h"

namespace {

/// Where its parts stand, from their anchors.
constexpr struct {
  Vec2 picture{76, 0};
  Vec2 name{148, 0};
  Vec2 price{-104, 0};
} kPlaces;

}  // namespace
#include "ui/kit/Kit.h"

void PaymentSheet::BuildSheet(Node& sheet) {
  kit::Text(sheet, "store", kit::Key("test_store_title"), kit::Muted(30), 600);

  // Dereferenced at once, so the product must have a row in the shop table.
  const DataShop& row = *DataShop::Get(product_.id);
  Shape& line = kit::ListRow(sheet, "product", 136);
  line.Style().fill = kit::Slate.top.Shaded(0.7f);
  kit::Icon(line, "picture", row.coin_icon, 104).SetAnchor(Align::Left).SetPosition(kPlaces.picture);
  Label& name = kit::Text(line, "name", kit::Key(row.title), kit::Ink(36), 310);
  name.SetPivot(Align::Left).SetAnchor(Align::Left).SetPosition(kPlaces.name);
  name.EditStyle().align = Align::Left;
  // The price text is the one the store reported, not worked out again from the row.
  kit::Text(line, "price", product_.priceString, kit::Ink(38), 160).SetAnchor(Align::Right).SetPosition(kPlaces.price);

  kit::Paragraph(sheet, kit::Key("test_store_no_charge"), 30);
  Node& buttons = kit::Row(sheet);
  kit::Button(buttons, "store_cancel", kit::Slate, kit::Key("test_store_cancel"), [this] { Answer(false); },
              {300, 100});
  kit::Button(buttons, "store_pay", kit::Blue, kit::Key("test_store_pay"), [this] { Answer(true); }, {300, 100});
}
