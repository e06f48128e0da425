// Collect letters as the activity framework knows it. Its entry opens its own screen, so it declares no main panel.
#include "activities/collectletter/CollectLetterBtn.h"
#include "activities/collectletter/CollectLetterEvent.h"
#include "activities/collectletter/CollectLetterManager.h"
#include "activities/collectletter/CollectLetterTypeActivity.h"
#include "activities/collectletter/DCollectLetter.h"
#include "activities/core/ActivityFeature.h"
#include "activities/core/Conditions.h"

namespace {

void RefreshEntry(Node& entry, const Owner*) {
  auto& button = static_cast<CollectLetterBtn&>(entry);
  const bool show = CollectLetterManager::Instance().Switch() && !DCollectLetter::Instance().AnimLastClaimFinish();
  button.SetActive(show);
  if (show) button.Init();
}

}  // namespace

REGISTER_ACTIVITY(
    CollectLetter, .Type = NewActivityType::TYPE_COLLECT_LETTER,
    .Manager = ActivityFeature::Make<CollectLetterTypeActivity>,
    .AutoRewardTexts = std::pair<std::string, std::string>{"fiesta_end_title", "fiesta_end_text"},
    .Conditions = {ActivityConditionRule::Of<CollectLetterCondition>("score",
                                                                     EventKeys::EventCollectLetterScoreChange)},
    // The entry takes the leaves' corner of the sky.
    .Home = HomeEntry{.Side = HomeSide::Top,
                      .Init = [](Node& side) -> Node& { return side.Add<CollectLetterBtn>("collect_letter"); },
                      .Refresh = RefreshEntry,
                      .RefreshOn = {CollectLetterEvent::OnQvFetched, CollectLetterEvent::OnInit,
                                    CollectLetterEvent::OnLanguageChange, CollectLetterEvent::OnLastComplete},
                      .RefreshOnRuns = HomeRuns::Own});
