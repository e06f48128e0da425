/*
 * Shows rewards as icons with a count or a duration, and spreads a set of them over centred rows.
 * RefreshHints has to come before DoShowTween: it works out the slots and stacks the icons,
 * transparent, at one starting point. The displays are kept and used again, so there can be more
 * of them than there are current rewards.
 */
#include "economy/rewards/HintDisplay.h"

#include "config/ItemId.h"
#include "config/tables/ItemTables.h"
#include "config/topics/QvConfigManager.h"
#include "core/Tools.h"
#include "resources/WzResTool.h"
#include "ui/kit/Motion.h"

namespace {

constexpr Seconds kHintShowInterval = 0.1s, kHintShowTime = 0.45s;
constexpr float kPackedIconSize = 180;
constexpr Vec2 kPackedPitch{220, 270};

}  // namespace

void HintDisplay::SetHintShow(Hint hint, std::string_view countPrefix, bool hideCount) {
  const DataItem* item = DataItem::Get(hint.Id);
  // An unknown item leaves the display as it was.
  if (!item) return;
  SetHintShowInfo(item->item_image_big, hint.Num, countPrefix, hideCount);
  if (NeedShowTime(hint.Id)) {
    // Replaces the count with a duration, and shows the label even when `hideCount` is set.
    GetLabel().SetText(Tools::SecondsFloorToSingleTimeStr(GetTimeSeconds(hint.Id, hint.Num))).SetActive(true);
  }
}

void HintDisplay::SetHintShowInfo(std::string_view spritePath, int count, std::string_view countPrefix,
                                  bool hideCount) {
  // Without a sprite the old icon stays, while the label still changes.
  if (Sprite sprite = WzResTool::GetSprite(spritePath)) GetIcon().SetSprite(std::move(sprite));
  GetLabel().SetText(fmt::format("{}{}", countPrefix, count)).SetActive(!hideCount);
}

bool HintDisplay::NeedShowTime(int itemId) { return itemId == ItemId::AirShipTime; }

int64_t HintDisplay::GetTimeSeconds(int itemId, int count) {
  // Widened before multiplying, so that a large count does not overflow an int.
  return NeedShowTime(itemId) ? int64_t{count} * QvConfigManager::Instance().GetTopicTravelPassAddAirShipTime() : 0;
}

std::vector<Vec2> RewardSlots(int count, Vec2 pitch) {
  const int widest = count > 9 ? 4 : 3;
  // Rounds up. No rewards give no rows, so the division by `rows` in the loop is not reached.
  const int rows = (count + widest - 1) / widest;
  // Centres on zero: three places give -1, 0, 1 and two give -0.5, 0.5.
  const auto centred = [](int index, int of) { return static_cast<float>(index) - static_cast<float>(of - 1) / 2; };
  std::vector<Vec2> slots;
  for (int row = 0; row < rows; ++row) {
    // Spreads the remainder over the top rows: 7 rewards stand as 3, 2, 2 and 10 as 4, 3, 3.
    const int columns = count / rows + (row < count % rows ? 1 : 0);
    for (int column = 0; column < columns; ++column) {
      slots.push_back(pitch * Vec2{centred(column, columns), -centred(row, rows)});
    }
  }
  return slots;
}

void PackedHintDisplay::RefreshHints(const std::vector<Hint>& hints) {
  // Stops a running tween and hides all displays, so that those left from a longer list do not
  // show.
  OnDisable();
  const int count = static_cast<int>(hints.size());
  scale_ = count == 1 ? 1.5f : count == 2 ? 1.2f : count <= 6 ? 1 : 0.7f;
  // The spacing shrinks with the icons: seven rewards at 0.7 stand 154 by 189 apart.
  slots_ = RewardSlots(count, kPackedPitch * scale_);
  for (size_t i = 0; i < hints.size(); ++i) {
    if (i == hintDisplays_.size()) hintDisplays_.push_back(&Add<HintDisplay>("reward", kPackedIconSize, true));
    hintDisplays_[i]->SetHintShow(hints[i], kit::kTimes);
    hintDisplays_[i]->SetWorldPosition(hintInitPosition_).SetAlpha(0).SetActive(true);
  }
}

void PackedHintDisplay::DoShowTween() {
  // A call during a running show is ignored.
  if (std::exchange(tweening_, true)) return;
  motion_ = Tween::Sequence(this).OnComplete([this] { tweening_ = false; });
  // Counts slots, not displays, since spare displays have no slot.
  for (size_t i = 0; i < slots_.size(); ++i) {
    HintDisplay& display = *hintDisplays_[i];
    // The third icon starts at 0.2 s, sparkles at 0.425 s and arrives at 0.65 s.
    const Seconds start = kHintShowInterval * static_cast<float>(i);
    motion_.Insert(start, Tween::Move(display, slots_[i], kHintShowTime).SetEase(Ease::OutBack))
        .Insert(start, Tween::Scale(display, scale_, kHintShowTime).From(0.2f).SetEase(Ease::OutBack))
        .Insert(start, Tween::Fade(display, 1, 0.1s))
        .InsertCallback(start + kHintShowTime / 2,
                        [this, &display] { kit::Sparkle(*this, display.IconTrans().WorldPosition(), 10); });
  }
}

void PackedHintDisplay::DoHideTween() {
  // Brings a show still running to its end first, so that the icons fade from their slots and not
  // midway.
  motion_.Complete();
  motion_ = Tween::Sequence(this);
  for (HintDisplay* display : hintDisplays_) motion_.Join(kit::FadeOut(*display));
}

void PackedHintDisplay::OnDisable() {
  motion_.Kill();
  tweening_ = false;
  for (HintDisplay* display : hintDisplays_) display->SetActive(false);
}
