/*
 * Keeps typed settings as members of one JSON object and writes it to the file on Apply. Write and
 * Read convert through ToMember and FromMember, chosen by the type that the Value holds. Init
 * takes no lock, so it must finish before other threads use the settings; from then on the mutex
 * guards the object and the saved text.
 */
#include "remoteconfig/services/WzQvSettingService.h"

#include "core/Logging.h"
#include "platform/Json.h"
#include "platform/Paths.h"
#include "remoteconfig/services/DataExtensions.h"
#include "remoteconfig/services/StoredForms.h"
#include "remoteconfig/services/WzQvModelUtil.h"

namespace remoteconfig {
namespace {

using namespace DataExtensions;

// Integers and flags are JSON integers, two records are nested objects, and all else is its text.

Json ToMember(const auto& value) { return ToText(value); }
// The plain overloads win over the template only for their exact type; a wider integer would be
// stored as text.
Json ToMember(int value) { return value; }
Json ToMember(bool value) { return value ? 1 : 0; }
Json ToMember(const EventData& event) { return ToJobject(event); }
Json ToMember(const UserProperty& user) { return JobjectFormat(user); }

void FromMember(const Json& member, auto& value) { FromText(TextForm(member), value); }
// value() throws when the member is not an integer, and Read's Guarded then makes it read as
// absent.
void FromMember(const Json& member, bool& value) { value = GetInt(member).value() != 0; }
void FromMember(const Json& member, EventData& event) {
  event = ReadRecord<EventData>([&](const char* name) { return TextOf(member, name); });
}

}  // namespace

WzQvSettingService::WzQvSettingService(std::filesystem::path settingsFile)
    : settingsFile_(std::move(settingsFile)), json_(std::make_unique<Json>(Json::object())) {}

// Defined here because the unique_ptr needs the complete Json type to delete it, and the header
// only declares that type.
WzQvSettingService::~WzQvSettingService() = default;

bool WzQvSettingService::Init() {
  savedText_ = Paths::ReadFile(settingsFile_).value_or("");
  if (savedText_.empty()) return true;
  // savedText_ keeps the damaged text, so the next Apply sees a difference and writes a new file.
  if (!Guarded(settingsFile_.filename().string(), [&] { *json_ = GetJObject(savedText_); }))
    Paths::SetAside(settingsFile_);
  return true;
}

bool WzQvSettingService::Read(const char* key, Value& value) const {
  std::scoped_lock lock(mutex_);
  const Json* member = GetJTokenData(*json_, key);
  if (!member) return false;
  // Null and "" count as absent for numbers, flags and records, but "" is a real value for a
  // string.
  const bool isEmpty = member->is_null() || *member == "";
  if (isEmpty && !std::holds_alternative<std::string>(value)) return false;
  return Guarded(key, [&] { std::visit([&](auto& held) { FromMember(*member, held); }, value); });
}

void WzQvSettingService::Write(const char* key, const Value& value) {
  Json member = std::visit([](const auto& held) { return ToMember(held); }, value);
  std::scoped_lock lock(mutex_);
  if (member.is_object()) json_->erase(key);  // The nested objects stand last.
  (*json_)[key] = std::move(member);
}

void WzQvSettingService::RemoveKey(const char* key) {
  std::scoped_lock lock(mutex_);
  json_->erase(key);
}

void WzQvSettingService::Apply() {
  std::scoped_lock lock(mutex_);
  std::string text = IndentedText(*json_);
  // savedText_ changes only after a successful write, so this skips unchanged settings but not
  // those whose last write failed.
  if (text == savedText_) return;
  if (Paths::WriteFile(settingsFile_, text)) {
    savedText_ = std::move(text);
  } else {
    Logging::Error("{} cannot be written", settingsFile_.string());
  }
}

}  // namespace remoteconfig
