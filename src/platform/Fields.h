#pragma once

#include <string_view>
#include <tuple>
#include <type_traits>

/// Declares a record's field list, under the members' own names. The one list decodes a table row, packs it, converts
/// it to and from JSON (platform/Json.h) and sets a field by name.
///
///     struct Reward {
///       int id = 0;
///       int count = 0;
///       FIELDS(Reward, id, count)
///     };
///
/// Where stored names differ from the members', write the function out:
///
///     static constexpr auto Fields() { return std::tuple{Field{"Id", &Reward::id}}; }
#define FIELDS(Record, ...) \
  static constexpr auto Fields() { return std::tuple{FIELDS_EXPAND(FIELDS_EACH(Record, __VA_ARGS__))}; }

#define FIELDS_EACH(Record, member, ...) \
  ::platform::Field{#member, &Record::member} __VA_OPT__(, FIELDS_AGAIN FIELDS_PARENS(Record, __VA_ARGS__))
#define FIELDS_AGAIN() FIELDS_EACH
#define FIELDS_PARENS ()
#define FIELDS_EXPAND(...) FIELDS_EXPAND16(FIELDS_EXPAND16(FIELDS_EXPAND16(FIELDS_EXPAND16(__VA_ARGS__))))
#define FIELDS_EXPAND16(...) FIELDS_EXPAND4(FIELDS_EXPAND4(FIELDS_EXPAND4(FIELDS_EXPAND4(__VA_ARGS__))))
#define FIELDS_EXPAND4(...) FIELDS_EXPAND1(FIELDS_EXPAND1(FIELDS_EXPAND1(FIELDS_EXPAND1(__VA_ARGS__))))
#define FIELDS_EXPAND1(...) __VA_ARGS__

namespace platform {

/// One named member of a record.
template <class Record, class Value>
struct Field {
  std::string_view name;
  Value Record::*member;
};
template <class Record, class Value>
Field(const char*, Value Record::*) -> Field<Record, Value>;

template <class T>
concept HasFields = requires {
  std::remove_cvref_t<T>::Fields();
};

/// Calls `visit(name, value)` for each field, in the declared order.
template <HasFields Record, class Visitor>
void ForEachField(Record& record, Visitor&& visit) {
  std::apply([&](auto... field) { (visit(field.name, record.*field.member), ...); },
             std::remove_const_t<Record>::Fields());
}

/// Calls `visit(value)` for the field of that name; false when the record has none.
template <HasFields Record, class Visitor>
bool VisitField(Record& record, std::string_view name, Visitor&& visit) {
  bool found = false;
  ForEachField(record, [&](std::string_view fieldName, auto& value) {
    if (fieldName != name) return;
    found = true;
    visit(value);
  });
  return found;
}

}  // namespace platform
