#include <gmock/gmock.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>

#include "config/tables/Hint.h"
#include "home/HomePage.h"
#include "playtest/Rewards.h"
#include "profile/settings/Quit.h"
#include "puzzle/RulesFixture.h"
#include "support/Frames.h"
#include "ui/panel/UIManager.h"
#include "ui/popups/PopOperationManager.h"

using testing::IsEmpty;

namespace {

/// The panels that show nothing without rewards are given these.
const std::vector<Hint> kRewards{{1, 50}};

/// How long a panel takes to come in whole, where it is longer than a pop-up's entrance and first moments: its way out
/// shows only then.
Seconds ComingIn(std::string_view panel) {
  static const std::map<std::string_view, Seconds> kLonger{{"GameWinPanelV3", 5s}};
  const auto found = kLonger.find(panel);
  return found == kLonger.end() ? Seconds(1.5) : found->second;
}

std::vector<std::string> OpenNames() {
  std::vector<std::string> names;
  for (const UIPanel* panel : UI().OpenPanels()) names.push_back(panel->PanelName());
  std::ranges::sort(names);
  return names;
}

/// The panels that show only what their caller hands them (a level in play, a won level, a guide's target, an item,
/// a running offer) are left out here: the journeys named press the key on them, and the rest say what they need.
const std::map<std::string_view, std::string_view> kMetInJourneys{
    {"MainPlayGround", "pressed in back_key_way_out.play"},
    {"GameWinPanelV3", "pressed in back_key_way_out.play"},
    {"GuidePanelTool", "pressed in daily_guide_way_out.play"},
    {"MainPlayGroundDailyV2", "needs the daily level"},
    {"MainPlayGroundStory", "needs a story level"},
    {"BtnGuideUI", "needs the control it points at"},
    {"AirShipAniPop", "needs the airship's level"},
    {"DecorationUI", "needs the decoration's scene"},
    {"DecorationCompleteUI", "needs a finished scene"},
    {"StoryItemLockUI", "needs a story item"},
    {"PayRewardUI", "needs a running purchase bonus"},
};

/// Every registered panel, opened over the home page as a caller would open it, meets the back key.
class EveryPanel : public RulesFixture, public testing::WithParamInterface<std::string> {
 protected:
  void SetUp() override {
    StartUp();
    PopOperationManager::Instance().OnInit();
    UI().ShowPanel<HomePage>();
    RunFrames(2s);
  }

  static UIPanel* Open(const PanelType& type) {
    if (playtest::PresentRewards(type.Name, kRewards)) return UI().GetPanel(type.Id);
    return UI().ShowPanel(type.Id);
  }
};

TEST_P(EveryPanel, TheBackKeyKeepsItsRule) {
  const PanelType& type = *PanelType::Find(GetParam());
  const BackKeyRule& rule = type.BackRule();
  if (const auto met = kMetInJourneys.find(type.Name); met != kMetInJourneys.end()) GTEST_SKIP() << met->second;
  UIPanel* panel = Open(type);
  // Past its entrance and its first moments, when a tap would be taken.
  RunFrames(ComingIn(type.Name));
  ASSERT_TRUE(panel && panel->IsOpen() && !panel->IsClosing()) << "it did not stay open to meet the key";
  const std::vector<std::string> before = OpenNames();

  UI().HandleUIBackAction();
  const bool leftAtOnce = !panel->IsOpen() || panel->IsClosing();
  RunFrames(1s);
  const std::vector<std::string> after = OpenNames();
  const bool left = leftAtOnce || !panel->IsOpen() || panel->IsClosing();
  const bool opened = std::ranges::any_of(
      after, [&](const std::string& name) { return std::ranges::find(before, name) == before.end(); });

  switch (rule.Kind) {
    case BackKey::WayOut:
      EXPECT_TRUE(left || opened) << "the key did nothing where it should lead out";
      break;
    case BackKey::Refused:
      EXPECT_FALSE(leftAtOnce) << "the key closed it, which refuses it: " << rule.Why;
      EXPECT_FALSE(opened) << "the key reached what lies below it";
      EXPECT_FALSE(UI().GetPanel<Quit>());
      break;
    case BackKey::PassedOn:
      EXPECT_FALSE(panel->AcceptNativeBackTrigger());
      EXPECT_FALSE(leftAtOnce) << "the key closed it, which passes it on: " << rule.Why;
      // Over the home page, that page answers: it asks whether to leave the game.
      if (!panel->IsBaseUI()) EXPECT_TRUE(UI().GetPanel<Quit>()) << "nothing below answered the key";
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(BackKey, EveryPanel, testing::ValuesIn(PanelType::Names()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

/// The table of docs/back-key.md: each row's panels by name, and its reason.
std::map<std::string, std::string> DocumentedRefusals() {
  std::ifstream file(std::string(TESSALY_DOCS_DIR) + "/back-key.md");
  std::map<std::string, std::string> reasons;
  std::string line;
  bool inTable = false;
  while (std::getline(file, line)) {
    if (line.starts_with("## ")) inTable = line == "## Panels that refuse it";
    if (!inTable || !line.starts_with("| `")) continue;
    const size_t split = line.find(" | ");
    const std::string names = line.substr(2, split - 2), why = line.substr(split + 3, line.size() - split - 5);
    for (size_t at = names.find('`'); at != std::string::npos; at = names.find('`', names.find('`', at + 1) + 1))
      reasons[names.substr(at + 1, names.find('`', at + 1) - at - 1)] = why;
  }
  return reasons;
}

TEST(BackKeyDoc, ListsEveryPanelThatRefusesTheKeyWithItsReason) {
  const std::map<std::string, std::string> documented = DocumentedRefusals();
  ASSERT_FALSE(documented.empty()) << "docs/back-key.md has no table of refusals";
  std::set<std::string> refusing;
  for (const std::string& name : PanelType::Names()) {
    const BackKeyRule& rule = PanelType::Find(name)->BackRule();
    if (rule.Kind != BackKey::Refused) continue;
    refusing.insert(name);
    const auto found = documented.find(name);
    if (found == documented.end()) {
      ADD_FAILURE() << name << " refuses the key, and docs/back-key.md does not say so";
    } else {
      EXPECT_EQ(found->second, rule.Why) << name;
    }
  }
  std::vector<std::string> stale;
  for (const auto& [name, why] : documented) {
    if (!refusing.contains(name)) stale.push_back(name);
  }
  EXPECT_THAT(stale, IsEmpty()) << "docs/back-key.md lists panels that do not refuse the key";
}

}  // namespace
