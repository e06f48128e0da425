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

using enum HINT_BTN_TYPE;

constexpr float kWidth = 670, kShopCellScale = 0.91f;

struct HintTexts {
  kit::Caption title, description;
};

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
  IGameView* view = GameManager::Instance().CurGameView();
  const BasePlayGround* screen = view ? view->GetPlayGround() : nullptr;
  return screen ? screen->GetHintLayer().GetButtonHint(type) : nullptr;
}

}  // namespace

void PurchaseHintPop::Build() {
  auto& body = kit::Dialog(*this, "", {.width = kWidth, .onClose = [this] { OnCloseBtnClicked(); }});
  count_ = &kit::Prize(body, "");
  description_ = &kit::Paragraph(body, "");
  buyBtn_ = &kit::Button(body, "buy_hints", kit::Green, "", [this] { OnBuyBtnClicked(); }, {340, 108});
  buyBtn_->SetIcon("Kit/coin");
  shopCellCon_ = &body.Add("pack");
}

void PurchaseHintPop::OnOpen(const PanelData& data) {
  hintType_ = data.Or(NONE);
  RefreshTexts();
  shopCellCon_->SetActive(false);
  if (hintType_ == NONE) return;
  RefreshCoinOffer();
  const bool storeReady = IAPManager::Instance().CheckIapInitFinish();
  shopCellCon_->SetActive(storeReady && TryShowShopCell());
  HintPurchaseManager::Instance().PurchasePopOpenLogEs(storeReady, hintType_);
}

void PurchaseHintPop::RefreshTexts() {
  const HintTexts texts = TextsOf(hintType_);
  kit::SetCaption(*Find<Label>("title"), texts.title);
  kit::SetCaption(*description_, texts.description);
}

void PurchaseHintPop::RefreshCoinOffer() {
  const auto [count, price] = GameSettingManager::Instance().HintPurchase(hintType_);
  if (const DataItem* item = DataItem::Get(ItemIdConvertUtil::HintType2ItemId(hintType_)))
    Find<Image>("prize")->SetPicture(item->image);
  count_->SetText(fmt::format("x{}", count));
  buyBtn_->SetCaption(std::to_string(price));
}

bool PurchaseHintPop::TryShowShopCell() {
  const auto productId = HintPurchaseManager::Instance().GetCurShowProductIdAndGoToNext();
  const MShopItem* product = productId ? ShopDataManager::Instance().GetMShopItemByProductId(*productId) : nullptr;
  ShopCell* cell = product ? ShopCell::Create(product->GetConfShopItem(), *shopCellCon_) : nullptr;
  if (!cell) return false;
  cell->AddComponent<PurchaseHintPopAppendClick>(hintType_);
  cell->OnBuyClicked.Add(cell,
                         [cell] { HintPurchaseManager::Instance().CheckShopCellAppendClickOnBuyBtnClicked(*cell); });
  cell->OnCellShow(*product);
  cell->At(Align::Center, 0, 0).SetScale(kShopCellScale);
  shopCellCon_->SetSize(cell->Size() * kShopCellScale);
  return true;
}

void PurchaseHintPop::OnBuyBtnClicked() {
  if (hintType_ == NONE) return;
  auto& purchases = HintPurchaseManager::Instance();
  purchases.PurchaseClickLogEs(HintPurchaseManager::kCoinClick, hintType_);
  purchases.TryPurchaseHintByCurrency(hintType_,
                                      [this](HINT_BTN_TYPE type, const Hint& hint) { OnPurchaseSuccess(type, hint); });
}

void PurchaseHintPop::OnCloseBtnClicked() {
  HintPurchaseManager::Instance().PurchaseClickLogEs(HintPurchaseManager::kCloseClick, hintType_);
  Close();
}

// The hints are in the bag already; their button counts up once it can be seen again.
void PurchaseHintPop::OnPurchaseSuccess(HINT_BTN_TYPE type, const Hint& bought) {
  HideAnimFinishedCallBack.Add(this, [type, bought] {
    EventCenter::Send(EventKeys::EventItemNumChange, bought.Id, bought.Num, ItemNumChangeReason::Add);
    if (ButtonHint* button = FindHintButton(type)) button->DoPurchaseSuccessTween(bought);
  });
  Close();
}

void PurchaseHintPopAppendClick::OnShopBuyClicked() const {
  HintPurchaseManager::Instance().PurchaseClickLogEs(HintPurchaseManager::kShopClick, hintBtnType_);
}
