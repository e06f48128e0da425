#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "activities/race/RankRobot.h"

/// The countries of an area of the world and how often each one's robots are met there.
struct AreaData {
  std::vector<std::string> CountryList;
  std::vector<int> CountryWeightList;

  std::string GetRandomCountry() const;
  bool HasCountry(std::string_view code) const;
};

/// Makes the robots of a new race: about half from the player's area and the rest from anywhere, never the same
/// identity twice and never the player's own name, each with a robot row of the wanted type and level.
class RankRobotFactory {
 public:
  /// Throws std::invalid_argument when the two lists differ in length.
  static std::vector<std::unique_ptr<ARankRobot>> CreateRobots(RankEnum kind, float hardScale, int goal,
                                                               int64_t destroyTime, const std::vector<int>& typeCounts,
                                                               const std::vector<int>& typeLevels, bool useTotalDay,
                                                               bool useWebTime);
  /// Throws std::invalid_argument for a row of an unknown type.
  static std::unique_ptr<ARankRobot> CreateRobot(int infoId, int argsId, RankEnum kind, float hardScale, int goal,
                                                 int64_t destroyTime, bool useTotalDay, bool useWebTime);
  static std::optional<AreaData> GetAreaByCountry(std::string_view code);
  static bool GetRobotIdByCountry(const std::string& code, std::vector<int>& chosen);
  static std::string GetRandomCountry();
  static std::string_view GetRobotTypeDefine(std::size_t index);
  /// The player's country: the debug override, else the device's.
  static std::string CountryCode();

 private:
  struct Lookups {
    std::vector<std::pair<std::string, AreaData>> areaCountryDic;
    std::map<std::string, std::vector<int>> countryRobotDic;
    std::vector<std::string> countries;
    std::map<std::string, int> robotTypeMaxLevel;
  };
  static const Lookups& Tables();
};
