#include "remoteconfig/services/WzLocalConfigService.h"

#include "core/Logging.h"
#include "platform/Json.h"
#include "remoteconfig/services/DataExtensions.h"
#include "remoteconfig/services/StoredForms.h"

namespace remoteconfig {
namespace {

using namespace DataExtensions;
using Op = LocalTestSets::Op;

template <class E>
using Word = std::pair<std::string_view, E>;

constexpr Word<TopicType> kTopicTypes[] = {{"dungeon_once", TopicType::ONE_TIME},
                                           {"dungeon_day", TopicType::ONE_DAY},
                                           {"dungeon_self", TopicType::LOCAL_LIFE_TIME},
                                           {"dungeon_pop", TopicType::RTOT_POPUP}};
constexpr Word<CaseType> kCaseTypes[] = {{"npc_rt", CaseType::TEXT_RTOT}, {"npc_multi", CaseType::AB_TEST}};
constexpr Word<ContentType> kContentTypes[] = {
    {"number", ContentType::NUMBER}, {"boolean", ContentType::BOOLEAN}, {"quality", ContentType::LEVEL}};
constexpr Word<Op> kOps[] = {{"greater", Op::GT},     {"greater_like", Op::GE}, {"little", Op::LT},
                             {"little_like", Op::LE}, {"notlike", Op::NE},      {"have", Op::IN},
                             {"not_have", Op::NI}};

template <class E, size_t N>
E ByWord(const Word<E> (&words)[N], const std::string& word, E otherwise) {
  const auto found = std::ranges::find(words, word, &Word<E>::first);
  return found == std::end(words) ? otherwise : found->second;
}

/// The member when it is an array; else an empty one.
Json ArrayIfAny(const Json& json, std::string_view key) {
  const Json* member = GetJTokenData(json, key);
  return member && member->is_array() ? *member : Json::array();
}

void ReadNames(const Json& array, std::string_view key, Names& names) {
  for (const Json& element : array) names.push_back(TextOf(AsObject(element), key));
}

AppMeta GetAppMeta(const Json& root) {
  return {GetBool(root, "multi_game").value_or(false),
          {GetInt(root, "dungeon_pop"), GetInt(root, "dungeon_obj"), GetInt(root, "dungeon_once")},
          {GetInt(root, "refresh_scene"), GetInt(root, "trigger_scene"), GetInt(root, "auto_refrsh")}};
}

CustomAudiencePropertyMeta GetPropertyMeta(const Json& json) {
  CustomAudiencePropertyMeta meta{TextOf(json, "select_level"),
                                  ByWord(kContentTypes, TextOf(json, "desc"), ContentType::STRING)};
  ReadNames(ArrayIfAny(json, "value"), "level", meta.selectValues);
  std::erase(meta.selectValues, "");
  return meta;
}

TopicParams GetTopicParams(const Json& json) {
  TopicParams params{.version = GetInt(json, "subtask_version").value_or(0)};
  for (const Json& names : GetArray(json, "subtask_progress")) {
    if (!names.is_object()) continue;
    for (const auto& [index, name] : names.items())
      params.nameToParamKeyMap.Put({TextForm(name), *GetInt(Json(index))});
  }
  return params;
}

LocalTestSets::Value GetValue(const Json& json) {
  LocalTestSets::Value condition{.op = ByWord(kOps, TextOf(json, "trans"), Op::EQ)};
  const Json& operand = json.at("v");
  if (operand.is_string()) condition.value = TextForm(operand);
  if (operand.is_number_integer()) condition.value = *GetInt(operand);
  if (operand.is_array()) {
    Names& texts = condition.value.emplace<Names>();
    for (const Json& element : operand) {
      if (element.is_string()) texts.push_back(TextForm(element));
    }
  }
  return condition;
}

LocalTestSets::Audience GetAudience(const std::string& name, const Json& json) {
  using enum LocalTestSets::Operation;
  LocalTestSets::Audience audience{name, TextOf(json, "transform") == "maybe" ? OR : AND};
  for (const Json& value : ArrayIfAny(json, "vs")) audience.values.push_back(GetValue(AsObject(value)));
  return audience;
}

LocalTestSets::TestSet GetTestSet(const std::string& topicId, const Json& json) {
  LocalTestSets::TestSet testSet{TextOf(json, "rewardbox_id"), GetInt(json, "mine_channel").value_or(0)};
  for (const Json& caseJson : ArrayIfAny(json, "npcs")) {
    Topic& testCase = testSet.cases.emplace_back(WzLocalConfigService::GetTopic(topicId, caseJson));
    testCase.topicType = TopicType::LOCAL_LIFE_TIME;
    testCase.caseType = CaseType::AB_TEST;
  }
  for (const auto& [name, audience] : ObjectOf(json, "scene").items()) {
    testSet.audiences.push_back(GetAudience(name, AsObject(audience)));
  }
  return testSet;
}

LocalTestSets GetLocalTestSets(const Json& game) {
  LocalTestSets result;
  const Json* orders = GetJsonDataObject(game, "mine_rewardbox_seq");
  if (!orders) return result;

  Json byTopicId = Json::object();
  for (const Json& topic : GetArray(game, "mine_rewardboxs")) {
    const std::string topicId = TextOf(AsObject(topic), "dungeon_id");
    if (byTopicId.contains(topicId)) throw std::invalid_argument(topicId + " is repeated");
    if (!topicId.empty()) byTopicId[topicId] = topic;
  }
  for (const auto& order : orders->items()) {
    const Json* topic = GetJTokenData(byTopicId, order.key());
    if (!topic) continue;
    LocalTestSets::TopicTestSets testSets{.topicId = order.key()};
    for (const Json& testSet : AsArray(topic->at("rewardboxs"))) {
      testSets.idToTestSetsMap.Put(GetTestSet(order.key(), AsObject(testSet)));
    }
    for (const Json& id : ArrayIfAny(*orders, order.key())) testSets.testSetOrder.push_back(TextForm(id));
    result.topicIdToTopicTestSetsMap.Put(std::move(testSets));
  }
  return result;
}

void ReadSection(std::string_view section, auto&& read) {
  try {
    read();
  } catch (const std::exception& failure) {
    Logging::Error("LocalConfig Parsing Error => {}:{}", section, failure.what());
  }
}

}  // namespace

Topic WzLocalConfigService::GetTopic(const Json& topicJson) {
  return GetTopic(TextOf(topicJson, "dungeon_id"), topicJson);
}

Topic WzLocalConfigService::GetTopic(std::string topicId, const Json& topicJson) {
  const Json& caseJson = ObjectOf(ObjectOf(AsObject(topicJson), "npcs"), "npc_info");
  Topic topic{
      .topicId = std::move(topicId),
      .caseId = TextOf(caseJson, "npc_id"),
      .topicType = ByWord(kTopicTypes, TextOf(topicJson, "dungeon_type"), TopicType::LIFE_TIME),
      .isSpMultiLan = GetBool(topicJson, "multi_game").value_or(false),
      .caseType = ByWord(kCaseTypes, TextOf(topicJson, "npc_type"), CaseType::RULE),
      .caseLan = TextOf(topicJson, "multi_game"),
  };
  if (const Json* params = GetJsonDataObject(topicJson, "subtask_infos")) topic.topicParams = GetTopicParams(*params);
  for (const Json& prop : GetArray(caseJson, "npc_prop")) {
    if (!prop.contains("prop_values")) continue;
    if (auto x = ReadProp(prop)) topic.topicXs.Put(std::move(*x));
  }
  ReadNames(ArrayIfAny(topicJson, "local_tasks"), "task_name", topic.appEvents);
  ReadNames(GetArray(topicJson, "tasks"), "task_name", topic.events);
  return topic;
}

LocalConfig WzLocalConfigService::GetLocalConfig() const {
  const Json root = GetJObject(text_);
  const Json& game = AsObject(root.at("game"));
  const Json& gameInfo = AsObject(game.at("game_info"));

  LocalConfig config{.qvId = GetInt(gameInfo, "game_index"), .jsonId = TextOf(gameInfo, "game_id")};
  ReadSection("GetAppMeta", [&] { config.appMeta = GetAppMeta(root); });
  ReadSection("GetCustomAudiencePropertyMetas", [&] {
    for (const Json& meta : ArrayIfAny(gameInfo, "choose_game")) {
      config.customAudiencePropertyMetas.push_back(GetPropertyMeta(AsObject(meta)));
    }
  });
  ReadSection("GetAppEventNames", [&] { ReadNames(ArrayIfAny(game, "local_tasks"), "task_name", config.appEvents); });
  ReadSection("GetOthersAppEventNames",
              [&] { ReadNames(ArrayIfAny(root, "other_app_events"), "name", config.otherAppEvents); });
  ReadSection("GetLocalTestSets", [&] { config.localTestSets = GetLocalTestSets(game); });
  ReadSection("GetTopics", [&] {
    for (const Json& topic : GetArray(game, "dungeons")) config.topics.push_back(GetTopic(topic));
  });
  return config;
}

}  // namespace remoteconfig
