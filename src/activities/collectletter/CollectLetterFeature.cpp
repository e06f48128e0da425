// Collect letters as the activity framework knows it. Its entry opens its own screen, so it declares no main panel.
#include "activities/collectletter/CollectLetterBtn.h"
#include "activities/collectletter/CollectLetterCondition.h"
#include "activities/collectletter/CollectLetterEvent.h"
#include "activities/collectletter/CollectLetterIds.h"
#include "activities/collectletter/CollectLetterManager.h"
#include "activities/collectletter/CollectLetterTypeActivity.h"
#include "activities/collectletter/DCollectLetter.h"
#include "activities/collectletter/FlyCollectLetterEffect.h"
#include "activities/core/ActivityFeature.h"
#include "activities/core/Conditions.h"
#include "config/topics/QvConfigManager.h"
#include "ui/effects/HomeEffectManager.h"

namespace {

// The cast holds because .Init below adds a CollectLetterBtn. The entry hides when the activity
// cannot be played or once the last stage's claim has finished, and it is set up anew only when
// shown.
void RefreshEntry(Node& entry, const Owner*) {
  auto& button = static_cast<CollectLetterBtn&>(entry);
  const bool show = CollectLetterManager::Instance().Switch() && !DCollectLetter::Instance().AnimLastClaimFinish();
  button.SetActive(show);
  if (show) button.Init();
}

/// The letters' flight into the entry, and its rewards' out of it.
void AddFlight(HomeEffectManager& effects, Node* mainPage) {
  // Ties the effect and the entry together both ways: the effect flies the letters to the button,
  // and the button plays the flights of its claims through the effect. Without a home page or an
  // entry the effect is still added, with a null button.
  auto& flight = effects.Add<FlyCollectLetterEffect>("collect_letter_flight");
  effects.AddEffect(flight);
  auto* entry = mainPage ? mainPage->Find<CollectLetterBtn>("collect_letter") : nullptr;
  flight.SetButton(entry);
  if (entry) entry->SetFlyEffect(&flight);
}

}  // namespace

// Turns the framework's calls into bus events. A spelt word and a won level go out as
// OnWordCompleted and OnLevelComplete, which CollectLetterManager listens to, so the puzzle needs
// no knowledge of the letters or the stages.
REGISTER_ACTIVITY(
    CollectLetter, .Type = NewActivityType::TYPE_COLLECT_LETTER,
    .Manager = ActivityFeature::Make<CollectLetterTypeActivity>,
    .AutoRewardTexts = std::pair<std::string, std::string>{"fiesta_end_title", "fiesta_end_text"},
    .Conditions = {ActivityConditionRule::Of<CollectLetterCondition>(
        "score", CollectLetterEventKeys::EventCollectLetterScoreChange)},
    // The entry takes the leaves' corner of the sky.
    .Home = HomeEntry{.Side = HomeSide::Top,
                      .Init = [](Node& side) -> Node& { return side.Add<CollectLetterBtn>("collect_letter"); },
                      .Refresh = RefreshEntry,
                      .RefreshOn = {CollectLetterEvent::OnQvFetched, CollectLetterEvent::OnInit,
                                    CollectLetterEvent::OnLanguageChange, CollectLetterEvent::OnLastComplete},
                      .RefreshOnRuns = HomeRuns::Own},
    .HomeEffects = AddFlight, .LevelWon = [] { EventCenter::Send(CollectLetterEvent::OnLevelComplete); },
    .WordSpelt =
        [](int result, const std::string& word) {
          CollectLetterTool::Log(fmt::format("spelt: {0} {1}", result, word));
          EventCenter::Send(CollectLetterEvent::OnWordCompleted, CollectLetterArgs{result, word});
        },
    .TopicFetched =
        [](const QvTopicData& topic) {
          // Compares addresses, not contents: the config manager's own collect-letters topic
          // passes, and a copy of it would not.
          if (&topic == &QvConfigManager::Instance().QvCfgCollectLetter)
            EventCenter::Send(CollectLetterEvent::OnQvFetched);
        },
    .Outside = {.InitSlot = 450, .Init = [] { CollectLetterManager::Instance().Init(); }});
