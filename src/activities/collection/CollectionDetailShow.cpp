/*
 * Shows a collection's souvenir as two stacked pictures, one tinted grey and one in colour, and
 * switches between them. The base view picks by the detail's Status. The gift box row picks by the
 * count held before its own pieces, so that a completion can be played out in front of the player.
 * RefreshDetail comes first, because it stores the detail and the counts that ShowExchange,
 * SetProgress and DoProgressTween later work from. The animation then runs the bar from the old
 * count to the new one and cross-fades the pictures if the target is reached.
 */
#include "activities/collection/CollectionDetailShow.h"

#include "activities/collection/CollectionActivityManager.h"
#include "activities/core/Conditions.h"
#include "level/complete/QualityStar.h"
#include "resources/sound/SoundManager.h"
#include "ui/kit/Kit.h"

namespace {

/// Where its parts stand, from their anchors.
constexpr struct { Vec2 star{0, 0}; } kPlaces;

constexpr int kQualities = 4;
// Indexed by quality - 1, so there must be kQualities entries, in order of quality.
constexpr Color kQualityGlow[kQualities] = {Color::Hex(0x9fd8ff), Color::Hex(0x8cf08a), Color::Hex(0xd49bff),
                                            Color::Hex(0xffcf4a)};
constexpr Vec2 kBarSize{300, 40};

/// Where the parts of a shown souvenir stand, from its middle: the stars above it before it is claimed and below it
/// after, the texts under the bar.
constexpr struct {
  Vec2 shadow{10, -10}, starsBefore{0, -130}, starsAfter{0, 118}, newBadge{96, 96}, bar{0, -190}, text{0, -250};
  float starGap = 12;
} kShow;

// The result can be null. The bar then reads as 0 pieces towards a target of 1, and
// DoProgressTween goes straight to its callback.
const ItemCondition* ConditionOf(const ActivityDetail& detail) { return detail.GetCondition<ItemCondition>(); }

}  // namespace

CollectionDetailShow::CollectionDetailShow(float iconSize) {
  mGrayIcon = &kit::Icon(*this, "gray_icon", "", iconSize);
  mGrayIcon->SetColor(Color::Hex(0x9094a4));
  mIcon = &kit::Icon(*this, "icon", "", iconSize);
  mStar = &Add<QualityStar>("star", 40.0f);
  // Measured from the icon's middle: half its size plus the gap, so -102 for an icon of 180.
  mStar->At(0, -iconSize / 2 - kShow.starGap);
}

// Keeps a pointer to the detail, not a copy, so the detail must outlive every later use by this
// view. Without a piece the pictures are emptied and the stars show quality 1.
void CollectionDetailShow::ShowPicture(const ActivityDetail& detail, bool playStarTween) {
  activityDetail = &detail;
  const DataItem* piece = CollectionActivityManager::GetDetailCollection(detail);
  mIcon->SetPicture(piece ? piece->image : "");
  mGrayIcon->SetPicture(piece ? piece->image : "");
  mStar->ShowStar(piece ? piece->quality : 1, 0, playStarTween);
}

void CollectionDetailShow::RefreshDetail(const ActivityDetail& detail, bool playStarTween) {
  ShowPicture(detail, playStarTween);
  const bool locked = detail.Status == RewardStatus::Lock;
  mIcon->SetActive(!locked);
  mGrayIcon->SetActive(locked);
}

void CollectionDetailShow::OnDisable() {
  // The pictures are let go with the view; the next refresh loads them again.
  mIcon->SetPicture("");
  mGrayIcon->SetPicture("");
}

CollectionRewardDetailShow::CollectionRewardDetailShow() : CollectionDetailShow(200) {
  effectCon = &Add("effectCon");
  // The base constructor has already added its icons, so the rays, the lights and later the shadow
  // are moved to places 0, 1 and 2, ahead of them among the children.
  effectCon->SetSiblingIndex(0);
  lightCon = &Add("lightCon");
  lightCon->SetSiblingIndex(1);
  // Adds one ray and one light per quality, all hidden. RefreshDetail finds them by child index,
  // so nothing else may be added to these two containers.
  for (int quality = 0; quality < kQualities; ++quality) {
    Node& rays = kit::Rays(*effectCon, 520);
    rays.SetColor(kQualityGlow[quality].WithAlpha(0.8f)).SetActive(false);
    Node& light = kit::Icon(*lightCon, "light", "Kit/glow", 420);
    light.SetColor(kQualityGlow[quality]).SetActive(false);
    kit::Pulse(light, 0.06f);
  }
  mShadowIcon = &kit::Icon(*this, "shadow", "", 200);
  mShadowIcon->SetColor(Color::Hex(0x000000).WithAlpha(0.35f)).SetPosition(kShow.shadow).SetSiblingIndex(2);
  iconTrans = mIcon;
  for (Node* icon : {static_cast<Node*>(mIcon), static_cast<Node*>(mGrayIcon)})
    AddClip(*icon, "reviveShow",
            [icon](Tween clip) { clip.Append(Tween::Scale(*icon, 1, 0.35s).From(0.6f).SetEase(Ease::OutBack)); });
  AddClip(*mGrayIcon, "readyChange", [this](Tween clip) { clip.Append(Tween::Fade(*mGrayIcon, 0, 0.4s)); });
  AddClip(*mIcon, "changeToColor", [this](Tween clip) {
    clip.Append(Tween::Fade(*mIcon, 1, 0.4s)).Join(Tween::Scale(*mIcon, 1, 0.4s).From(1.3f).SetEase(Ease::OutBack));
  });

  mStarNormalCon = &Add("starNormalCon").SetPosition(kShow.starsBefore);
  mStarFinishCon = &Add("starFinishCon").SetPosition(kShow.starsAfter);
  // Takes the star out of the place the base gave it. From here its container decides where it
  // stands, and RefreshDetail moves it between the two.
  mStar->SetParent(*mStarNormalCon).SetPosition(kPlaces.star);
  mNewCon = &kit::Plate(*this, "new", kit::Raised(kit::Coral, 22, 4), {110, 44});
  mNewCon->SetPosition(kShow.newBadge);
  kit::Text(*mNewCon, "text", kit::Key("collection_new"), kit::Light(26), 96);

  auto& bar = Add<kit::Bar>("progress", kBarSize, kit::Gold);
  mProgress = &bar;
  mProgress->SetPosition(kShow.bar);
  mProgressValueText = &bar.GetLabel();
  mEncourageText = &kit::Text(*this, "encourage", "", kit::Headline(36), 560);
  mEncourageText->SetPosition(kShow.text);
  mExchangeText = &kit::Text(*this, "exchange", "", kit::Headline(40), 560);
  mExchangeText->SetPosition(kShow.text);
}

// Builds the address in three steps: the first "items_nopack" becomes "items_reward", the padding
// zeros go, and "_1" is added. So "items_nopack/clt_007" gives "items_reward/clt_7_1".
std::string CollectionRewardDetailShow::ShadowAddress(std::string_view image) {
  std::string address(image);
  if (const auto at = address.find("items_nopack"); at != std::string::npos)
    address.replace(at, std::string_view("items_nopack").size(), "items_reward");
  // Every run of zeros right after an underscore goes: "clt_007" becomes "clt_7".
  std::string stripped;
  for (std::size_t i = 0; i < address.size(); ++i) {
    // Looks at the character before in the unstripped address, so only zeros directly after an
    // underscore match: "clt_100" keeps both of its zeros.
    if (address[i] == '0' && i > 0 && address[i - 1] == '_') {
      while (i < address.size() && address[i] == '0') ++i;
      // The zeros ran to the end of the address, so there is no character left to copy.
      if (i >= address.size()) break;
    }
    stripped += address[i];
  }
  return stripped + "_1";
}

void CollectionRewardDetailShow::RefreshDetail(const ActivityDetail& detail, int num, int leftCount) {
  // A run still going from an earlier refresh would keep writing its old values over the new ones.
  mProgressTween.Kill();
  ShowPicture(detail, false);
  const DataItem* piece = CollectionActivityManager::GetDetailCollection(detail);
  // Keeps the child index below within 0 to 3: a quality of 0 counts as 1, and one of 6 as 4.
  const int quality = std::clamp(piece ? piece->quality : 1, 1, kQualities);
  for (int i = 0; i < kQualities; ++i) {
    effectCon->Children()[i]->SetActive(false);
    lightCon->Children()[i]->SetActive(i == quality - 1);
  }
  effectCon->Children()[quality - 1]->SetActive(true);

  const ItemCondition* condition = ConditionOf(detail);
  const int cur = condition ? condition->Cur() : 0;
  const int target = condition ? std::max(condition->Target(), 1) : 1;
  mNewCon->SetActive(cur == 1);
  addNum = num;
  otherNum = leftCount;
  // The bag already holds this row's pieces and the later ones, so both are taken off. With 5
  // held, 2 in this row and 1 to follow, the bar starts at 2 and runs to 4; the next row, with 1
  // and 0, runs from 4 to 5.
  startValue = cur - num - leftCount;
  // Compares the starting count, not the current one, so a row that completes the collection still
  // opens in grey with its bar showing.
  const bool incomplete = startValue < target;
  // Alpha is put back to 1 because the change to colour leaves the grey icon faded out.
  mIcon->SetActive(!incomplete).SetAlpha(1);
  mGrayIcon->SetActive(incomplete).SetAlpha(1);
  PlayClip(*mIcon, "reviveShow");
  PlayClip(*mGrayIcon, "reviveShow");
  mStar->SetParent(detail.Status == RewardStatus::Rewarded ? *mStarFinishCon : *mStarNormalCon)
      .SetPosition(kPlaces.star);
  mProgress->SetActive(incomplete);
  SetProgress(static_cast<float>(startValue));

  const auto key = piece ? CollectionActivityManager::GetCollectionEncourageKey(piece->id) : std::nullopt;
  mEncourageText->SetActive(key.has_value());
  if (key) kit::SetCaption(*mEncourageText, kit::Key(*key));
  // Shares its position with the word of cheer, so only one may show. ShowExchange must therefore
  // come after this refresh.
  mExchangeText->SetActive(false);
  mShadowIcon->SetPicture(piece ? ShadowAddress(piece->image) : "");
  mShadowIcon->SetActive(piece != nullptr);
}

void CollectionRewardDetailShow::ShowExchange(int coins) {
  mEncourageText->SetActive(false);
  kit::SetCaption(*mExchangeText, kit::Key("collection_exchange", coins));
  kit::PopIn(mExchangeText->SetActive(true));
}

void CollectionRewardDetailShow::SetProgress(float value) {
  const ItemCondition* condition = activityDetail ? ConditionOf(*activityDetail) : nullptr;
  const int target = condition ? std::max(condition->Target(), 1) : 1;
  // Only the bar is clamped. With 7 pieces towards 5 it is simply full, while the text reads
  // "7/5".
  mProgress->SetValue(std::clamp(value / static_cast<float>(target), 0.0f, 1.0f));
  // The cast drops the fraction, so during a run the number steps up only when a whole piece is
  // reached.
  mProgressValueText->SetText(fmt::format("{0}/{1}", static_cast<int>(value), target));
}

void CollectionRewardDetailShow::DoStarTween() { mStar->PlayStarTween(mStarTweenDelayTime); }

void CollectionRewardDetailShow::DoProgressTween(Action callBack) {
  const ItemCondition* condition = activityDetail ? ConditionOf(*activityDetail) : nullptr;
  // With no condition, a hidden bar or a target already met before this row, there is nothing to
  // run. The callback is then called before this method returns, so callers must be ready for
  // that.
  if (!condition || !mProgress->IsActive() || startValue >= condition->Target()) {
    if (callBack) callBack();
    return;
  }
  SoundManager::PlaySound("clt_prg");
  const float from = static_cast<float>(startValue), to = static_cast<float>(startValue + addNum);
  mProgressTween.Kill();
  mProgressTween =
      Tween::Sequence(this)
          .Append(Tween::Number(this, from, to, mProgressTweenTime, [this](float value) { SetProgress(value); }))
          .OnComplete([this, callBack] {
            const ActivityDetail& detail = *activityDetail;
            const ItemCondition* done = ConditionOf(detail);
            // Leaves out the pieces of later rows, so only the row that reaches the target changes
            // the picture. With a target of 5, 5 held and 1 to follow, this gives 4 and the
            // souvenir stays grey.
            if (done && done->Cur() - otherNum >= done->Target() && detail.Status == RewardStatus::Claim) {
              // This row completed the collection: the grey souvenir gives way to the one in colour.
              mIcon->SetActive(true).SetAlpha(0);
              // Both icons are active during the change, starting at opposite alphas, so that one
              // fades out while the other fades in.
              mGrayIcon->SetActive(true).SetAlpha(1);
              PlayClip(*mGrayIcon, "readyChange");
              PlayClip(*mIcon, "changeToColor");
              SoundManager::PlaySound("clt_souvenir_get");
            }
            if (callBack) callBack();
          });
}
