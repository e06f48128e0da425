/*
 * Opens each registered panel over the home page, presses the back key once and holds what follows
 * against the rule the panel declares. The rule has three kinds: the key leads out, is refused
 * with a reason, or is passed on to what lies below. A panel's stage, where it has one, says how
 * to open it, how long its entrance takes and what to expect after the key. A separate test reads
 * the table in docs/back-key.md and compares it with the declared refusals in both directions, so
 * a rule and its reason have to be changed in both places.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>

#include "config/tables/Hint.h"
#include "engine/widgets/Button.h"
#include "home/HomePage.h"
#include "playtest/Rewards.h"
#include "profile/settings/Quit.h"
#include "puzzle/RulesFixture.h"
#include "support/Frames.h"
#include "support/PanelStage.h"
#include "ui/panel/UIManager.h"
#include "ui/popups/PopOperationManager.h"

using testing::IsEmpty;

namespace {

/// The panels that show nothing without rewards are given these.
const std::vector<Hint> kRewards{{1, 50}};

// Taken before and after the key; a name found in the second list alone counts as a panel that the
// key opened.
std::vector<std::string> OpenNames() {
  std::vector<std::string> names;
  for (const UIPanel* panel : UI().OpenPanels()) names.push_back(panel->PanelName());
  std::ranges::sort(names);
  return names;
}

/// Every registered panel, opened from the home page as its caller would open it (through its feature's stage, where
/// it shows nothing when merely opened), meets the back key.
class EveryPanel : public RulesFixture, public testing::WithParamInterface<std::string> {
 protected:
  // The stage's `BeforeStart` has to come before `StartUp`, so that what it prepares is there as
  // the game starts. The home page is then given 2s to settle, since it lies under the panel and
  // may answer the key.
  void SetUp() override {
    if (stage_ && stage_->BeforeStart) stage_->BeforeStart();
    StartUp();
    PopOperationManager::Instance().OnInit();
    UI().ShowPanel<HomePage>();
    RunFrames(2s);
  }

  // Tries the most particular way first: the stage, then a presentation of rewards, then a plain
  // show. A stage that can't open its panel returns null, which the test reports as a failure.
  UIPanel* Open(const PanelType& type) const {
    if (stage_) return stage_->Open();
    if (playtest::PresentRewards(type.Name, kRewards)) return UI().GetPanel(type.Id);
    return UI().ShowPanel(type.Id);
  }

  // Null for a panel without a stage; uses below check it first.
  const PanelStage* stage_ = PanelStage::Find(GetParam());
};

TEST_P(EveryPanel, TheBackKeyKeepsItsRule) {
  const PanelType& type = *PanelType::Find(GetParam());
  const BackKeyRule& rule = type.BackRule();
  UIPanel* panel = Open(type);
  // Past its entrance and its first moments, when a tap would be taken.
  RunFrames(stage_ ? stage_->ComingIn : PanelStage{}.ComingIn);
  ASSERT_TRUE(panel && panel->IsOpen() && !panel->IsClosing()) << "it did not stay open to meet the key";
  // A pop-up that keeps the key meets it first; a screen may have what its caller leaves over it, which the stage
  // checks.
  if (!panel->IsBaseUI() && rule.Kind != BackKey::PassedOn) {
    ASSERT_EQ(UI().OpenPanels().back(), panel)
        << "the key would meet " << UI().OpenPanels().back()->PanelName() << " first";
  }
  const std::vector<std::string> before = OpenNames();
  // Read before the key is pressed, because afterwards the panel may be closing and could no
  // longer tell whether its way out could be tapped.
  const engine::Button* wayOut = panel->WayOut();
  const std::string wayOutState = !wayOut                     ? "it has no way out"
                                  : panel->CanTapNow(*wayOut) ? "its way out could be tapped"
                                                              : "its way out could not be tapped";

  UI().HandleUIBackAction();
  // Kept apart from the state a second later: a panel that refuses the key may still close by
  // itself within that second, and that must not count against it.
  const bool leftAtOnce = !panel->IsOpen() || panel->IsClosing();
  RunFrames(1s);
  const std::vector<std::string> after = OpenNames();
  const bool left = leftAtOnce || !panel->IsOpen() || panel->IsClosing();
  const bool opened = std::ranges::any_of(
      after, [&](const std::string& name) { return std::ranges::find(before, name) == before.end(); });

  switch (rule.Kind) {
    case BackKey::WayOut:
      // Leading out may mean closing, at once or within the second, or opening another panel, such
      // as a question whether to leave.
      EXPECT_TRUE(left || opened) << "the key did nothing where it should lead out; " << wayOutState;
      break;
    case BackKey::Refused:
      EXPECT_FALSE(leftAtOnce) << "the key closed it, which refuses it: " << rule.Why;
      if (stage_ && stage_->ExpectAfterKey) {
        stage_->ExpectAfterKey();
      } else {
        EXPECT_FALSE(opened) << "the key reached what lies below it";
      }
      // Holds with or without a stage: had the key gone through to the home page, the question
      // whether to leave the game would be open.
      EXPECT_FALSE(UI().GetPanel<Quit>());
      break;
    case BackKey::PassedOn:
      EXPECT_FALSE(panel->AcceptNativeBackTrigger());
      EXPECT_FALSE(leftAtOnce) << "the key closed it, which passes it on: " << rule.Why;
      if (stage_ && stage_->ExpectAfterKey) {
        // A base screen without a stage is not asked for more, as it has no home page above which
        // to pass the key on.
        stage_->ExpectAfterKey();
      } else if (!panel->IsBaseUI()) {
        // Over the home page, that page answers: it asks whether to leave the game.
        EXPECT_TRUE(UI().GetPanel<Quit>()) << "nothing below answered the key";
      }
      break;
  }
}

// The panel's name becomes the test's name, so it must be made of letters, digits or underscores
// and be unique.
INSTANTIATE_TEST_SUITE_P(BackKey, EveryPanel, testing::ValuesIn(PanelType::Names()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

/// The table of docs/back-key.md: each row's panels by name, and its reason.
std::map<std::string, std::string> DocumentedRefusals() {
  std::ifstream file(std::string(TESSALY_DOCS_DIR) + "/back-key.md");
  std::map<std::string, std::string> reasons;
  std::string line;
  bool inTable = false;
  while (std::getline(file, line)) {
    // Any second-level heading switches this, so rows of tables in other sections are left out.
    if (line.starts_with("## ")) inTable = line == "## Panels that refuse it";
    if (!inTable || !line.starts_with("| `")) continue;
    const size_t split = line.find(" | ");
    // Cuts off the leading bar and space, and the closing space and bar. For "| `A` | busy |" the
    // size is 14 and `split` is 5: the names are the 3 characters from 2, and the reason the 4
    // from 8.
    const std::string names = line.substr(2, split - 2), why = line.substr(split + 3, line.size() - split - 5);
    // `at` stands on an opening backtick; the inner search finds its closing one and the outer the
    // next opening one. With "`A`, `B`" it goes from 0 over 2 to 5, then ends.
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
      // The texts must match exactly, so a reworded reason fails here until both are the same.
      EXPECT_EQ(found->second, rule.Why) << name;
    }
  }
  std::vector<std::string> stale;
  for (const auto& [name, why] : documented) {
    // Catches a panel whose rule has changed and also a name that is no longer registered.
    if (!refusing.contains(name)) stale.push_back(name);
  }
  EXPECT_THAT(stale, IsEmpty()) << "docs/back-key.md lists panels that do not refuse the key";
}

}  // namespace
