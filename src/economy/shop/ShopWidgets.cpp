/*
 * Draws the small parts that shop cells and the subscription dialogs are put together from: pack
 * contents, discount star, struck-out price, countdown and buy button. Constructors build the
 * fixed nodes, and a later call fills them from a product, so one widget can be filled again for
 * another. Sizes mostly derive from one given size or from the text, which is why text is set
 * before anything is measured.
 */
#include "economy/shop/ShopWidgets.h"

#include "config/tables/ItemTables.h"
#include "core/Tools.h"
#include "engine/widgets/Stack.h"
#include "ui/kit/Kit.h"

void item_normal::ShowItem(int itemId, const std::string& count, std::optional<Color> textColor) {
  const DataItem* item = DataItem::Get(itemId);
  if (!item) return HideItem();
  SetActive(true);
  Set(item->image, count);
  // Without a colour the label keeps the one it has, including one from an earlier call.
  if (textColor) GetLabel().EditStyle().fill = *textColor;
}

// Slots are added but never removed. Going from four items to two leaves four slots, hides the
// last two and sets `shown_` to 2, so the layout centres just the visible ones.
void PackContents::Show(const std::vector<MShopItem::Content>& contents, std::optional<Color> textColor) {
  while (slots_.size() < contents.size()) slots_.push_back(&Add<item_normal>("item", iconSize_));
  shown_ = contents.size();
  for (size_t i = 0; i < slots_.size(); ++i) {
    i < shown_ ? slots_[i]->ShowItem(contents[i].id, contents[i].num, textColor) : slots_[i]->HideItem();
  }
}

void PackContents::UpdateLayout() {
  const auto count = static_cast<float>(shown_);
  for (size_t i = 0; i < shown_; ++i) {
    // Slots share the width evenly but stand no further apart than 1.8 icons. With icons of 80 and
    // a width of 400, three items get a pitch of 133 and full scale; six get 67 and shrink to
    // about 0.69. An empty pack never enters the loop, so nothing is divided by zero.
    const float pitch = std::min(Size().x / count, iconSize_ * 1.8f);
    slots_[i]->At((static_cast<float>(i) - (count - 1) / 2) * pitch, 0);
    slots_[i]->SetScale(std::min(1.0f, pitch / (iconSize_ * 1.2f)));
  }
}

ShopDiscountTip::ShopDiscountTip(Kind kind, float size, kit::Tone tone) {
  constexpr int kSquares = 3;
  Sized(size, size).SetRotation(10);
  // Turned squares make the star's points; the first round is its rim.
  for (const auto& [color, side] : {std::pair{kWhite, size * 0.82f}, {tone.bottom, size * 0.74f}}) {
    for (int i = 0; i < kSquares; ++i) {
      // A square looks the same after a quarter turn, so turns of 0, 30 and 60 degrees spread
      // twelve points evenly. The larger white round is added first and shows only around the edge
      // of the coloured one.
      kit::Plate(*this, "point", kit::Flat(color, side * 0.12f), {side, side}).SetRotation(90.0f * i / kSquares);
    }
  }
  kit::Plate(*this, "disc", kit::Flat({tone.top, tone.bottom}, ShapeStyle::kRound), {size * 0.76f, size * 0.76f});
  textDiscount_ = &kit::Text(*this, "discount", "", kit::Light(size * 0.3f), size * 0.72f);
  textDiscount_->At(0, size * 0.1f);
  const char* word = kind == Kind::Off ? "shop_tag_off" : "shop_tag_more";
  // The word lies on a tag of its own length across the star's foot, so that a long one keeps a readable size.
  constexpr float kBorder = 2, kSides = 10, kClear = 1;
  // At the default size of 104 this asks for about 17.7; a smaller star stops at the label's
  // smallest size instead of shrinking on.
  const float wordSize = std::max(size * 0.17f, Label::kSmallestSize);
  // The marks over capitals reach above the word's line ("IN PIÙ", "KEDVEZMÉNY", "ÎN PLUS"): in every language they
  // keep clear of the rim, and the word stays in the middle of its tag.
  const float marks = std::max(0.0f, Font::kMarkHeight - Label::kBaseline) * wordSize + kBorder + kClear;
  Node& tag = Add("tag").At(0, -size * 0.22f);
  tag.AddComponent<Stack>(StackLayout{.axis = Axis::Horizontal,
                                      .padding = {.left = kSides, .right = kSides, .top = marks, .bottom = marks},
                                      .fitWidth = true,
                                      .fitHeight = true});
  kit::Backing(
      tag,
      {.fill = {tone.top, tone.bottom}, .radius = ShapeStyle::kRound, .borderWidth = kBorder, .borderColor = kWhite});
  kit::Text(tag, "word", kit::Key(word), kit::Light(wordSize));
}

void ShopDiscountTip::SetDiscountInfo(const std::string& discount) { textDiscount_->SetText(discount + "%"); }

OldPrice::OldPrice(const TextStyle& style)
    : label_(&kit::Text(*this, "price", "", style)),
      stroke_(&kit::Plate(*this, "stroke", kit::Flat(kit::Coral.lip, ShapeStyle::kRound), {}).SetRotation(7)) {}

void OldPrice::Show(const MShopItem& item) {
  SetActive(item.GetConfShopItem().originalPrice > 100);
  label_->SetText(item.OldPriceString());
  // Has to follow `SetText`, as the node takes the size of the new text and the stroke is made 12
  // wider than that.
  SetSize(label_->PreferredSize());
  stroke_->Sized(Size().x + 12, 2.5f);
}

OfferCountdown::OfferCountdown(float height) {
  Sized(height * 4.1f, height);
  kit::Backing(*this, kit::SmokedGlass(ShapeStyle::kRound));
  kit::Icon(*this, "clock", "Shop/clock", height * 0.72f).At(Align::Left, height * 0.56f, 0);
  label_ = &kit::Text(*this, "time", "", kit::Light(height * 0.58f), height * 2.8f);
  label_->At(height * 0.36f, 0);
}

void OfferCountdown::Run(const MShopItem& item, Action onExpired) {
  SetActive(item.IsTimeLimit());
  if (!item.IsTimeLimit()) return;
  endTime_ = Tools::GetCurrentTimeUnix() + item.GetResidueOpenTime();
  onExpired_ = std::move(onExpired);
  // Fills in the time at once instead of leaving the label as it was until the next update.
  Update();
}

void OfferCountdown::Update() {
  const int64_t left = endTime_ - Tools::GetCurrentTimeUnix();
  if (left < 0) {
    // The callback is taken out before it runs, so it fires once although `left` stays negative,
    // and it may call `Run` again without its new callback being cleared. Zero is still shown;
    // expiry comes at -1.
    if (const Action expired = std::exchange(onExpired_, nullptr)) expired();
  } else if (std::exchange(shownSeconds_, left) != left) {
    // Updates come far more often than the seconds change, so the text is set only for a new
    // value.
    label_->SetText(Tools::SecondsToTimeString(left));
  }
}

void ShopCellBtn::BtnLayout(const kit::Caption& caption) {
  SetCaption(caption);
  const int length = Text::Utf16Length(GetLabel().GetText());
  // The length is that of the finished text, so the caption must be set first. "$4.99" has 5 units
  // and gets 36, "US$12.99" has 8 and gets 27, and anything above 10 gets 21.
  GetLabel().EditStyle().size = length <= 7 ? 36 : length <= 10 ? 27 : 21;
}
