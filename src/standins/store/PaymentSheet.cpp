#include "standins/store/PaymentSheet.h"

#include "config/tables/ShopTables.h"
#include "engine/scene/Input.h"
#include "ui/kit/Kit.h"

namespace {

constexpr float kWidth = 750, kRadius = 44;
/// The sheet reaches below the screen, which hides its lower corners.
constexpr float kOverhang = 80;
constexpr Vec2 kOffScreen{0, -560};
/// Above a banner.
constexpr int kSortingOrder = 50;

}  // namespace

void PaymentSheet::Build() {
  Stretch().SetSorting(kOverlaySortingLayer, kSortingOrder).SetHitTarget(true);
  veil_ = &kit::Backing(*this, kit::Flat(kit::kNight.WithAlpha(0.4f), 0));
  sheet_ = &kit::Plate(*this, "sheet", kit::Paper(kRadius), {kWidth, 0})
                .SetPivot(Align::Bottom)
                .At(Align::Bottom, 0, -kOverhang);
  sheet_->AddComponent<Stack>(StackLayout{.spacing = 26, .padding = {44, 44, 36, 44 + kOverhang}, .fitHeight = true});
  kit::Text(*sheet_, "store", kit::Key("test_store_title"), kit::Muted(30), 600);

  const DataShop& row = *DataShop::Get(product_.id);
  Shape& line = kit::ListRow(*sheet_, "product", 136);
  line.Style().fill = kit::Slate.top.Shaded(0.7f);
  kit::Icon(line, "picture", row.coin_icon, 104).At(Align::Left, 76, 0);
  Label& name = kit::Text(line, "name", kit::Key(row.title), kit::Ink(36), 310);
  name.SetPivot(Align::Left).At(Align::Left, 148, 0);
  name.EditStyle().align = Align::Left;
  kit::Text(line, "price", product_.priceString, kit::Ink(38), 160).At(Align::Right, -104, 0);

  kit::Paragraph(*sheet_, kit::Key("test_store_no_charge"), 30);
  Node& buttons = kit::Row(*sheet_);
  kit::Button(buttons, "store_cancel", kit::Slate, kit::Key("test_store_cancel"), [this] { Answer(false); },
              {300, 100});
  kit::Button(buttons, "store_pay", kit::Blue, kit::Key("test_store_pay"), [this] { Answer(true); }, {300, 100});

  Input::OnBackKey().Add(this, [this] { Answer(false); });
  kit::FadeIn(*veil_);
  kit::SlideIn(*sheet_, kOffScreen);
}

void PaymentSheet::Answer(bool paid) {
  if (IsAnswered()) return;
  Tween::Sequence(this).Append(kit::SlideOut(*sheet_, kOffScreen)).Join(kit::FadeOut(*veil_)).OnComplete([this] {
    Destroy();
  });
  std::exchange(onAnswer_, nullptr)(paid);
}
