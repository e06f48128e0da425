/*
 * Turns the area, robot identity and robot row tables into the opponents of a race. CreateRobots
 * first collects distinct identities in one list, partly through the player's area and otherwise
 * from any country, then walks the wanted types in order and gives the next identity a table row,
 * from which CreateRobot builds the robot. The lookups behind this come from one index that Tables
 * builds on its first call and keeps for the rest of the run, so the configuration must be loaded
 * before then.
 */
#include "activities/race/RankRobotFactory.h"

#include <fmt/format.h>
#include <algorithm>
#include <stdexcept>

#include "activities/race/RankUtil.h"
#include "config/tables/ActivityTables.h"
#include "core/Logging.h"
#include "core/Tools.h"
#include "platform/Text.h"
#include "profile/profile/PersonalInformationManager.h"
#include "save/DUser.h"
#include "services/device/NativeCaller.h"

namespace {

std::string Lower(std::string_view text) { return Text::ToLower(text); }

// The order is a contract with the callers of CreateRobots: position 0 of its count and level
// lists means RA, 1 means RB and 2 means RC.
constexpr std::array<std::string_view, 3> kTypeDefines = {RankRobotTypeDefine::RA, RankRobotTypeDefine::RB,
                                                          RankRobotTypeDefine::RC};

}  // namespace

// An area without countries gives an empty code, which GetRobotIdByCountry rejects, so that
// CreateRobots falls back to any country.
std::string AreaData::GetRandomCountry() const {
  if (CountryList.empty()) return {};
  const int index = Tools::GetRandomIndexByWeight(CountryWeightList);
  // The index is converted to an unsigned size before clamping, so a negative one becomes huge and
  // lands on the last country instead of outside the list.
  return CountryList[std::clamp<std::size_t>(index, 0, CountryList.size() - 1)];
}

// Tables stores the codes in lower case, so only the argument has to be lowered here.
bool AreaData::HasCountry(std::string_view code) const {
  return std::ranges::find(CountryList, Lower(code)) != CountryList.end();
}

const RankRobotFactory::Lookups& RankRobotFactory::Tables() {
  static const Lookups lookups = [] {
    Lookups built;
    for (const DataArea* area : DataArea::GetList()) {
      AreaData data;
      for (const std::string& entry : area->country_weight_list) {
        const auto parts = Text::Split(entry, '|');
        // Both lists must stay the same length, since a weight is matched to its country by
        // position. "US|30" gives "us" with weight 30; a bare "US" gives weight 0.
        if (parts.empty()) continue;
        data.CountryList.push_back(Lower(parts[0]));
        data.CountryWeightList.push_back(parts.size() > 1 ? std::atoi(parts[1].c_str()) : 0);
      }
      built.areaCountryDic.emplace_back(area->id, std::move(data));
    }
    for (const DataRank_Robot_Info* info : DataRank_Robot_Info::GetList()) {
      auto& ids = built.countryRobotDic[info->country];
      // The id list is empty only at a country's first robot, so each country is listed once and
      // GetRandomCountry favours none for having more robots.
      if (ids.empty()) built.countries.push_back(info->country);
      ids.push_back(info->id);
    }
    for (const DataRank_Robot* row : DataRank_Robot::GetList()) {
      // Keeps the highest level seen for each type, which CreateRobots uses when a type has no row
      // at the wanted level.
      auto [entry, added] = built.robotTypeMaxLevel.try_emplace(row->type, row->level);
      if (!added) entry->second = std::max(entry->second, row->level);
    }
    return built;
  }();
  return lookups;
}

std::string RankRobotFactory::CountryCode() {
  // An override that is set but empty counts as no override.
  if (DUser::GMCountryCode && !DUser::GMCountryCode->empty()) return *DUser::GMCountryCode;
  return NativeCaller::GetLocalCountry();
}

// The first area in table order that lists the country wins; the result is a copy.
std::optional<AreaData> RankRobotFactory::GetAreaByCountry(std::string_view code) {
  for (const auto& [id, area] : Tables().areaCountryDic)
    if (area.HasCountry(code)) return area;
  return std::nullopt;
}

// `chosen` is both the list of identities to avoid and the output: success appends exactly one id,
// and failure leaves it untouched. It fails for an empty code, a country without robots, or one
// whose robots are all taken or share the player's name.
bool RankRobotFactory::GetRobotIdByCountry(const std::string& code, std::vector<int>& chosen) {
  if (code.empty()) return false;
  const auto found = Tables().countryRobotDic.find(code);
  if (found == Tables().countryRobotDic.end()) return false;
  const std::string userName = PersonalInformationManager::Instance().GetUserName();
  std::vector<int> left;
  for (int id : found->second) {
    if (std::ranges::find(chosen, id) != chosen.end()) continue;
    const auto* info = DataRank_Robot_Info::Get(id);
    if (info && info->name != userName) left.push_back(id);
  }
  if (left.empty()) {
    Logging::Debug("该国家所有机器人都已添加，但还尝试获取该国家机器人");
    return false;
  }
  chosen.push_back(left[RankUtil::RandomRange(0, static_cast<int>(left.size()) - 1)]);
  return true;
}

std::string RankRobotFactory::GetRandomCountry() {
  const auto& countries = Tables().countries;
  if (countries.empty()) return {};
  return countries[RankUtil::RandomRange(0, static_cast<int>(countries.size()) - 1)];
}

std::string_view RankRobotFactory::GetRobotTypeDefine(std::size_t index) {
  return index < kTypeDefines.size() ? kTypeDefines[index] : RankRobotTypeDefine::RA;
}

std::vector<std::unique_ptr<ARankRobot>> RankRobotFactory::CreateRobots(RankEnum kind, float hardScale, int goal,
                                                                        int64_t destroyTime,
                                                                        const std::vector<int>& typeCounts,
                                                                        const std::vector<int>& typeLevels,
                                                                        bool useTotalDay, bool useWebTime) {
  if (typeCounts.size() != typeLevels.size()) {
    Logging::Error("A race asks for robots of {0} kinds with levels for {1}", typeCounts.size(), typeLevels.size());
    throw std::invalid_argument("创建机器人参数错误");
  }
  // A negative count adds nothing here and makes no robots in the loop below.
  int total = 0;
  for (int count : typeCounts) total += std::max(count, 0);

  // Identities: the first half from the player's area, where it is known.
  const int areaShare = total / 2;
  const auto area = GetAreaByCountry(CountryCode());
  Logging::Debug(fmt::format("CreateRobots num={0} us={1} area={2}", total, 0, areaShare));
  std::vector<int> chosen;
  // Runs once per wanted robot and adds at most one identity each time. A pass that lands on an
  // exhausted country is not repeated, so fewer identities than `total` can come out.
  for (int left = total; left > 0; --left) {
    bool got = false;
    // The share is measured by identities found, not by passes. With 5 robots the share is 2, so
    // the area is tried until two are chosen, and a failed area draw falls through to any country
    // in the same pass.
    if (static_cast<int>(chosen.size()) < areaShare && area)
      got = GetRobotIdByCountry(area->GetRandomCountry(), chosen);
    if (!got) GetRobotIdByCountry(GetRandomCountry(), chosen);
    Logging::Debug(fmt::format("CreateRobots left={0} cur={1}", left, chosen.size()));
  }

  // Rows: each type in order, at its level, or at its highest when it has none there.
  std::vector<std::unique_ptr<ARankRobot>> robots;
  // Runs on across the types, so when identities are short the later types go without: counts of 2
  // and 3 with 4 identities give 2 RA and 2 RB robots.
  std::size_t next = 0;
  for (std::size_t index = 0; index < typeCounts.size() && next < chosen.size(); ++index) {
    const std::string_view type = GetRobotTypeDefine(index);
    auto rowsAt = [type](int level) {
      std::vector<const DataRank_Robot*> rows;
      for (const DataRank_Robot* row : DataRank_Robot::GetList())
        if (row->type == type && row->level == level) rows.push_back(row);
      return rows;
    };
    auto candidates = rowsAt(typeLevels[index]);
    if (candidates.empty())
      if (auto max = Tables().robotTypeMaxLevel.find(std::string(type)); max != Tables().robotTypeMaxLevel.end())
        candidates = rowsAt(max->second);
    // A type without any rows is skipped without advancing `next`, which leaves its identities to
    // the types after it.
    if (candidates.empty()) continue;
    for (int i = 0; i < typeCounts[index] && next < chosen.size(); ++i) {
      // Rows are drawn independently, so robots of one type may share a row; only identities are
      // unique.
      const auto* row = candidates[RankUtil::RandomRange(0, static_cast<int>(candidates.size()) - 1)];
      robots.push_back(
          CreateRobot(chosen[next++], row->id, kind, hardScale, goal, destroyTime, useTotalDay, useWebTime));
    }
  }
  return robots;
}

std::unique_ptr<ARankRobot> RankRobotFactory::CreateRobot(int infoId, int argsId, RankEnum kind, float hardScale,
                                                          int goal, int64_t destroyTime, bool useTotalDay,
                                                          bool useWebTime) {
  const auto* info = DataRank_Robot_Info::Get(infoId);
  const auto* row = DataRank_Robot::Get(argsId);
  if (!info || !row) throw std::invalid_argument(fmt::format("no robot {0} or row {1}", infoId, argsId));
  RankRobotArgs args{.RobotLevel = row->level,
                     .UseWebTime = useWebTime,
                     .UseTotalDay = useTotalDay,
                     .DestroyTime = destroyTime,
                     .DailyWorkAndRestTime = row->daily_word_rest_time};
  // A larger scale shortens the step and so quickens the robot: 120 seconds at 1.5 become 80. A
  // scale of 0 or less leaves the time as it is, which also avoids dividing by zero.
  auto scaled = [hardScale](float seconds) { return hardScale > 0 ? seconds / hardScale : seconds; };
  std::unique_ptr<ARankRobot> robot;
  if (row->type == RankRobotTypeDefine::RB) {
    // A step robot draws its pace once, here, between the row's two bounds, and the scale is
    // applied to the drawn value. The purse robots below take the lower bound and a share ratio
    // instead.
    args.StepTime = scaled(static_cast<float>(RankUtil::RandomRange(row->pass_level_min, row->pass_level_max)));
    robot = std::make_unique<RankRobotStep>(info->name, info->country, kind, goal, args);
  } else if (row->type == RankRobotTypeDefine::RA || row->type == RankRobotTypeDefine::RC) {
    args.StepTime = scaled(static_cast<float>(row->pass_level_min));
    args.PurseRatio = row->fellow_ratio;
    robot = std::make_unique<RankRobotPurse>(info->name, info->country, kind, goal, args);
  } else {
    throw std::invalid_argument("机器人类型不存在 " + row->type);
  }
  Logging::Debug(fmt::format("创建机器人成功 hardScale={0} name={1} infoId={2} argsId={3}", hardScale, info->name,
                             infoId, argsId));
  return robot;
}
