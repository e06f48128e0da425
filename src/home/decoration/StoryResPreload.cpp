/*
 * Downloads the scene being restored and its next neighbours ahead of need. Init hooks several
 * game events that lead to TryPreLoadStoryRes, which works out which resources are absent and
 * requests them in one batch. Once the last scene is complete, the next attempt unhooks the
 * listeners.
 */
#include "home/decoration/StoryResPreload.h"

#include "core/EventCenter.h"
#include "core/Tools.h"
#include "home/decoration/DecorationManager.h"
#include "resources/WzResTool.h"
#include "services/device/NetworkChecker.h"

namespace {

constexpr Seconds kAfterFetch = 0.2s;

void LogEvent(std::string_view message, const auto&... args) {
  Logging::Debug(std::string("StoryResPreload - ").append(message), args...);
}

}  // namespace

void StoryResPreload::Init() {
  EventCenter::AddListener(EventKeys::EventOnMainLevelComplete, this, [this](const EventObj& event) {
    if (const bool* groupEnd = event.Param1.If<bool>(); groupEnd && *groupEnd) TryPreLoadStoryRes();
  });
  EventCenter::AddListener(EventKeys::LaunchLoadingUIClose, this, [this] { TryPreLoadStoryRes(); });
  EventCenter::AddListener(FixtureEvent::OnItemStateChange, this, [this](const EventObj& event) {
    const StoryState* state = event.Param1.If<StoryState>();
    // An item that finishes its scene turns the scene Complete before this event goes out, so that
    // scene is no longer found here.
    const StoryScene* scene = CurrentScene();
    if (!state || *state != StoryState::Complete || !scene) return;
    const auto progress = DecorationManager::Instance().GetFixProgress(scene);
    // True with one unit of progress left, for example 9 of 10, so the fetch starts before the
    // scene ends.
    if (progress.totalValue - progress.fixedValue == 1) TryPreLoadStoryRes();
  });
  EventCenter::AddListener(DecorationEvent::OnQvFetched, this,
                           [this] { Timer::After(this, kAfterFetch, [this] { TryPreLoadStoryRes(); }); });
}

void StoryResPreload::RemoveListeners() { EventCenter::RemoveListeners(this); }

StoryScene* StoryResPreload::CurrentScene() {
  const auto& scenes = DecorationManager::Instance().SceneDic();
  const auto found = std::ranges::find(scenes, StoryState::Progress, &StoryScene::State);
  return found == scenes.end() ? nullptr : *found;
}

void StoryResPreload::TryPreLoadStoryRes() {
  const auto& scenes = DecorationManager::Instance().SceneDic();
  if (scenes.empty()) return;
  if (scenes.back()->State() == StoryState::Complete) {
    RemoveListeners();
    return;
  }
  const auto working = std::ranges::find_if(scenes, [](const StoryScene* scene) {
    return scene->State() != StoryState::Close && scene->State() != StoryState::Complete;
  });
  // When each scene is either closed or complete, the first one serves as the starting point.
  const int index = working == scenes.end() ? 0 : static_cast<int>(working - scenes.begin());
  const auto key = [&](int at) { return DecorationManager::GetResPath(scenes[at]->Id()); };
  std::vector<std::string> paths;
  // From index 3 in a list of 10 this looks at 4 and 5; near the end the size check stops it
  // sooner.
  for (int i = 0; index + i + 1 < static_cast<int>(scenes.size()) && i < MaxPreloadCount; ++i) {
    if (!WzResTool::AssetExists(key(index + i + 1))) paths.push_back(key(index + i + 1));
  }
  if (!WzResTool::AssetExists(key(index))) paths.insert(paths.begin(), key(index));
  // If 3, 4 and 5 are all absent there are three paths, one over the limit, and the furthest ahead
  // is dropped. The starting scene was put in front, so it stays.
  if (paths.size() > MaxPreloadCount) paths.pop_back();
  if (!Tools::IsNetworkConnect()) {
    LogEvent("no network, nothing is fetched");
    return;
  }
  if (paths.empty()) return;
  WzResTool::DownLoadAsset(this, paths, [](OperationStatus status) {
    LogEvent("download {0}", status == OperationStatus::Succeeded ? "Succeeded" : "Failed");
  });
}
