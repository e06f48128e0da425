/*
 * Keeps the progress of the decoration and story scenes in the preferences. Each value has a key
 * made of the fixture type's module, a key name and, for values kept per scene or item, the id.
 * States and guide steps are stored as text through the converters at the end, flags as 0 or 1,
 * and id lists through SettingsX. Loading and saving must build the same key, which is why both
 * sides go through the same helpers.
 */
#include "home/decoration/DStoryLocal.h"

#include <charconv>

#include "platform/Prefs.h"
#include "save/SaveRecord.h"
#include "save/SettingsX.h"

namespace DStoryLocal {

namespace {

// Every type other than Decoration shares the one module key.
std::string_view Module(FixtureType type) {
  return type == FixtureType::Decoration ? Keys::DecorationKey : Keys::ModuleKey;
}

// Joins name and id with an underscore, so a key "k" and id 12 give the suffix "k_12" within the
// type's module.
std::string IdKey(FixtureType type, std::string_view key, int id) {
  return GetFullKey(type, fmt::format("{0}_{1}", key, id));
}

std::string DecorationKey(std::string_view key) { return GetFullKey(FixtureType::Decoration, key); }

/// The enumeration's parse: a member's name or its decimal value; anything else is the zero member.
template <class Enum>
Enum Parse(std::string_view text) {
  // Names are tried first, then numbers. "1" gives the member whose value is 1; "1x" leaves a
  // character unread, and a number that no member has finds no match, so both end as the zero
  // member.
  if (const auto named = ParseEnum<Enum>(text)) return *named;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error == std::errc() && end == text.data() + text.size()) {
    for (const auto& [member, name] : NamesOf(Enum{})) {
      if (static_cast<int>(member) == value) return member;
    }
  }
  return Enum{};
}

std::vector<int> ReadIds(std::string_view key) {
  const std::string full = DecorationKey(key);
  // A list that was never saved reads as empty, without asking SettingsX for it.
  return Prefs::HasKey(full) ? SettingsX::GetIntArray(full) : std::vector<int>{};
}

}  // namespace

std::string GetFullKey(FixtureType type, std::string_view suffix) { return Storages::Key(Module(type), suffix); }

StoryState LoadSceneState(FixtureType type, int sceneId) {
  return StringToState(Prefs::GetString(IdKey(type, Keys::SceneState, sceneId)));
}

void SaveSceneState(FixtureType type, int sceneId, StoryState state) {
  Prefs::SetString(IdKey(type, Keys::SceneState, sceneId), StateToString(state));
}

StoryState LoadItemState(FixtureType type, int itemId) {
  return StringToState(Prefs::GetString(IdKey(type, Keys::ItemState, itemId)));
}

void SaveItemState(FixtureType type, int itemId, StoryState state) {
  Prefs::SetString(IdKey(type, Keys::ItemState, itemId), StateToString(state));
}

bool LoadIsNeedShowVideo(FixtureType type, int sceneId) {
  // An unset flag counts as 1, so the video is due until SaveVideoShowFinish writes 0. The guide,
  // intro and first-entry flags below work the same way.
  return Prefs::GetInt(IdKey(type, Keys::VideoState, sceneId), 1) == 1;
}

void SaveVideoShowFinish(FixtureType type, int sceneId) { Prefs::SetInt(IdKey(type, Keys::VideoState, sceneId), 0); }

StorySceneGudieStep LoadSceneGudieStep(FixtureType type, int sceneId) {
  return StringToSceneGudie(Prefs::GetString(IdKey(type, Keys::SceneGuideStep, sceneId)));
}

// The step comes before the scene id here, unlike the id-then-value order of the other savers.
void SaveSceneGudieStep(FixtureType type, StorySceneGudieStep step, int sceneId) {
  Prefs::SetString(IdKey(type, Keys::SceneGuideStep, sceneId), SceneGudieToString(step));
}

bool LoadCanShowDecorationFirstFixGuide() {
  return Prefs::GetInt(DecorationKey(Keys::DecorationFirstFixGuide), 1) == 1;
}

void SaveShowDecorationFirstFixGuide() { Prefs::SetInt(DecorationKey(Keys::DecorationFirstFixGuide), 0); }

bool LoadCanShowStoryLevelIntro() { return Prefs::GetInt(DecorationKey(Keys::StoryLevelIntro), 1) == 1; }
void SaveShowStoryLevelIntro() { Prefs::SetInt(DecorationKey(Keys::StoryLevelIntro), 0); }

std::vector<int> LastFixedAnimIds() { return ReadIds(Keys::LastFixedAnimIds); }
void SetLastFixedAnimIds(const std::vector<int>& ids) {
  SettingsX::SetIntArray(DecorationKey(Keys::LastFixedAnimIds), ids);
}
// Stores an empty list instead of removing the key.
void ClearLastFixedAnimIds() { SetLastFixedAnimIds({}); }
std::vector<int> LastOpenedAnimIds() { return ReadIds(Keys::LastOpenedAnimIds); }
void SetLastOpenedAnimIds(const std::vector<int>& ids) {
  SettingsX::SetIntArray(DecorationKey(Keys::LastOpenedAnimIds), ids);
}
void ClearLastOpenedAnimIds() { SetLastOpenedAnimIds({}); }

bool LoadDecorationFirstEnterSceneES(int sceneId) {
  return Prefs::GetInt(IdKey(FixtureType::Decoration, Keys::FirstEnterSceneES, sceneId), 1) == 1;
}

void SaveDecorationFirstEnterSceneES(int sceneId) {
  Prefs::SetInt(IdKey(FixtureType::Decoration, Keys::FirstEnterSceneES, sceneId), 0);
}

// Unlike the flags above, this one is false until it is set.
bool DecorationCombined() { return Prefs::GetInt(DecorationKey(Keys::DecorationCombined), 0) == 1; }
void SetDecorationCombined(bool combined) { Prefs::SetInt(DecorationKey(Keys::DecorationCombined), combined ? 1 : 0); }

// Writes the member's name, so reordering the enumeration keeps old saves readable, while renaming
// a member makes its saved text read as the zero member.
std::string StateToString(StoryState state) { return std::string(NameOf(state)); }
StoryState StringToState(std::string_view text) { return Parse<StoryState>(text); }
std::string SceneGudieToString(StorySceneGudieStep step) { return std::string(NameOf(step)); }
StorySceneGudieStep StringToSceneGudie(std::string_view text) { return Parse<StorySceneGudieStep>(text); }

}  // namespace DStoryLocal
