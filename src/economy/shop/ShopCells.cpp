/*
 * Draws the shop's product cells and turns a click on their button into a purchase or another
 * pop-up. Create reads the kind from a product's row and instantiates the template registered for
 * it, whose Build lays out the nodes with no product in them. OnCellShow then prices the button
 * and calls the kind's Fill, which may run again for another product and so must set again
 * whatever an earlier one changed. A click passes through OnBtnBuyClick to Buy, which two kinds
 * override. Line, banner and pack cells each share a base with its own layout.
 */
#include "economy/shop/ShopCells.h"

#include <algorithm>

#include "config/GameSettingManager.h"
#include "config/topics/QvConfigManager.h"
#include "economy/shop/IAPManager.h"
#include "economy/shop/ShopDataManager.h"
#include "economy/shop/ShopGridAdapter.h"
#include "economy/subscription/SubscriptionPop.h"
#include "engine/scene/Templates.h"
#include "level/hints/HintPurchaseManager.h"
#include "resources/GameDynamicRes.h"
#include "services/analytics/Logger.h"
#include "ui/kit/Kit.h"
#include "ui/kit/Purchase.h"

namespace {

/// Where its parts stand, from their anchors.
constexpr struct {
  Vec2 noviceBadge{-48, -28};
  Vec2 noviceCountdown{86, 24};
  Vec2 packTitle{28, 60};
  Vec2 packBadge{38, -30};
  Vec2 retainCountdown{-104, -2};
} kPlaces;

constexpr float kLineHeight = 116, kBannerHeight = 176, kPackHeight = 278;
// The button and the old price above it both use kButtonInset from the right edge, which keeps
// them on one vertical axis.
constexpr float kRadius = 28, kLip = 8, kButtonInset = 116;

TextStyle FromLeft(TextStyle style) {
  style.align = Align::Left;
  return style;
}

/// A text that starts `x` from its parent's left edge.
Label& LeftText(Node& parent, std::string name, const kit::Caption& caption, const TextStyle& style, float x, float y,
                float width) {
  Label& label = kit::Text(parent, std::move(name), caption, FromLeft(style), width);
  label.SetPivot(Align::Left).At(Align::Left, x, y);
  return label;
}

ShapeStyle Card(kit::Tone tone) {
  ShapeStyle style = kit::Raised(tone, kRadius, kLip);
  style.gloss = 0;
  style.shadowBlur = 10;
  return style;
}

/// A product's picture on a pool of light.
Image& LitIcon(Node& parent, float size, float x) {
  // The glow is added before the icon so that it lies behind it, and is 1.35 times as large: a
  // picture of 100 gets a glow of 135.
  kit::Icon(parent, "glow", "Kit/glow", size * 1.35f).At(Align::Left, x, 2).SetAlpha(0.75f);
  Image& icon = kit::Icon(parent, "icon", "", size);
  icon.At(Align::Left, x, 2);
  return icon;
}

// Cuts the number off the end of a contents string: "1_500" gives "500". For a text of digits
// alone the search finds nothing, npos + 1 wraps to 0 and the whole text comes back; a text that
// ends in another character gives an empty one.
std::string TrailingDigits(const std::string& text) { return text.substr(text.find_last_not_of("0123456789") + 1); }

// A discount of zero or less hides the badge; its text is set all the same.
void ShowDiscount(ShopDiscountTip& badge, const DataShop& row) {
  badge.SetActive(row.discount > 0);
  badge.SetDiscountInfo(std::to_string(row.discount));
}

/// A slim, pale cell: an amount of one currency.
class LineCell : public ShopCell {
 protected:
  static constexpr float kTextX = 156, kTextWidth = 220;

  // Has to come first in a line cell's Build: it makes the icon that Fill sets and the buy button
  // that OnCellShow prices.
  void BuildLine(Color color) {
    kit::Backing(*this, Card({color.Shaded(0.35f), color, color.Shaded(-0.14f)})).Style().shadowColor = kClear;
    icon_ = &kit::Icon(*this, "icon", "", 100);
    icon_->At(Align::Left, 76, kLip / 2);
    AddBuyButton().At(Align::Right, -kButtonInset, kLip / 2 - 1);
  }

  Image* icon_ = nullptr;
};

/// Coins, with the bonus under their number.
class ShopCellEasy : public LineCell {
  void Build() override {
    BuildLine(kit::kSand);
    count_ = &LeftText(*this, "count", "", kit::Ink(44), kTextX, 0, kTextWidth);
    TextStyle bonusStyle = kit::Ink(24);
    bonusStyle.fill = kit::Green.lip;
    bonus_ = &LeftText(*this, "bonus", "", bonusStyle, kTextX, -22, kTextWidth);
  }

  void Fill(const MShopItem&, const DataShop& row) override {
    icon_->SetPicture(row.coin_icon);
    // With a bonus under it the number moves up to 18; without one it sits at 4, half the lip,
    // which centres it on the card's face. Both cases set the place, since the cell may have shown
    // the other before.
    count_->SetText(TrailingDigits(row.contents)).At(kTextX, row.discount > 0 ? 18 : kLip / 2);
    kit::SetCaption(*bonus_, kit::Key("ui_shop_bonus", fmt::format("{}%", row.discount)));
    bonus_->SetActive(row.discount > 0);
  }

  Label *count_ = nullptr, *bonus_ = nullptr;
};

// Diamonds, with the discount on a badge beside the button instead of a line under the number.
class ShopCellDiamond : public LineCell {
  void Build() override {
    BuildLine(kit::Blue.top.Shaded(0.62f));
    count_ = &LeftText(*this, "count", "", kit::Ink(44), kTextX, kLip / 2, 130);
    badge_ = &Add<ShopDiscountTip>("discount", ShopDiscountTip::Kind::More, 88.0f);
    badge_->At(Align::Right, -272, kLip / 2);
  }

  void Fill(const MShopItem&, const DataShop& row) override {
    icon_->SetPicture(row.coin_icon);
    count_->SetText(kit::Times(TrailingDigits(row.contents)));
    ShowDiscount(*badge_, row);
  }

  // The click is logged once the purchase has been started, whatever becomes of it.
  void Buy(const MShopItem& item) override {
    ShopCell::Buy(item);
    Analysis::Logger::Log("shop_diamond_pack_click", {{"productID", item.ProductID()}});
  }

  Label* count_ = nullptr;
  ShopDiscountTip* badge_ = nullptr;
};

/// A coloured cell with a picture, a title and a line or two under it.
class BannerCell : public ShopCell {
 protected:
  static constexpr float kTextX = 168, kTextWidth = 216;
  /// One line: a long title shrinks on it rather than push the lines under it against the cell's top.
  static constexpr float kTitleHeight = 52;

  // Makes the icon, the title and the button, so a banner's Build calls it before it touches any
  // of them.
  void BuildBanner(kit::Tone tone, const TextStyle& titleStyle) {
    kit::Backing(*this, Card(tone));
    icon_ = &LitIcon(*this, 128, 86);
    title_ = &LeftText(*this, "name", "", titleStyle, kTextX, 48, 330);
    title_->Sized(330, kTitleHeight);
    AddBuyButton().At(Align::Right, -kButtonInset, -22);
  }

  void AddPitch(const kit::Caption& caption) {
    TextStyle style = kit::Light(24);
    style.wrap = true;
    style.weight = FontWeight::Bold;
    LeftText(*this, "pitch", caption, style, kTextX, -22, kTextWidth).Sized(kTextWidth, 88);
  }

  void Fill(const MShopItem&, const DataShop& row) override {
    icon_->SetPicture(row.coin_icon);
    kit::SetCaption(*title_, kit::Key(row.title));
  }

  Image* icon_ = nullptr;
  Label* title_ = nullptr;
};

class ShopCellAd : public BannerCell {
  void Build() override {
    BuildBanner(kit::Coral, kit::Light(38));
    title_->Sized(kTitleWidth, kTitleHeight);
    AddPitch(kit::Key("shop_remove_ads_text"));
    oldPrice_ = &Add<OldPrice>("old_price", kit::Light(32));
    oldPrice_->At(Align::Right, -kButtonInset, 46);
  }

  void Fill(const MShopItem& item, const DataShop& row) override {
    BannerCell::Fill(item, row);
    oldPrice_->Show(item);
    // The title runs up to the old price, however long the price and narrow the cell, and shrinks before it.
    if (oldPrice_->IsActive()) {
      // The old price is centred kButtonInset from the right edge, so half its width reaches
      // towards the title. A price 120 wide keeps 116 + 60 + 24 = 200 free. It has to be shown
      // first, as its size depends on the product.
      const float room = kButtonInset + oldPrice_->Size().x / 2 + kTitleGap;
      // Anchored to both sides at mid-height, the title follows the cell's width. The vertical
      // insets come to -74 and 22, which puts it between 22 and 74 above the middle: the same 52
      // high band, centred on 48, as in the other branch.
      title_->SetAnchors({0, 0.5f}, {1, 0.5f})
          .SetInsets({.left = kTextX,
                      .right = room,
                      .top = -kTitleY - kTitleHeight / 2,
                      .bottom = kTitleY - kTitleHeight / 2});
    } else {
      // Goes back to a fixed anchor and size, because a product shown here earlier may have
      // stretched the title.
      title_->At(Align::Left, kTextX, kTitleY).Sized(kTitleWidth, kTitleHeight);
    }
  }

  static constexpr float kTitleY = 48, kTitleWidth = 260, kTitleGap = 24;
  OldPrice* oldPrice_ = nullptr;
};

/// Leads to the subscription's own pop-up instead of buying.
class ShopCellSubscription : public BannerCell {
  void Build() override {
    BuildBanner(kit::ToneOf(kit::Purple.lip.Shaded(-0.2f)), kit::Headline(40));
    AddPitch(kit::Key("shop_subscription_text", GameSettingManager::Instance().GetVipMoreThan()));
    kit::Twinkle(*icon_, {120, 120});
  }

  void Fill(const MShopItem& item, const DataShop& row) override {
    BannerCell::Fill(item, row);
    // Replaces the bare price that OnCellShow put on the button just before it called Fill.
    buyBtn_->BtnLayout(kit::Key("shop_view", item.LocalizedPriceString()));
  }

  // Does not call the base, so no purchase starts from this cell.
  void Buy(const MShopItem&) override {
    UI().ShowPanel<SubscriptionPop>();
    Analysis::Logger::Log("subscription_click", {{"source", "shop"}});
  }
};

/// A first purchase of coins at a special rate.
class ShopCellNovice : public BannerCell {
  /// What the title leaves at the cell's right for the badge above the price.
  static constexpr float kBadgeRoom = 272;

  void Build() override {
    BuildBanner(kit::Gold, kit::Brown(36));
    // Added after the banner's parts, the disc would cover the picture; index 1 moves it down to
    // just above the card, under the glow and the icon.
    kit::Plate(*this, "disc", kit::Flat(kit::kCream.WithAlpha(0.7f), kRadius - 8), {144, 144})
        .At(Align::Left, 84, kLip / 2)
        .SetSiblingIndex(1);
    kit::Icon(*this, "coin", "Kit/coin", 54).At(Align::Left, kTextX + 27, -20);
    rewardCount_ = &LeftText(*this, "count", "", kit::Ink(50), kTextX + 64, -20, kTextWidth - 64);
    badge_ = &Add<ShopDiscountTip>("discount", ShopDiscountTip::Kind::More, 92.0f);
    badge_->SetAnchor(Align::TopRight).SetPosition(kPlaces.noviceBadge).SetRotation(-10);
    countdown_ = &Add<OfferCountdown>("countdown", 36.0f);
    countdown_->SetAnchor(Align::BottomLeft).SetPosition(kPlaces.noviceCountdown);
  }

  // Its title runs on above the price up to the badge, whatever the cell's width, so that a long one keeps to one
  // line within the cell; and short of the badge's tag, which grows with its word ("ΕΠΙΠΛΕΟΝ").
  void UpdateLayout() override {
    constexpr float kGap = 8;
    // A cell 640 wide allows 640 - 272 = 368. The lower bound of 216 holds for very narrow cells,
    // though the tag below may still cut it further.
    float width = std::max(Size().x - kBadgeRoom, kTextWidth);
    if (const Node* tag = badge_->Find("tag"); tag && badge_->IsActive()) {
      const float scale = title_->LocalToWorld().Scale().x;
      // Both edges are in world units; dividing by the title's world scale brings the distance
      // back to the units that Sized takes. The result counts only when the scale and the room are
      // positive.
      const float room = (tag->WorldRect().min.x - title_->WorldRect().min.x) / scale - kGap;
      if (scale > 0 && room > 0) width = std::min(width, room);
    }
    // Differences of up to half a unit are left alone, so that rounding does not resize the title
    // on each layout pass.
    if (std::abs(title_->Size().x - width) > 0.5f) title_->Sized(width, kTitleHeight);
  }

  void Fill(const MShopItem& item, const DataShop& row) override {
    BannerCell::Fill(item, row);
    // When the offer runs out the whole cell hides itself; the next OnCellShow makes it active
    // again.
    countdown_->Run(item, [this] { SetActive(false); });
    ShowDiscount(*badge_, row);
    const auto contents = item.Contents();
    // Shows the amount of the first item alone, and nothing for a product without contents.
    rewardCount_->SetText(contents.empty() ? "" : contents.front().num);
  }

  Label* rewardCount_ = nullptr;
  ShopDiscountTip* badge_ = nullptr;
  OfferCountdown* countdown_ = nullptr;
};

/// A pack: its picture and contents on a tray, over its title and price.
class ShopCellMultiple : public ShopCell {
 protected:
  // The colours in which two products of the same layout may differ; FillPack applies them anew on
  // each fill.
  struct Look {
    kit::Tone tone;
    Color tray, titleColor, itemColor;
  };

  void Build() override {
    // The card and the tray start with placeholder styles, and FillPack gives them their colours.
    card_ = &kit::Backing(*this, {});
    tray_ = &kit::Plate(*this, "tray", kit::Flat(kWhite, kRadius - 8), {});
    // The insets run left, right, top, bottom. The 112 at the bottom is the strip for the title
    // and the button; in a cell 278 high it leaves the tray 154.
    tray_->Stretch({12, 12, 12, 112});
    icon_ = &LitIcon(*tray_, 146, 104);
    contents_ = &tray_->Add<PackContents>("items", 70.0f);
    contents_->Stretch({192, 10, 0, 0});
    title_ = &LeftText(*this, "name", "", kit::Light(38), 28, 0, 350);
    title_->SetAnchor(Align::BottomLeft).SetPosition(kPlaces.packTitle);
    AddBuyButton().At(Align::BottomRight, -kButtonInset, 60);
    badge_ = &Add<ShopDiscountTip>("discount", ShopDiscountTip::Kind::Off, 92.0f);
    badge_->SetAnchor(Align::TopLeft).SetPosition(kPlaces.packBadge);
  }

  // The badge's tag grows with its word and may reach past the star's left point ("KEDVEZMÉNY"): the badge then
  // stands as far in as it takes for the tag to end short of the list's edge, a margin outside the cell.
  void UpdateLayout() override {
    constexpr float kGap = 4;
    const Node* tag = badge_->Find("tag");
    const float scale = LocalToWorld().Scale().x;
    if (!tag || !badge_->IsActive() || scale <= 0) return;
    const float edge = WorldRect().min.x - (ShopGridAdapter::kSideMargin - kGap) * scale;
    // The shift is measured from where the badge stands now. At scale 1, with the badge at 38 and
    // its tag 10 past the edge, it moves to 48. Once a shorter word leaves space, the sum falls
    // and the badge slides back, but never further out than 38.
    const float x = std::max(kPlaces.packBadge.x, badge_->Position().x + (edge - tag->WorldRect().min.x) / scale);
    if (std::abs(badge_->Position().x - x) > 0.5f) badge_->SetPosition({x, kPlaces.packBadge.y});
  }

  void Fill(const MShopItem& item, const DataShop&) override {
    FillPack(item, {kit::Blue, kWhite.WithAlpha(0.72f), kWhite, kit::kInk});
  }

  void FillPack(const MShopItem& item, const Look& look) {
    const DataShop& row = item.GetConfShopItem();
    card_->Style() = Card(look.tone);
    tray_->Style().fill = look.tray;
    title_->EditStyle().fill = look.titleColor;
    // A light title gets a shadow in the colour of the card's lip, a dark one none. The green
    // channel decides: white has 1 and gets alpha 0.8, while the timed pack's brown, 0x48 or about
    // 0.28, gets 0.
    title_->EditStyle().shadowColor = look.tone.lip.WithAlpha(look.titleColor.g > 0.5f ? 0.8f : 0);
    kit::SetCaption(*title_, kit::Key(row.title));
    icon_->SetPicture(row.coin_icon);
    // A tag of "0" stands for no badge. Otherwise the part after the last underscore is shown, so
    // "off_20" reads 20.
    badge_->SetActive(row.tag != "0");
    badge_->SetDiscountInfo(Text::Split(row.tag, '_').back());
    contents_->Show(item.Contents(), look.itemColor);
  }

 private:
  Shape *card_ = nullptr, *tray_ = nullptr;
  Image* icon_ = nullptr;
  PackContents* contents_ = nullptr;
  Label* title_ = nullptr;
  ShopDiscountTip* badge_ = nullptr;
};

/// The two packs that are also offered by a pop-up.
class ShopCellRetain : public ShopCellMultiple {
  void Build() override {
    // The base must build first: the icon looked up on the next line is one of its nodes.
    ShopCellMultiple::Build();
    kit::Twinkle(*Find("icon"), {140, 130});
    countdown_ = &Add<OfferCountdown>("countdown", 40.0f);
    countdown_->SetAnchor(Align::TopRight).SetPosition(kPlaces.retainCountdown);
  }

  void Fill(const MShopItem& item, const DataShop&) override {
    constexpr Color kRetainText = Color::Hex(0xE5F7FF), kLimitTimeText = Color::Hex(0x704831);
    // The constant is mapped to the player's country before the comparison, because the listed
    // product may be a country's own variant. Any other product of this kind is treated as the
    // timed pack.
    if (item.ProductID() == QvConfigManager::Instance().GetRealShopIdByCountry(ShopDataManager::RetainPackId)) {
      // The cell may have shown the timed pack before, so its countdown has to be hidden here.
      countdown_->SetActive(false);
      FillPack(item, {kit::Purple, kit::Purple.lip.WithAlpha(0.62f), kRetainText, kRetainText});
    } else {
      countdown_->Run(item, [this] { SetActive(false); });
      FillPack(item, {kit::Gold, kit::kCream.WithAlpha(0.66f), kLimitTimeText, kLimitTimeText});
    }
  }

  OfferCountdown* countdown_ = nullptr;
};

}  // namespace

// Create looks a template up by the path made from its kind's prefab name, so the names registered
// here must match those that GetShopCellPrefabName gives.
REGISTER_TEMPLATE(ShopCellSubscription, GameDynamicRes::GetShopCellPath("SingleCellSubscription"));
REGISTER_TEMPLATE(ShopCellNovice, GameDynamicRes::GetShopCellPath("SingleCellNovice"));
REGISTER_TEMPLATE(ShopCellAd, GameDynamicRes::GetShopCellPath("SingleRemoveAd"));
REGISTER_TEMPLATE(ShopCellMultiple, GameDynamicRes::GetShopCellPath("SingleCommonCell"));
REGISTER_TEMPLATE(ShopCellEasy, GameDynamicRes::GetShopCellPath("SingleCommonCoin"));
REGISTER_TEMPLATE(ShopCellDiamond, GameDynamicRes::GetShopCellPath("SingleCommonDiamond"));
REGISTER_TEMPLATE(ShopCellRetain, GameDynamicRes::GetShopCellPath("SingleCellRetain"));

std::optional<ShopGridViewType> ShopCell::ViewTypeOf(const DataShop& row) {
  return ParseEnum<ShopGridViewType>(row.cell_view_type);
}

float ShopCell::HeightOf(ShopGridViewType type) {
  using enum ShopGridViewType;
  // Coins and diamonds take 116, the two pack kinds 278, and the remaining banners 176. A new kind
  // falls among the banners unless it is named here.
  if (type == SingleCommonCoin || type == SingleCommonDiamond) return kLineHeight;
  return type == SingleCommonPack || type == SingleCellRetain ? kPackHeight : kBannerHeight;
}

ShopCell* ShopCell::Create(const DataShop& row, Node& parent) {
  const auto type = ViewTypeOf(row);
  // A row of unknown kind yields no cell, so the caller has to check for null.
  if (!type) return nullptr;
  Node* cell =
      Templates::Instantiate(GameDynamicRes::GetShopCellPath(GameDynamicRes::GetShopCellPrefabName(*type)), parent);
  return cell->Sized(kWidth, HeightOf(*type)).Get<ShopCell>();
}

void ShopCell::OnCellShow(const MShopItem& item) {
  // Keeps a pointer, not a copy: the item must live for as long as the cell shows it, since a
  // later click reads it.
  item_ = &item;
  SetName(item.ProductID()).SetActive(true);
  buyBtn_->BtnLayout(item.LocalizedPriceString());
  // Fill comes last so that a kind can override what was set above, as the subscription does with
  // the button's text.
  Fill(item, item.GetConfShopItem());
}

// Each kind has to call this while it builds, because OnCellShow uses the button without checking
// it.
ShopCellBtn& ShopCell::AddBuyButton() {
  buyBtn_ = &Add<ShopCellBtn>("buy", [this] { OnBtnBuyClick(); });
  kit::MarkPurchase(*buyBtn_);
  return *buyBtn_;
}

void ShopCell::OnBtnBuyClick() {
  // A click before the first OnCellShow has no product to buy and is dropped.
  if (!item_) return;
  HintPurchaseManager::Instance().CheckShopCellAppendClickOnBuyBtnClicked(*this);
  Buy(*item_);
}

void ShopCell::Buy(const MShopItem& item) { IAPManager::Instance().Purchase(item.ProductID()); }
