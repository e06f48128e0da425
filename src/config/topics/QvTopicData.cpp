/*
 * Reads a topic's values and renders them as text for reports, descriptions and trigger checks.
 * JSON values add a cache that GetJson fills at the first read; while it holds a document, newer
 * text gets in only through Init or RefreshJsonConfigByRemote. The rendering methods walk
 * `values_` in declaration order and keep a place for each value, so a field is known by its
 * position.
 */
#include "config/topics/QvTopicData.h"

#include "config/topics/QvTopicConfig.h"
#include "config/topics/TopicJson.h"

namespace {

/// The pipeline's parameter strings follow the rules of a format without arguments: doubled braces stand for one, and a
/// text with a lone brace has no such form.
std::optional<std::string> CollapseBraces(std::string_view text) {
  std::string collapsed;
  for (std::size_t i = 0; i < text.size(); ++i) {
    collapsed += text[i];
    if (text[i] != '{' && text[i] != '}') continue;
    // The increment steps over the second brace of a pair: "{{1}}" becomes "{1}", while "{1}"
    // fails at its first brace and a text that ends in a lone brace fails at the size test.
    if (++i == text.size() || text[i] != text[i - 1]) return std::nullopt;
  }
  return collapsed;
}

}  // namespace

// A served 2.9 reads as 2, and a number outside the 32-bit range as 0.
int TopicX::GetInt() const { return TruncateToInt(GetDouble()); }

double TopicX::GetDouble() const {
  if (local_) return std::get<double>(*local_);
  const double fallback = std::get<double>(default_);
  return topic_.config_ ? topic_.config_->GetDouble(key_, fallback) : fallback;
}

bool TopicX::GetBool() const {
  if (local_) return std::get<bool>(*local_);
  const bool fallback = std::get<bool>(default_);
  return topic_.config_ ? topic_.config_->GetBoolean(key_, fallback) : fallback;
}

std::string TopicX::GetString() const {
  if (local_) return std::get<std::string>(*local_);
  const auto& fallback = std::get<std::string>(default_);
  return topic_.config_ ? topic_.config_->GetString(key_, fallback) : fallback;
}

TopicDocument TopicX::GetJson() const {
  if (!jsonConfig_) UpdateJsonConfig(GetString());
  return jsonConfig_;
}

void TopicX::UpdateJsonConfig(std::string text) const {
  if (text == parsedText_) return;
  // Remembered before parsing, so that a malformed text is parsed and logged once and not again at
  // the next GetJson. Such a text leaves the former document in place, whereas an empty one clears
  // it.
  parsedText_ = std::move(text);
  if (parsedText_.empty()) {
    jsonConfig_ = nullptr;
  } else if (auto json = ParseJson(parsedText_); json && json->is_object()) {
    jsonConfig_ = std::make_shared<const Json>(std::move(*json));
  } else {
    Logging::Error("UpdateJsonConfig Error:\"{}\" of {} is not a JSON object", key_, topic_.TopicId());
  }
}

std::string TopicX::ESField() const {
  switch (type_) {
    case TopicValueType::INT:
      // Taken from the double, so a served 1.5 is reported with its fraction although GetInt reads
      // 1.
      return Text::ToString(GetDouble());
    case TopicValueType::BOOL:
      return Text::ToString(GetBool());
    case TopicValueType::STRING:
      return GetString();
    case TopicValueType::DOUBLE:
      return {};
    case TopicValueType::JSON:
      break;
  }
  const TopicDocument json = GetJson();
  if (!json) return {};
  try {
    return ConvertJson<std::string>(json->value("Config_Value_Name", Json("")));
  } catch (const std::exception&) {
    Logging::Error("GetESParamValue config json error, topicId: {}", topic_.TopicId());
    return {};
  }
}

void QvTopicData::Init(std::shared_ptr<QvTopicConfig> config) {
  config_ = std::move(config);
  // Documents are parsed again when next asked for: reading one now would count as the player having met its topic.
  for (TopicX* value : values_) {
    value->jsonConfig_ = nullptr;
    // Without this, UpdateJsonConfig would take an unchanged text as already parsed and leave the
    // document null.
    value->parsedText_.clear();
  }
}

bool QvTopicData::HasServedVariation() const {
  const bool hasLocalValue =
      std::ranges::any_of(values_, [](const TopicX* value) { return value->local_.has_value(); });
  return hasLocalValue || (config_ && config_->HasServedVariation());
}

void QvTopicData::RefreshJsonConfigByRemote() {
  for (const TopicX* value : values_) {
    // The cache has no lock, so this belongs on the thread that calls GetJson. Readers that still
    // hold the former document keep it alive through their own pointer.
    if (value->type_ == TopicValueType::JSON) value->UpdateJsonConfig(value->GetString());
  }
}

std::string QvTopicData::GetESParamValue() const {
  std::vector<std::string> fields;
  for (const TopicX* value : values_) {
    const auto field = CollapseBraces(value->ESField());
    if (!field) Logging::Error("GetESParamValue appendformat error, topicId: {} {}", topicId_, value->key_);
    // A rejected field still takes its place as an empty one, or the later values would shift by a
    // comma.
    fields.push_back(field.value_or(""));
  }
  return Text::Join(fields, ",");
}

bool QvTopicData::CheckTopicValueEqual(std::string_view key, std::string_view text) const {
  const TopicX* value = Find(key);
  if (!value) return false;
  const auto equals = [&](const auto& trigger, auto current) {
    if (!trigger) Logging::Error("The trigger \"{}\" is no value of \"{}\" of {}", text, key, topicId_);
    // An unparsable trigger is an empty optional, which equals no value. An INT is compared after
    // truncation, so a served 5.7 meets the trigger "5".
    return trigger == current;
  };
  if (value->type_ == TopicValueType::INT) return equals(Text::ParseInt(text), value->GetInt());
  if (value->type_ == TopicValueType::BOOL) return equals(Text::ParseBool(text), value->GetBool());
  return value->type_ == TopicValueType::STRING && text == value->GetString();
}

std::string QvTopicData::GetDescription() const {
  std::vector<std::string> entries;
  for (const TopicX* value : values_) {
    const std::string text = value->type_ == TopicValueType::JSON ? value->GetString() : value->ESField();
    entries.push_back(value->type_ == TopicValueType::DOUBLE ? "" : fmt::format("{}: {}", value->key_, text));
  }
  return Text::Join(entries, "; ");
}
