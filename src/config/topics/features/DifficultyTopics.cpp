#include "config/topics/features/DifficultyTopics.h"

#include "config/RemoteConfigManager.h"
#include "config/topics/TopicJson.h"
#include "save/DPlayData.h"

namespace {

float ScoreFor(const TopicJson& scores, int baseComplex) {
  return ElementClamped(scores.Or(std::vector<float>{}), baseComplex - 1);
}

}  // namespace

bool DifficultyTopics::ComplexOpen() const {
  return RemoteConfigManager::Instance().NewUser_1940() && LevelComplexStageSwitch();
}

bool DifficultyTopics::LevelComplexOpen() const {
  const int openLevel = OpenLevel();
  return openLevel > 0 && DPlayData::Instance().TopLevel() >= openLevel;
}

int DifficultyTopics::OpenLevel() const { return TopicJson(LevelComplexArgs)["open_level"].Or(0); }
int DifficultyTopics::GetPeriod() const { return TopicJson(LevelComplexArgs)["period"].Or(0); }
float DifficultyTopics::GetBeforeAmplitude() const { return TopicJson(LevelComplexArgs)["up_amplitude"].Or(0.0f); }
float DifficultyTopics::GetAfterAmplitude() const { return TopicJson(LevelComplexArgs)["down_amplitude"].Or(0.0f); }
float DifficultyTopics::GetSplitRate() const { return TopicJson(LevelComplexArgs)["plus_rate"].Or(0.0f); }
float DifficultyTopics::GetStartPos() const { return TopicJson(LevelComplexArgs)["start_pos"].Or(0.0f); }
int DifficultyTopics::GetBaseHard() const { return TopicJson(LevelComplexArgs)["base_hard"].Or(0); }
float DifficultyTopics::GetAdBScale() const { return TopicJson(LevelComplexArgs)["ad_b_scale"].Or(0.0f); }
float DifficultyTopics::GetAdIScale() const { return TopicJson(LevelComplexArgs)["ad_i_scale"].Or(0.0f); }
float DifficultyTopics::GetAdRScale() const { return TopicJson(LevelComplexArgs)["ad_rv_scale"].Or(0.0f); }

float DifficultyTopics::GetTimeScoreRate() const { return TopicJson(LevelComplexExperience)["time_rate"].Or(0.0f); }
float DifficultyTopics::GetHintScoreRate() const { return TopicJson(LevelComplexExperience)["hint_rate"].Or(0.0f); }
float DifficultyTopics::GetHandleScoreRate() const { return TopicJson(LevelComplexExperience)["play_rate"].Or(0.0f); }
float DifficultyTopics::GetNextCompareDelta() const { return TopicJson(LevelComplexExperience)["area_point"].Or(0.0f); }

std::vector<float> DifficultyTopics::GetHeartFlowScoreDeltaArr() const {
  return TopicJson(LevelComplexExperience)["passed_lv_scale"].Or(std::vector<float>{});
}

int DifficultyTopics::GetCheckBaseComplexInterval() const {
  return TopicJson(LevelComplexHardChangeRule)["keephardlevel"].Or(0);
}

float DifficultyTopics::GetAddBaseComplexScore1(int baseComplex) const {
  return ScoreFor(TopicJson(LevelComplexHardChangeRule)["canhint_addhard_array"], baseComplex);
}

float DifficultyTopics::GetAddBaseComplexScore2(int baseComplex) const {
  return ScoreFor(TopicJson(LevelComplexHardChangeRule)["nohint_addhard_array"], baseComplex);
}

float DifficultyTopics::GetSubBaseComplexScore1(int baseComplex) const {
  return ScoreFor(TopicJson(LevelComplexHardChangeRule)["canhint_subhard_array"], baseComplex);
}

float DifficultyTopics::GetSubBaseComplexScore2(int baseComplex) const {
  return ScoreFor(TopicJson(LevelComplexHardChangeRule)["nohint_subhard_array"], baseComplex);
}
