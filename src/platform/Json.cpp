#include "platform/Json.h"

#include <fmt/format.h>

#include <memory>
#include <unordered_set>
#include <vector>

#include "platform/Http.h"
#include "platform/Log.h"

namespace platform {
namespace {

/// An object with more members than this finds a repeated key through an index rather than by walking its members.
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
    Frame& frame = open_.back();
    auto& members = frame.value->get_ref<Json::object_t&>();
    if (Json* repeated = Repeated(frame, members, name)) {
      // As the library's own parser does, a repeated key keeps its place and takes the later value.
      next_ = repeated;
      return true;
    }
    if (members.size() >= limits_.members) {
      return Refuse(fmt::format("an object holds more than {} members", limits_.members));
    }
    members.Container::emplace_back(std::move(name), nullptr);
    if (frame.index) {
      frame.index->insert(members.size() - 1);
    } else if (members.size() > kIndexedFrom) {
      frame.index = std::make_unique<Index>(members.size() * 2, KeyHash{&members}, KeyEqual{&members});
      for (size_t i = 0; i < members.size(); ++i) frame.index->insert(i);
    }
    next_ = &members.back().second;
    return true;
  }

  bool parse_error(size_t position, const std::string&, const nlohmann::detail::exception&) {
    if (why_.empty()) why_ = fmt::format("it is not JSON at byte {}", position);
    return false;
  }

  const std::string& Why() const { return why_; }

 private:
  /// A large object's members by their place, hashed and compared by their keys, which then need no copy.
  struct KeyHash {
    using is_transparent = void;
    const Json::object_t* members;
    size_t operator()(size_t place) const { return (*this)(members->begin()[place].first); }
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>()(key); }
  };
  struct KeyEqual {
    using is_transparent = void;
    const Json::object_t* members;
    bool operator()(size_t a, size_t b) const { return a == b; }
    bool operator()(size_t place, std::string_view key) const { return members->begin()[place].first == key; }
    bool operator()(std::string_view key, size_t place) const { return members->begin()[place].first == key; }
  };
  using Index = std::unordered_set<size_t, KeyHash, KeyEqual>;

  struct Frame {
    Json* value;
    std::unique_ptr<Index> index;
  };

  static Json* Repeated(const Frame& frame, Json::object_t& members, const string_t& name) {
    if (frame.index) {
      const auto found = frame.index->find(std::string_view(name));
      return found == frame.index->end() ? nullptr : &members.begin()[*found].second;
    }
    for (auto& member : members) {
      if (member.first == name) return &member.second;
    }
    return nullptr;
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
    open_.push_back({&placed, nullptr});
    return true;
  }

  bool Close() {
    open_.pop_back();
    return true;
  }

  /// Where the value that comes now goes.
  Json& Place() {
    if (open_.empty()) return root_;
    Json& container = *open_.back().value;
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
  std::vector<Frame> open_;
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
