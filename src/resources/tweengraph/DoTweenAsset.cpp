/*
 * Turns the JSON text of a tween graph into a DoTweenAsset and keeps each loaded graph by name.
 * Parse reads the properties first, because the steps read after them may bind a field to a
 * property and are checked against its type. Each flow then becomes a tree of nodes, built by
 * ReadSteps calling itself for the steps under "then". Faults are thrown from wherever they are
 * found, and Load turns them into one logged error and an empty graph.
 */
#include "resources/tweengraph/DoTweenAsset.h"

#include "core/Logging.h"
#include "engine/Assets.h"
#include "platform/Json.h"
#include "platform/Paths.h"

namespace {

/// In the order of TweenValue's alternatives.
enum class Type { Bool, Int, Float, Vector, Color, String, Node, Curve };
// Indexed by TweenValue::index() as well as by Type, so this list, Type and the variant's
// alternatives must change together. A Vec2 has index 3, which is Type::Vector and "vector".
constexpr std::string_view kTypeNames[] = {"bool", "int", "float", "vector", "color", "string", "node", "curve"};

using FieldTypes = std::map<std::string_view, Type>;

// Fields that a step of whatever kind may set. ReadReference looks here before it looks at the
// kind's own fields, so a name listed here hides the same name in a kind.
const FieldTypes kCommonFields{{"Target", Type::Node},  {"From", Type::Bool},   {"Loop", Type::Int},
                               {"LoopType", Type::Int}, {"Delay", Type::Float}, {"Duration", Type::Float},
                               {"Curve", Type::Curve}};

struct Kind {
  TweenKind kind;
  FieldTypes ownFields;
};

// The kinds a step may name, with the extra fields each accepts and their types. A field that is
// neither here nor among the common ones makes the whole file fail to parse, so a new field has to
// be entered here before TweenStep can read it.
const std::map<std::string_view, Kind> kKinds{
    {"Prepare",
     {TweenKind::Prepare,
      {{"Active", Type::Bool},
       {"Position", Type::Vector},
       {"Rotation", Type::Float},
       {"Scale", Type::Vector},
       {"Alpha", Type::Float}}}},
    {"Spine", {TweenKind::Spine, {{"Animation", Type::String}, {"AnimationLoop", Type::Bool}}}},
    {"ParticleSystem", {TweenKind::ParticleSystem, {}}},
    {"Animation", {TweenKind::Animation, {{"Enable", Type::Bool}}}},
    {"Fade", {TweenKind::Fade, {{"TargetValue", Type::Float}}}},
    {"Move", {TweenKind::Move, {{"Relative", Type::Bool}, {"TargetValue", Type::Vector}}}},
    {"MoveToTarget", {TweenKind::MoveToTarget, {{"TargetValue", Type::Node}}}},
    {"PathToTarget", {TweenKind::PathToTarget, {{"Path", Type::Node}, {"TargetValue", Type::Node}}}},
    {"Rotation",
     {TweenKind::Rotation, {{"RotateMode", Type::Int}, {"Relative", Type::Bool}, {"TargetValue", Type::Float}}}},
    {"Scale", {TweenKind::Scale, {{"Relative", Type::Bool}, {"TargetValue", Type::Vector}}}},
    {"SortingLayer",
     {TweenKind::SortingLayer, {{"Click", Type::Bool}, {"SortingLayer", Type::String}, {"OrderInLayer", Type::Int}}}},
    {"Shake",
     {TweenKind::Shake,
      {{"ShakeType", Type::Int},
       {"ShakeValue", Type::Vector},
       {"Vibrato", Type::Int},
       {"Randomness", Type::Float},
       {"FadeOut", Type::Bool}}}},
    {"Punch",
     {TweenKind::Punch,
      {{"PunchType", Type::Int}, {"PunchValue", Type::Vector}, {"Vibrato", Type::Int}, {"Elasticity", Type::Float}}}},
    {"Delay", {TweenKind::Delay, {}}},
};

const std::map<std::string_view, float (*)(float)> kCurves{
    {"Linear", Ease::Linear},       {"InSine", Ease::InSine},         {"OutSine", Ease::OutSine},
    {"InOutSine", Ease::InOutSine}, {"InQuad", Ease::InQuad},         {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad}, {"InCubic", Ease::InCubic},       {"OutCubic", Ease::OutCubic},
    {"InBack", Ease::InBack},       {"InOutCubic", Ease::InOutCubic}, {"OutBack", Ease::OutBack},
    {"OutBounce", Ease::OutBounce}, {"OutElastic", Ease::OutElastic}};

[[noreturn]] void Refuse(std::string_view what, std::string_view name) {
  throw std::invalid_argument(fmt::format("{} \"{}\"", what, name));
}

// Returns a reference into the table, so the table must outlive its use. A miss throws with `what`
// and the name, which becomes the text that Load logs.
template <class Table>
const auto& Lookup(const Table& table, const std::string& name, std::string_view what) {
  const auto found = table.find(name);
  if (found == table.end()) Refuse(what, name);
  return found->second;
}

Vec2 ReadVector(const Json& json) {
  // A single number stands for both components: 0.5 reads as {0.5, 0.5}.
  if (json.is_number()) return {json.get<float>(), json.get<float>()};
  return {json.at(0).get<float>(), json.at(1).get<float>()};
}

Easing ReadCurve(const Json& json) {
  if (json.is_string()) return Lookup(kCurves, json.get<std::string>(), "unknown curve");
  std::vector<Vec2> keys;
  for (const Json& key : json) keys.push_back(ReadVector(key));
  // `at` makes an empty key list throw here, before `back` is called on it.
  const float first = keys.at(0).x, last = keys.back().x;
  // The tween passes t from 0 to 1, while the keys may span another range of x. With keys from x =
  // 0 to x = 2, t = 0.5 samples the curve at 1.
  return [=, curve = Ease::Curve(keys)](float t) { return curve(Lerp(first, last, t)); };
}

TweenValue ReadValue(Type type, const Json& json) {
  switch (type) {
    case Type::Bool:
      return json.get<bool>();
    case Type::Int:
      return json.get<int>();
    case Type::Float:
      return json.get<float>();
    case Type::Vector:
      return ReadVector(json);
    case Type::Color:
      return Color::Parse(json.get<std::string>()).value();
    case Type::String:
      return json.get<std::string>();
    case Type::Node:
      // Null leaves the name empty, which makes DoTweenParser::Resolve use the node that is set at
      // run time.
      return TweenNode{.name = json.is_null() ? "" : json.get<std::string>()};
    case Type::Curve:
      return ReadCurve(json);
  }
  return {};
}

TweenValue ReadProperty(const Json& json) {
  for (const auto& [typeName, value] : json.items()) {
    // The type is the key itself: {"float": 0.3} finds "float" at position 2, which is
    // Type::Float, and reads 0.3 as one. Keys that name no type are passed over, and the first
    // that does decides.
    const auto type = std::ranges::find(kTypeNames, typeName);
    if (type != std::end(kTypeNames)) return ReadValue(static_cast<Type>(type - kTypeNames), value);
  }
  Refuse("a property without a type:", JsonText(json));
}

/// Without a `type`, a plain value is a flag or a number and any property will do.
DoTweenPropertyReference ReadField(std::optional<Type> type, const Json& json, const TweenProperties& properties) {
  // A string that starts with '$' is always a binding: "$speed" refers to the property "speed". A
  // plain string value therefore cannot begin with that character.
  if (!json.is_string() || !json.get<std::string>().starts_with('$')) {
    return {.value = ReadValue(type.value_or(json.is_boolean() ? Type::Bool : Type::Float), json)};
  }
  const std::string name = json.get<std::string>().substr(1);
  const TweenValue& value = Lookup(properties, name, "unknown property");
  // Checked once here, so that a step can later take the value as the type its field declares. An
  // animator parameter has no declared type and skips the check.
  if (type && value.index() != static_cast<size_t>(*type)) Refuse("a field bound to another type:", name);
  // The value kept beside the name is the file's own. A view that holds the property supplies its
  // current value instead, through DoTweenParser::Bind.
  return {value, name};
}

DoTweenReference ReadReference(const Json& json, const TweenProperties& properties) {
  const Kind& kind = Lookup(kKinds, json.at("kind").get<std::string>(), "unknown kind");
  DoTweenReference reference{.kind = kind.kind};
  const bool isAnimation = kind.kind == TweenKind::Animation;
  for (const auto& [name, value] : json.items()) {
    // The kind has been read above, and "then" belongs to ReadSteps; neither is a field, and the
    // lookup below would refuse them.
    if (name == "kind" || name == "then") continue;
    if (isAnimation && name == "Parameters") {
      // The keys are the animator's own names, so they are not checked against a table. Other
      // kinds have no such groups, and there "Parameters" or "Triggers" is refused as an unknown
      // field.
      for (const auto& [key, entry] : value.items()) reference.parameters[key] = ReadField({}, entry, properties);
    } else if (isAnimation && name == "Triggers") {
      for (const auto& [key, entry] : value.items()) reference.triggers[key] = ReadField(Type::Bool, entry, properties);
    } else {
      const Type type = Lookup(kCommonFields.contains(name) ? kCommonFields : kind.ownFields, name, "unknown field");
      reference.fields[name] = ReadField(type, value, properties);
    }
  }
  return reference;
}

std::vector<DoTweenFlowNode> ReadSteps(const Json& steps, const TweenProperties& properties) {
  std::vector<DoTweenFlowNode> nodes;
  for (const Json& step : steps) {
    // A step without "then" gets an empty array, which ends the recursion.
    nodes.push_back({ReadReference(step, properties), ReadSteps(step.value("then", Json::array()), properties)});
  }
  return nodes;
}

}  // namespace

std::string_view TypeNameOf(const TweenValue& value) { return kTypeNames[value.index()]; }

std::shared_ptr<const DoTweenAsset> DoTweenAsset::Parse(std::string_view text) {
  const Json json = Json::parse(text), properties = json.value("properties", Json::object());
  auto asset = std::make_shared<DoTweenAsset>();
  for (const auto& [name, property] : properties.items()) asset->propertyReferences[name] = ReadProperty(property);
  for (const Json& flow : json.at("flows")) {
    // The flow's root node has no reference. It does nothing itself, and its children, the
    // top-level steps, start together.
    asset->flowReferences.push_back({.id = flow.value("id", ""),
                                     .autoPlay = flow.value("autoPlay", false),
                                     .flow = {.children = ReadSteps(flow.at("steps"), asset->propertyReferences)}});
  }
  return asset;
}

std::shared_ptr<const DoTweenAsset> DoTweenAsset::Load(const std::string& name) {
  // Allocated once and never destroyed, so the cached graphs stay valid until the process ends.
  static auto& loaded = *new std::map<std::string, std::shared_ptr<const DoTweenAsset>>;
  // Creates an empty entry for a new name. Both ways out of the block below fill it, so a graph
  // that failed is remembered too: later calls get the same empty asset, without another read or
  // log entry.
  auto& asset = loaded[name];
  if (asset) return asset;
  try {
    const auto file = Assets::Find("tweengraphs/" + name, ".json");
    if (!file) throw std::runtime_error("there is no such file");
    asset = Parse(Paths::ReadFile(*file).value_or(""));
  } catch (const std::exception& failure) {
    Logging::Error("The tween graph \"{}\" cannot be read: {}", name, failure.what());
    asset = std::make_shared<DoTweenAsset>();
  }
  return asset;
}
