#include "platform/Json.h"

#include <fmt/format.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/Http.h"
#include "platform/Log.h"

namespace platform {
namespace {

/// An object with more members than this finds its repeated keys through an index rather than by walking its members.
constexpr size_t kIndexedFrom = 16;
/// How many values pass between two looks at whether the parse is still wanted.
constexpr size_t kValuesBetweenLooks = 4096;

/// Builds the document in one pass. The library's own builder looks each key up among the members before it, which
/// makes an ordered object take time in the square of its size.
class Builder {
 public:
  using string_t = Json::string_t;

  Builder(const JsonLimits& limits, Json& root) : limits_(limits), root_(root) {}

  bool null() { return Value(nullptr); }
  bool boolean(bool value) { return Value(value); }
  bool number_integer(Json::number_integer_t value) { return Value(value); }
  bool number_unsigned(Json::number_unsigned_t value) { return Value(value); }
  bool number_float(Json::number_float_t value, const string_t&) { return Value(value); }
  bool string(string_t& value) { return Value(std::move(value)); }
  /// Text never holds one.
  bool binary(Json::binary_t&) { return false; }

  bool start_object(size_t) { return Open(Json::object()); }
  bool start_array(size_t) { return Open(Json::array()); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }

  bool key(string_t& name) {
    auto& members = open_.back()->get_ref<Json::object_t&>();
    // A small object is searched as it grows; a large one is rid of repeated keys once it is whole.
    if (members.size() <= kIndexedFrom) {
      for (auto& member : members) {
        if (member.first == name) {
          next_ = &member.second;
          return true;
        }
      }
    }
    if (members.size() >= limits_.members) {
      return Refuse(fmt::format("an object holds more than {} members", limits_.members));
    }
    members.Container::emplace_back(std::move(name), nullptr);
    next_ = &members.back().second;
    return true;
  }

  bool parse_error(size_t position, const std::string&, const nlohmann::detail::exception&) {
    if (why_.empty()) why_ = fmt::format("it is not JSON at byte {}", position);
    return false;
  }

  const std::string& Why() const { return why_; }

 private:
  /// As the library's own parser does, a repeated key keeps its first place and takes the last value.
  static void MergeRepeatedKeys(Json::object_t& members) {
    if (members.size() <= kIndexedFrom) return;
    std::unordered_map<std::string_view, size_t> first;
    first.reserve(members.size());
    std::vector<bool> repeated;
    for (size_t i = 0; i < members.size(); ++i) {
      const auto [place, added] = first.try_emplace(members.begin()[i].first, i);
      if (added) continue;
      repeated.resize(members.size());
      repeated[i] = true;
      members.begin()[place->second].second = std::move(members.begin()[i].second);
    }
    if (repeated.empty()) return;
    Json::object_t::Container kept;
    kept.reserve(first.size());
    for (size_t i = 0; i < members.size(); ++i) {
      if (!repeated[i]) kept.emplace_back(members.begin()[i].first, std::move(members.begin()[i].second));
    }
    static_cast<Json::object_t::Container&>(members) = std::move(kept);
  }

  template <class T>
  bool Value(T&& value) {
    if (!Count()) return false;
    Place() = Json(std::forward<T>(value));
    return true;
  }

  bool Open(Json container) {
    if (!Count()) return false;
    if (std::ssize(open_) >= limits_.depth) return Refuse(fmt::format("it nests deeper than {}", limits_.depth));
    Json& placed = Place();
    placed = std::move(container);
    open_.push_back(&placed);
    return true;
  }

  bool Close() {
    if (open_.back()->is_object()) MergeRepeatedKeys(open_.back()->get_ref<Json::object_t&>());
    open_.pop_back();
    return true;
  }

  /// Where the value that comes now goes.
  Json& Place() {
    if (open_.empty()) return root_;
    Json& container = *open_.back();
    if (container.is_array()) {
      auto& elements = container.get_ref<Json::array_t&>();
      elements.emplace_back();
      return elements.back();
    }
    return *std::exchange(next_, nullptr);
  }

  bool Count() {
    if (++values_ > limits_.values) return Refuse(fmt::format("it holds more than {} values", limits_.values));
    if (values_ % kValuesBetweenLooks == 0 && limits_.cancelled && limits_.cancelled()) {
      return Refuse("the program is closing");
    }
    return true;
  }

  bool Refuse(std::string why) {
    why_ = std::move(why);
    return false;
  }

  const JsonLimits& limits_;
  Json& root_;
  std::vector<Json*> open_;
  Json* next_ = nullptr;
  size_t values_ = 0;
  std::string why_;
};

}  // namespace

std::optional<Json> ParseJson(std::string_view text, const JsonLimits& limits, std::string* why) {
  Json root;
  Builder builder(limits, root);
  const bool parsed = Json::sax_parse(text, &builder, nlohmann::detail::input_format_t::json, /*strict=*/true);
  if (why) *why = parsed ? "" : builder.Why().empty() ? "it is not JSON" : builder.Why();
  if (!parsed) return std::nullopt;
  return std::optional<Json>(std::in_place, std::move(root));
}

std::optional<Json> ParseJson(std::string_view text) { return ParseJson(text, JsonLimits{}); }

std::optional<Json> ParseReply(std::string_view text, std::string_view what) {
  std::string why;
  auto json = ParseJson(text, JsonLimits::Reply(), &why);
  if (!json) Log::Error("{} is refused: {} ({} bytes)", what, why, text.size());
  return json;
}

JsonLimits JsonLimits::Reply() {
  return {.values = kReplyValues, .members = kReplyMembers, .depth = kReplyDepth, .cancelled = &Http::IsClosing};
}

std::string JsonText(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace platform
