#pragma once

#include "core/Prelude.h"
#include "engine/scene/Node.h"

class LinkImageText;
class PackContents;
namespace engine {
class Label;
}
namespace kit {
class TextButton;
}

/// The body of a dialog that sells the subscription: its welcome gift, its daily benefits, its price and its terms.
class SubscriptionInner : public Node {
 public:
  /// False, with nothing filled in, while the store has no subscription to sell.
  bool RefreshInfo();

 protected:
  void Build() override;

 private:
  void BuildWelcomeGift();
  Label& AddBenefit(Node& parent, std::string_view icon);
  static void OnBtnBuyClick();
  static void OnPrivacyTextClick(const std::string& link);

  PackContents* items_ = nullptr;
  Label *dailyCoins_ = nullptr, *dailyHints_ = nullptr, *freeTrial_ = nullptr;
  kit::TextButton* buyBtn_ = nullptr;
  LinkImageText* linkText_ = nullptr;
};
