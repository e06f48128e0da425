#include "level/guide/MainPalyGroundGuide.h"

#include "save/DGuide.h"
#include "ui/guide/GuidePanelTool.h"
#include "ui/kit/Kit.h"

void MainPalyGroundGuide::Build() {
  Stretch();
  // Over the wheel, which leaves the whole grid in sight.
  const auto anchor = [this](const char* name, float height) { return &Add(name).SetAnchor({0.5f, height}); };
  guidePosition_ = {anchor("pos_reward_box", 0.26f), anchor("pos_daily", 0.12f), anchor("pos_remove_ad", 0.26f)};
}

bool MainPalyGroundGuide::CanShowBoxRewardGuide() { return !DGuide::Instance().BoxRewardGuide(); }

void MainPalyGroundGuide::ShowGuide(std::vector<Node*> images, const std::string& languageKey, GuideTrans guideTrans,
                                    std::vector<std::string> languageKeyArgs, const Action& onGuideShow,
                                    Action onGuideComplete) {
  callBack_ = std::move(onGuideComplete);
  guide_.Renew();
  auto* overlay = UI().ShowPanel<GuidePanelTool>();
  if (!overlay) return;
  if (onGuideShow) onGuideShow();
  // Got it, a tap beside the bubble and the back key all end it.
  const Action close = [overlay] { overlay->FadeOut([overlay] { overlay->Close(); }); };

  const auto addGirl = [&](Node& elementLayer) {
    auto& girl = elementLayer.Add<GuideGirl>("girl");
    if (guideTrans == GuideTrans::DailyPuzzleV2) girl.SetLower();
    girl.OnInit(&GetGuideTrans(guideTrans), languageKey, std::move(languageKeyArgs), /*showBtn=*/true);
    girl.BtnGotItAddListener(overlay, [close] { close(); });
    kit::PopIn(girl);
    // Also when another panel or guide displaces this one, or the wheel would stay locked.
    Timer::When(
        &guide_, [bubble = Weak<Node>(&girl)] { return !bubble; },
        [this] {
          if (callBack_) std::exchange(callBack_, {})();
        });
  };
  overlay->Guide(nullptr, {.subTargets = std::move(images), .onShowCallBack = addGirl, .onDismiss = close});
}
