#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "activities/race/RankEnum.h"
#include "platform/JsonFwd.h"
#include "platform/Owner.h"

enum class RankRobotType { Step = 0, Purse = 1 };
enum class RankRobotEvent { RobotFinish = 0, RobotProgressRefresh = 1 };

/// The row types of the robot table.
namespace RankRobotTypeDefine {
inline constexpr std::string_view RA = "RA";
inline constexpr std::string_view RB = "RB";
inline constexpr std::string_view RC = "RC";
}  // namespace RankRobotTypeDefine

namespace RobotLogger {
void Log(std::string_view text);
}

class IRobot {
 public:
  virtual ~IRobot() = default;
  virtual const std::string& Id() const = 0;
  virtual const std::string& Name() const = 0;
  virtual void Execute() = 0;
  virtual void Destroy() = 0;
};

/// What a new robot is given besides its identity.
struct RankRobotArgs {
  int RobotLevel = 0;
  float StepTime = 0;
  float PurseRatio = 0;  ///< purse robots only
  bool UseWebTime = false;
  bool UseTotalDay = false;
  int64_t DestroyTime = 0;
  std::vector<int> DailyWorkAndRestTime;
};
using RankRobotStepArgs = RankRobotArgs;
using RankRobotPurseArgs = RankRobotArgs;

/// A simulated racer: plays normal levels on its own schedule, in a daily cycle of rest and work, and turns each level
/// into progress of the race's kind. It reports to its race through RankRobotEvent.
class ARankRobot : public IRobot, public platform::Owner {
 public:
  ARankRobot(std::string name, std::string country, RankEnum kind, int goal, const RankRobotArgs& args);
  /// From a saved document; a missing or mistyped property stops the reading there.
  explicit ARankRobot(const platform::Json& document);
  ~ARankRobot() override;

  const std::string& Id() const override { return id_; }
  const std::string& Name() const override { return name_; }
  virtual RankRobotType RobotType() const = 0;
  virtual void OnLevelComplete() {}
  void Execute() override;
  virtual void OnFinish();
  /// Comes online: it plays what it would have played while it was off, and goes on at its pace.
  void OnLine();
  /// Goes off, and stops playing until it comes back.
  void OffLine();
  void Destroy() override;

  /// Plays a level when the robot works at `time` (now when 0 or less).
  bool TryExecute(int64_t time = 0);
  bool IsRest(int64_t time = 0) const;
  /// The goal reached, or the race's end passed.
  bool IsFinish(int64_t time = 0) const;
  bool IsGoalFinish() const { return RankGoals >= 1 && Cur >= RankGoals; }
  bool NeedShowProgress() const { return Show < Cur; }
  void MarkShowProgress() { Show = Cur; }
  void DispatchProgress(int amount);
  void GmProgress(int progress);
  std::string ToJson() const;
  bool IsOn() const { return isOn_; }
  int64_t Now() const;

  std::string Country;
  int RobotLevel = 0;
  RankEnum Kind = RankEnum::Level;
  int RankGoals = 0;
  int Cur = 0;
  int Show = 0;
  int CurLevel = 0;
  bool UseWebTime = false;
  bool UseTotalDay = false;
  std::vector<int> DailyWorkAndRestTime;
  int64_t LastExecuteTime = 0;
  int64_t LastCheckExecuteTime = 0;

  /// What one level is worth, by kind. Public for the pacing tests.
  static int LevelWordCount(int level);
  static int LevelLetterCount(int level);

 protected:
  virtual void JsonWriter(platform::Json& document) const;
  virtual void HandleWord();
  virtual void HandleLevel();
  virtual void HandleScore();
  virtual void HandleButterfly();
  virtual void HandleGoldenLetter();
  /// Plays the levels that fell in the time it was offline.
  virtual void CompensationTimesDurOffLine() = 0;
  /// Starts its timers, and stops them.
  virtual void StartPlaying() = 0;
  virtual void StopPlaying() = 0;
  void Add(int amount);
  /// Whether the robot has tried to play since it went offline.
  bool CheckedSinceOffline() const { return LastCheckExecuteTime >= offlineTime_; }
  std::string TimerName(std::string_view what) const;
  bool ReadOk() const { return readOk_; }

  int startLevel_ = 0;
  int64_t createTime_ = 0;
  int64_t destroyTime_ = 0;
  int64_t onlineTime_ = 0;
  int64_t offlineTime_ = 0;

 private:
  void Listen();

  std::string id_;
  std::string name_;
  bool isOn_ = false;
  bool readOk_ = true;
};

/// Plays one level every step time.
class RankRobotStep : public ARankRobot {
 public:
  RankRobotStep(std::string name, std::string country, RankEnum kind, int goal, const RankRobotStepArgs& args);
  explicit RankRobotStep(const platform::Json& document);

  RankRobotType RobotType() const override { return RankRobotType::Step; }
  void Tick() { TryExecute(); }
  float StepTime() const { return stepTime_; }

 protected:
  void JsonWriter(platform::Json& document) const override;
  void CompensationTimesDurOffLine() override;
  void StartPlaying() override;
  void StopPlaying() override;

 private:
  void CreateStepTimer();

  float stepTime_ = 0;
  bool hasTimer_ = false;
};

/// Follows the player: keeps a share of the player's levels gained since the race began, at the player's own pace.
class RankRobotPurse : public ARankRobot {
 public:
  RankRobotPurse(std::string name, std::string country, RankEnum kind, int goal, const RankRobotPurseArgs& args);
  explicit RankRobotPurse(const platform::Json& document);

  RankRobotType RobotType() const override { return RankRobotType::Purse; }
  void OnLevelComplete() override;
  void PassLevel();
  void AppendPassLevelTime();
  void CreatePassLevelTimer();
  void DestroyPassLevelTimer();
  float StepTime() const { return stepTime_; }
  const std::deque<int>& Queue() const { return passLevelTimeQueue_; }

 protected:
  void JsonWriter(platform::Json& document) const override;
  void HandleWord() override;
  void HandleScore() override;
  void HandleGoldenLetter() override;
  void CompensationTimesDurOffLine() override;
  void StartPlaying() override;
  void StopPlaying() override { DestroyPassLevelTimer(); }

 private:
  int QueueSum() const;

  float stepTime_ = 0;
  float purseRatio_ = 0;
  int userPassLevelTotalTime_ = 0;
  int selfPassLevelTotalTime_ = 0;
  std::deque<int> passLevelTimeQueue_;
  bool hasTimer_ = false;
};

/// Builds a robot from its saved document; null for an unknown "RobotType".
std::unique_ptr<ARankRobot> LoadRankRobot(const platform::Json& document);
