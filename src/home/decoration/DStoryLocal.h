#pragma once

#include <string>
#include <vector>

#include "home/decoration/StoryScene.h"

/// How far a scene's guides have come. Steps only grow.
enum class StorySceneGudieStep {
  Null = 0,
  AutoShowGuideUI = 1,
  FirstLoginGuide = 2,
  FirstOpenSceneGuide = 3,
  FirstPassGuide = 4
};

constexpr auto NamesOf(StorySceneGudieStep) {
  using enum StorySceneGudieStep;
  return std::to_array<EnumName<StorySceneGudieStep>>({{Null, "Null"},
                                                       {AutoShowGuideUI, "AutoShowGuideUI"},
                                                       {FirstLoginGuide, "FirstLoginGuide"},
                                                       {FirstOpenSceneGuide, "FirstOpenSceneGuide"},
                                                       {FirstPassGuide, "FirstPassGuide"}});
}

/// The saved state of the decoration story: single values in the stored settings, read and written at once.
namespace DStoryLocal {

struct Keys {
  static constexpr std::string_view ModuleKey = "story";
  static constexpr std::string_view DecorationKey = "decoration";
  static constexpr std::string_view SceneState = "scene_state";
  static constexpr std::string_view ItemState = "item_state";
  static constexpr std::string_view VideoState = "video_state";
  static constexpr std::string_view SceneGuideStep = "scene_guide_step";
  static constexpr std::string_view DecorationFirstFixGuide = "decoration_first_fix_guide";
  static constexpr std::string_view LastFixedAnimIds = "last_fixed_anim_ids";
  static constexpr std::string_view LastOpenedAnimIds = "last_opened_anim_ids";
  static constexpr std::string_view FirstEnterSceneES = "first_enter_scene_es";
  static constexpr std::string_view DecorationCombined = "decoration_combined";
  static constexpr std::string_view StoryLevelIntro = "story_level_intro";
};

/// The module of the type's keys joined with `suffix`.
std::string GetFullKey(FixtureType type, std::string_view suffix);

StoryState LoadSceneState(FixtureType type, int sceneId);
void SaveSceneState(FixtureType type, int sceneId, StoryState state);
StoryState LoadItemState(FixtureType type, int itemId);
void SaveItemState(FixtureType type, int itemId, StoryState state);
bool LoadIsNeedShowVideo(FixtureType type, int sceneId);
void SaveVideoShowFinish(FixtureType type, int sceneId);
StorySceneGudieStep LoadSceneGudieStep(FixtureType type, int sceneId);
void SaveSceneGudieStep(FixtureType type, StorySceneGudieStep step, int sceneId);
bool LoadCanShowDecorationFirstFixGuide();
void SaveShowDecorationFirstFixGuide();
/// The first story level says what a story level is, once.
bool LoadCanShowStoryLevelIntro();
void SaveShowStoryLevelIntro();

std::vector<int> LastFixedAnimIds();
void SetLastFixedAnimIds(const std::vector<int>& ids);
void ClearLastFixedAnimIds();
std::vector<int> LastOpenedAnimIds();
void SetLastOpenedAnimIds(const std::vector<int>& ids);
void ClearLastOpenedAnimIds();

bool LoadDecorationFirstEnterSceneES(int sceneId);
void SaveDecorationFirstEnterSceneES(int sceneId);
bool DecorationCombined();
void SetDecorationCombined(bool combined);

/// A state's stored name; any text that names none, in any case but the member's own, reads as `Close`.
std::string StateToString(StoryState state);
StoryState StringToState(std::string_view text);
std::string SceneGudieToString(StorySceneGudieStep step);
StorySceneGudieStep StringToSceneGudie(std::string_view text);

}  // namespace DStoryLocal
