/*
 * Sells one type of hint in two ways: a few for coins, in the inner part, and a store pack below
 * it. The type comes with the data of `OnOpen`, which passes it to `Refresh` and then decides
 * whether a pack can be shown. A coin purchase runs from the buy button through
 * `HintPurchaseManager` to `OnPurchaseSuccess`, which closes the pop-up and leaves the count and
 * the button's animation until it is hidden. The pack's cell is made anew at each opening and
 * destroyed at each close.
 */
#include "economy/hintpurchase/PurchaseHintPop.h"

#include "config/GameSettingManager.h"
#include "config/tables/ItemTables.h"
#include "config/topics/QvConfigManager.h"
#include "economy/bag/BagManager.h"
#include "economy/shop/IAPManager.h"
#include "economy/shop/ShopCells.h"
#include "economy/shop/ShopDataManager.h"
#include "level/hints/ButtonHint.h"
#include "level/hints/HintLayer.h"
#include "level/hints/HintPurchaseManager.h"
#include "level/screen/BasePlayGround.h"
#include "puzzle/play/GameManager.h"
#include "ui/kit/Kit.h"
#include "ui/kit/Prize.h"

REGISTER_PANEL(PurchaseHintPop, PanelLayer::Pop, PanelEffect::TiledBlack);

namespace {

/// Where its parts stand, from their anchors.
constexpr struct { Vec2 cell{0, 0}; } kPlaces;

using enum HINT_BTN_TYPE;

constexpr float kWidth = 670, kShopCellScale = 0.91f;

struct HintTexts {
  kit::Caption title, description;
};

// Types without a case of their own, `NONE` among them, get the general title and an empty
// description.
HintTexts TextsOf(HINT_BTN_TYPE type) {
  auto& remote = QvConfigManager::Instance();
  switch (type) {
    case HINT_1:
      return {kit::Key("hint_title_magnifier"), kit::Key("new_hint1_text")};
    case HINT_3:
      return {kit::Key("hint_title_firework"), kit::Key("hint3_text", remote.FireWorkLetterNum())};
    case HINT_4:
      return {kit::Key("hint_title_paper_airplane"),
              kit::Key(remote.PaperPlaneMode() == "letter" ? "new_hint2_text" : "paper_plane_new_guide")};
    default:
      return {kit::Key("hint_purchase_title"), ""};
  }
}

/// Null outside a level.
ButtonHint* FindHintButton(HINT_BTN_TYPE type) {
  // There may be no game view, or a view without a play ground; either way the result is null, and
  // callers must test for it.
  IGameView* view = GameManager::Instance().CurGameView();
  const BasePlayGround* screen = view ? view->GetPlayGround() : nullptr;
  return screen ? screen->GetHintLayer().GetButtonHint(type) : nullptr;
}

}  // namespace

void PurchaseHintInner::Build() {
  // Takes its spacing from the parent's `Stack`, so the gaps in here match those of the dialog
  // around it. It must therefore be added under a node that has one.
  Sized(kit::InnerWidth(*Parent()), 0)
      .AddComponent<Stack>(StackLayout{.spacing = Parent()->Get<Stack>()->Layout().spacing, .fitHeight = true});
  count_ = &kit::Prize(*this, "");
  description_ = &kit::Paragraph(*this, "");
  buyBtn_ = &kit::Button(*this, "buy_hints", kit::Green, "", [this] { OnBuyBtnClicked(); }, {340, 108});
  buyBtn_->SetIcon("Kit/coin");
}

void PurchaseHintInner::Refresh(HINT_BTN_TYPE type) {
  // Stored before anything can return early, because the buy and close handlers read it later.
  hintBtnType_ = type;
  const HintTexts texts = TextsOf(type);
  // The title belongs to the dialog, not to this node, so it is looked up from the panel and must
  // have been built by then.
  kit::SetCaption(*parentPanel_.Find<Label>("title"), texts.title);
  kit::SetCaption(*description_, texts.description);
  const DataItem* item = DataItem::Get(ItemIdConvertUtil::HintType2ItemId(type));
  // Without an item row, the title and description are already new, while picture, count and price
  // stay as they were.
  if (!item) return;
  const auto [count, price] = GameSettingManager::Instance().HintPurchase(type);
  Find<Image>("prize")->SetPicture(item->item_image_big);
  count_->SetText(kit::Times(count));
  buyBtn_->SetCaption(std::to_string(price));
}

void PurchaseHintInner::OnBuyBtnClicked() {
  // Opened without a type, the button neither logs nor buys.
  if (hintBtnType_ == NONE) return;
  auto& purchases = HintPurchaseManager::Instance();
  purchases.PurchaseClickLogEs(HintPurchaseManager::kCoinClick, hintBtnType_);
  // Nothing closes the pop-up here; that is left to the success callback.
  purchases.TryPurchaseHintByCurrency(hintBtnType_,
                                      [this](HINT_BTN_TYPE type, const Hint& hint) { OnPurchaseSuccess(type, hint); });
}

void PurchaseHintInner::OnCloseBtnClicked() {
  HintPurchaseManager::Instance().PurchaseClickLogEs(HintPurchaseManager::kCloseClick, hintBtnType_);
  HidePurchasePanel();
}

// The hints are in the bag already; their button counts up once it can be seen again.
void PurchaseHintInner::OnPurchaseSuccess(HINT_BTN_TYPE type, const Hint& bought) {
  // `bought` is a reference and the closing animation outlasts this call, so the lambda keeps
  // copies.
  HidePurchasePanel([type, bought] {
    EventCenter::Send(EventKeys::EventItemNumChange, bought.Id, bought.Num, ItemNumChangeReason::Add);
    if (ButtonHint* button = FindHintButton(type)) button->DoPurchaseSuccessTween(bought);
  });
}

void PurchaseHintInner::HidePurchasePanel(Action onHidden) {
  // Added before `Close`, so that it is in place whenever the animation ends.
  if (onHidden) parentPanel_.HideAnimFinishedCallBack.Add(this, std::move(onHidden));
  parentPanel_.Close();
}

void PurchaseHintPop::Build() {
  // The lambda captures `this` and reads `purchaseHintInner_` at the tap, so it may be written
  // before the next statement sets that pointer.
  auto& body =
      kit::Dialog(*this, "", {.width = kWidth, .onClose = [this] { purchaseHintInner_->OnCloseBtnClicked(); }});
  purchaseHintInner_ = &body.Add<PurchaseHintInner>("coin_offer", *this);
  shopCellCon_ = &body.Add("pack");
}

void PurchaseHintPop::OnOpen(const PanelData& data) {
  const HINT_BTN_TYPE type = data.Or(NONE);
  purchaseHintInner_->Refresh(type);
  // Hidden first, so that an opening without a type shows no pack.
  shopCellCon_->SetActive(false);
  if (type == NONE) return;
  const bool storeReady = IAPManager::Instance().CheckIapInitFinish();
  // The order around `&&` matters: a product is asked for and a cell created only once the store
  // is ready.
  shopCellCon_->SetActive(storeReady && TryShowShopCell(type));
  HintPurchaseManager::Instance().PurchasePopOpenLogEs(storeReady, type);
}

bool PurchaseHintPop::TryShowShopCell(HINT_BTN_TYPE type) {
  const auto productId = HintPurchaseManager::Instance().GetCurShowProductIdAndGoToNext();
  // A missing id, product or cell each leads to false, and the caller then keeps the container
  // hidden.
  const MShopItem* product = productId ? ShopDataManager::Instance().GetMShopItemByProductId(*productId) : nullptr;
  ShopCell* cell = product ? ShopCell::Create(product->GetConfShopItem(), *shopCellCon_) : nullptr;
  if (!cell) return false;
  cell->AddComponent<PurchaseHintPopAppendClick>(type);
  cell->OnCellShow(*product);
  cell->SetAnchor(Align::Center).SetPosition(kPlaces.cell).SetScale(kShopCellScale);
  // Scaling does not change the cell's own size, so the container is given the scaled one: 600 by
  // 200 becomes 546 by 182.
  shopCellCon_->SetSize(cell->Size() * kShopCellScale);
  return true;
}

void PurchaseHintPopAppendClick::OnShopBuyClicked() const {
  HintPurchaseManager::Instance().PurchaseClickLogEs(HintPurchaseManager::kShopClick, hintBtnType_);
}
