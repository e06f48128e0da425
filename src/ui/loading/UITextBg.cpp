/*
 * Measures at the end of the frame and adds to the width saved in Awake, so repeated calls never
 * pile up.
 */
#include "ui/loading/UITextBg.h"

#include "engine/Timer.h"

void UITextBg::TryReSize() {
  Timer::EndOfFrame(this, [this] {
    if (!text_) return;
    const float excess = std::max(text_->PreferredSize().x - minTextWidth_, 0.0f);
    GetNode().Sized(originalWidth_ + excess, GetNode().Size().y);
  });
}
