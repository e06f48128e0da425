/*
 * Stores the tutorial step and the box reward flag, folding the steps from the final one upwards
 * into a single finished value.
 */
#include "save/DGuide.h"

#include "save/SettingsX.h"

namespace {

constexpr std::string_view kProgress = "progress";
constexpr int kFinishedProgress = 999;

/// This flag is kept under the grid strategies' module.
std::string BoxRewardGuideKey() { return Storages::Key("GridStrategy", "BoxRewardGuide"); }

}  // namespace

int DGuide::Progress() const { return Read<int>(kProgress, DefaultProgress); }

// With FinalProgressStep at 3, step 2 is stored as 2, while 3 and 4 are stored as 999, the value
// that Finished tests for.
void DGuide::SetProgress(int step) { Write<int>(kProgress, step >= FinalProgressStep ? kFinishedProgress : step); }

bool DGuide::Finished() const { return Progress() >= kFinishedProgress; }

bool DGuide::BoxRewardGuide() const { return SettingsX::GetBool(BoxRewardGuideKey()); }

void DGuide::SetBoxRewardGuide(bool shown) { SettingsX::SetBool(BoxRewardGuideKey(), shown); }
