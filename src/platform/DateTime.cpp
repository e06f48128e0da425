/*
 * Implements calendar arithmetic, parsing and formatting on a single count of milliseconds from
 * 1970-01-01. Parsing collects fields with a Scanner, checks that the date exists and only then
 * builds a DateTime, because the constructor itself carries excess fields over. Formatting and
 * ParseExact both walk a pattern in runs of equal characters. Zone offsets come from the C library
 * through TimeZone, and the local and UTC conversions add or subtract them.
 */
#include "platform/DateTime.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "platform/Clock.h"
#include "platform/Text.h"

namespace platform {
namespace {

namespace chrono = std::chrono;

// A tick is 100 nanoseconds.
constexpr int64_t kTicksPerMs = 10'000;
constexpr int64_t kMsPerDay = 86'400'000;
constexpr std::array<std::string_view, 12> kMonths = {"January",   "February", "March",    "April",
                                                      "May",       "June",     "July",     "August",
                                                      "September", "October",  "November", "December"};
constexpr std::array<std::string_view, 7> kWeekdays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Saturday"};

// Floors rather than truncates, so that -1 ms belongs to 1969-12-31 and not to 1970-01-01.
chrono::sys_days DaysOf(int64_t unixMs) { return chrono::sys_days(chrono::floor<chrono::days>(TimeSpan(unixMs))); }

chrono::year_month_day CalendarOf(int64_t unixMs) { return DaysOf(unixMs); }

/// A date as read from a text, not yet known to exist.
struct DateFields {
  // The defaults stand for what a text leaves out, so a date alone reads as midnight.
  int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;

  // Without these checks the constructor would turn February 30 into a day in March. The time
  // fields need no lower bound, since the scanner reads digits only and no sign.
  std::optional<DateTime> Checked() const {
    if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
    if (day < 1 || day > DateTime::DaysInMonth(year, month)) return std::nullopt;
    if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
    return DateTime(year, month, day, hour, minute, second, millisecond);
  }
};

/// Takes pieces off the front of a text.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : rest_(text) {}

  bool AtEnd() const { return rest_.empty(); }

  bool Skip(std::string_view literal) {
    if (!rest_.starts_with(literal)) return false;
    rest_.remove_prefix(literal.size());
    return true;
  }

  // Takes up to the given number of digits, perhaps none. When the rest is all digits the search
  // gives npos, and the minimum falls back to the limit.
  std::string_view Digits(size_t most) {
    const auto digits = rest_.substr(0, std::min(most, rest_.find_first_not_of("0123456789")));
    rest_.remove_prefix(digits.size());
    return digits;
  }

  // Sets the value even when it returns false; no digits give 0.
  bool Number(int& value, size_t least, size_t most) {
    const auto digits = Digits(most);
    value = Text::ParseInt(digits).value_or(0);
    return digits.size() >= least;
  }

 private:
  std::string_view rest_;
};

bool ScanDate(Scanner& in, DateFields& fields) {
  const auto separator = [&] { return in.Skip("-") || in.Skip("/") || in.Skip("."); };
  const auto first = in.Digits(4);
  // Four leading digits mean year first, as in "2027/1/4"; fewer mean month first, as in
  // "1/4/2027". A missing first number becomes month 0, which Checked refuses.
  const bool yearFirst = first.size() == 4;
  (yearFirst ? fields.year : fields.month) = Text::ParseInt(first).value_or(0);
  if (!separator() || !in.Number(yearFirst ? fields.month : fields.day, 1, 2) || !separator()) return false;
  return yearFirst ? in.Number(fields.day, 1, 2) : in.Number(fields.year, 4, 4);
}

bool ScanTime(Scanner& in, DateFields& fields) {
  if (!in.Number(fields.hour, 1, 2) || !in.Skip(":") || !in.Number(fields.minute, 1, 2)) return false;
  if (in.Skip(":") && !in.Number(fields.second, 1, 2)) return false;
  if (in.Skip(".")) {
    std::string fraction(in.Digits(9));
    // Pads or cuts to three digits: ".25" gives 250 ms and ".0506" gives 50.
    fraction.resize(3, '0');
    fields.millisecond = *Text::ParseInt(fraction);
  }
  const bool afternoon = in.Skip(" PM");
  if (afternoon || in.Skip(" AM")) {
    if (fields.hour > 12) return false;
    // The remainder handles twelve o'clock: 12 AM becomes 0, 12 PM becomes 12 and 3 PM becomes 15.
    fields.hour = fields.hour % 12 + (afternoon ? 12 : 0);
  }
  return true;
}

/// Zero when the text names no zone.
std::optional<TimeSpan> ScanOffset(Scanner& in) {
  if (in.AtEnd() || in.Skip("Z")) return TimeSpan(0);
  const bool west = in.Skip("-");
  int hours = 0, minutes = 0;
  if ((!west && !in.Skip("+")) || !in.Number(hours, 2, 2)) return std::nullopt;
  in.Skip(":");
  if (!in.Number(minutes, 2, 2)) return std::nullopt;
  // The sign covers hours and minutes together: "-05:30" is -330 minutes.
  return chrono::minutes((hours * 60 + minutes) * (west ? -1 : 1));
}

/// How often the pattern's first character repeats.
size_t RunLength(std::string_view pattern) { return std::min(pattern.size(), pattern.find_first_not_of(pattern[0])); }

std::string OffsetText(DateTime local) {
  const auto minutes = chrono::duration_cast<chrono::minutes>(local - local.ToUtc()).count();
  // The sign is written apart from the absolute values, so -330 minutes reads "-05:30" with no
  // second minus in the minutes.
  return fmt::format("{}{:02}:{:02}", minutes < 0 ? '-' : '+', std::abs(minutes) / 60, std::abs(minutes) % 60);
}

std::string FormatField(DateTime time, char letter, size_t width) {
  const auto number = [&](int value) { return fmt::format("{:0{}}", value, width); };
  // Three letters give the short name, "Jan", and longer runs the full one.
  const auto name = [&](std::string_view full) { return std::string(width == 3 ? full.substr(0, 3) : full); };
  switch (letter) {
    case 'y':
      return number(width <= 2 ? time.Year() % 100 : time.Year());
    case 'M':
      return width <= 2 ? number(time.Month()) : name(DateTime::MonthName(time.Month()));
    case 'd':
      return width <= 2 ? number(time.Day()) : name(kWeekdays[static_cast<size_t>(time.DayOfWeek())]);
    case 'H':
      return number(time.Hour());
    case 'h':
      // Maps 0 to 12, 12 to 12 and 13 to 1.
      return number((time.Hour() + 11) % 12 + 1);
    case 'm':
      return number(time.Minute());
    case 's':
      return number(time.Second());
    case 'f':
      // Builds seven decimals and cuts them to the width: 5 ms is "0050000", so "fff" gives "005".
      return fmt::format("{:03}0000", time.Millisecond()).substr(0, width);
    case 't':
      return time.Hour() < 12 ? "AM" : "PM";
    case 'z':
      return OffsetText(time);
    default:
      // Characters that are no field, such as separators, are copied as they stand.
      return std::string(width, letter);
  }
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond) {
  // Calendar arithmetic carries the month into the year, so month 14 of 2026 is February 2027 and
  // month 0 is the December before. Days and smaller fields are then added as plain spans and
  // carry by themselves.
  const auto first = (chrono::year(year) / chrono::January + chrono::months(month - 1)) / 1;
  const TimeSpan sinceEpoch = chrono::sys_days(first).time_since_epoch() + chrono::days(day - 1) + chrono::hours(hour) +
                              chrono::minutes(minute) + chrono::seconds(second) + TimeSpan(millisecond);
  ms_ = sinceEpoch.count();
}

DateTime DateTime::Now() { return UtcNow().ToLocal(); }

DateTime DateTime::UtcNow() { return FromUnixMs(Clock::UnixMs()); }

DateTime DateTime::FromUnixMs(int64_t unixMs) {
  DateTime time;
  time.ms_ = unixMs;
  return time;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  const std::string trimmed = Text::Trim(text);
  Scanner in(trimmed);
  DateFields fields;
  if (!ScanDate(in, fields)) return std::nullopt;
  // Once a "T" or a space has been taken, a time must follow; a date with neither goes straight to
  // the zone.
  if ((in.Skip("T") || in.Skip(" ")) && !ScanTime(in, fields)) return std::nullopt;
  const auto offset = ScanOffset(in);
  const auto time = fields.Checked();
  if (!offset || !time || !in.AtEnd()) return std::nullopt;
  // Subtracting the offset gives UTC: 10:00 with "+02:00" becomes 08:00. Without a zone the offset
  // is zero and the fields stay as read.
  return *time - *offset;
}

std::optional<DateTime> DateTime::ParseExact(std::string_view text, std::string_view pattern) {
  constexpr std::string_view kLetters = "yMdHmsf";
  DateFields f;
  // In the same order as kLetters, whose index picks the target.
  const std::array targets = {&f.year, &f.month, &f.day, &f.hour, &f.minute, &f.second, &f.millisecond};
  Scanner in(text);
  while (!pattern.empty()) {
    const size_t width = RunLength(pattern);
    if (const size_t field = kLetters.find(pattern[0]); field != kLetters.npos) {
      // A single letter takes one or two digits, so "d" reads both "4" and "14"; longer runs take
      // exactly their width, which lets "yyyyMMdd" split "20270104" without separators.
      if (!in.Number(*targets[field], width, std::max<size_t>(width, 2))) return std::nullopt;
    } else if (pattern[0] != '\'' && !in.Skip(pattern.substr(0, width))) {
      return std::nullopt;
    }
    pattern.remove_prefix(width);
  }
  return in.AtEnd() ? f.Checked() : std::nullopt;
}

std::optional<DateTime> DateTime::ParseRfc1123(std::string_view text) {
  const auto words = Text::Split(Text::Trim(text), ' ', Text::Empty::Skip);
  if (words.size() != 6 || words[5] != "GMT") return std::nullopt;
  const auto month = std::ranges::find(kMonths, words[2], [](std::string_view name) { return name.substr(0, 3); });
  // An unknown month name leaves the search at the end and gives 13, which ParseExact then
  // refuses. The weekday, words[0], is not checked.
  const auto numeric = fmt::format("{} {} {} {}", words[1], month - kMonths.begin() + 1, words[3], words[4]);
  return ParseExact(numeric, "d M yyyy HH:mm:ss");
}

int DateTime::DaysInMonth(int year, int month) {
  // Relies on the constructor's carry: for December, month 13 is the next January.
  return WholeDays(DateTime(year, month + 1, 1) - DateTime(year, month, 1));
}

// Throws std::out_of_range for a month outside 1 to 12.
std::string_view DateTime::MonthName(int month) { return kMonths.at(month - 1); }

int DateTime::Year() const { return static_cast<int>(CalendarOf(ms_).year()); }
int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(CalendarOf(ms_).month())); }
int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(CalendarOf(ms_).day())); }
int DateTime::Hour() const { return static_cast<int>(TimeOfDay() / chrono::hours(1)); }
// TimeOfDay is never negative, as Date rounds down, so this also holds before 1970. At 10:05 it is
// 605 minutes, and the remainder is 5.
int DateTime::Minute() const { return static_cast<int>(TimeOfDay() / chrono::minutes(1) % 60); }
int DateTime::Second() const { return static_cast<int>(TimeOfDay() / chrono::seconds(1) % 60); }
int DateTime::Millisecond() const { return static_cast<int>(TimeOfDay().count() % 1000); }

DayOfWeek DateTime::DayOfWeek() const {
  // The encoding counts from Sunday as 0, the order of both the enum and kWeekdays.
  return static_cast<platform::DayOfWeek>(chrono::weekday(DaysOf(ms_)).c_encoding());
}

int DateTime::DayOfYear() const { return WholeDays(*this - DateTime(Year(), 1, 1)) + 1; }

int DateTime::Ymd() const { return Year() * 10000 + Month() * 100 + Day(); }

DateTime DateTime::Date() const { return FromUnixMs(DaysOf(ms_).time_since_epoch().count() * kMsPerDay); }

int64_t DateTime::UnixSeconds() const { return chrono::floor<chrono::seconds>(TimeSpan(ms_)).count(); }

int64_t DateTime::Ticks() const { return (ms_ - kYearOneMs) * kTicksPerMs; }

DateTime DateTime::ToLocal() const { return *this + TimeZone::UtcOffsetAt(ms_); }

DateTime DateTime::ToUtc() const {
  // The offset depends on the instant being sought, so it is taken at a first guess of it.
  const DateTime guess = *this - TimeZone::UtcOffsetAt(ms_);
  // Where the offset goes from +01:00 to +02:00 at 01:00 UTC, local 01:30 that day first looks up
  // +02:00. The guess of 23:30 lies before the change, so the second lookup finds +01:00 and the
  // result is 00:30.
  return *this - TimeZone::UtcOffsetAt(guess.ms_);
}

DateTime DateTime::AddSeconds(double seconds) const {
  // Clamped as a double first: no whole number of milliseconds reaches past the calendar's span.
  constexpr double kSpan = static_cast<double>(kYearTenThousandMs - kYearOneMs);
  // NaN counts as no change, since neither clamp nor llround gives it a useful meaning.
  const double ms = std::isnan(seconds) ? 0.0 : std::clamp(seconds * 1000, -kSpan, kSpan);
  return *this + TimeSpan(std::llround(ms));
}

DateTime DateTime::operator+(TimeSpan span) const {
  int64_t sum = 0;
  // On overflow the sum is meaningless, so the sign of the span picks the end of the calendar. The
  // clamp below handles sums that fit in 64 bits but leave the calendar.
  if (__builtin_add_overflow(ms_, span.count(), &sum)) sum = span.count() > 0 ? kYearTenThousandMs : kYearOneMs;
  return FromUnixMs(std::clamp(sum, kYearOneMs, kYearTenThousandMs));
}

DateTime DateTime::operator-(TimeSpan span) const {
  int64_t difference = 0;
  if (__builtin_sub_overflow(ms_, span.count(), &difference))
    difference = span.count() < 0 ? kYearTenThousandMs : kYearOneMs;
  return FromUnixMs(std::clamp(difference, kYearOneMs, kYearTenThousandMs));
}

DateTime DateTime::AddMonths(int months) const {
  const int month = Month() + months;
  // The month may lie outside 1 to 12 here; DaysInMonth and the constructor carry it alike.
  // January 31, 2027 plus one month is February 28, with the time of day added back.
  return DateTime(Year(), month, std::min(Day(), DaysInMonth(Year(), month))) + TimeOfDay();
}

std::string DateTime::Format(std::string_view pattern) const {
  std::string text;
  bool quoted = false;
  while (!pattern.empty()) {
    const size_t width = RunLength(pattern);
    if (pattern[0] == '\'') {
      // An odd run of quotes switches quoting; an even one changes nothing and prints nothing.
      // Quoting keeps the M in 'GMT' from being replaced by the month.
      quoted ^= width % 2 == 1;
    } else if (quoted) {
      text += pattern.substr(0, width);
    } else {
      text += FormatField(*this, pattern[0], width);
    }
    pattern.remove_prefix(width);
  }
  return text;
}

chrono::seconds TimeZone::UtcOffset() { return UtcOffsetAt(Clock::UnixMs()); }

chrono::seconds TimeZone::UtcOffsetAt(int64_t unixMs) {
  const time_t seconds = DateTime::FromUnixMs(unixMs).UnixSeconds();
  tm local{};
  localtime_r(&seconds, &local);
  // tm_gmtoff is in seconds east of UTC and includes daylight-saving time.
  return chrono::seconds(local.tm_gmtoff);
}

chrono::seconds TimeZone::BaseUtcOffset() {
  const int year = DateTime::UtcNow().Year();
  // Summer time adds to the offset, and the lower of January and July finds the base in either
  // hemisphere: +1 and +2 give +1, +11 and +10 give +10.
  return std::min(UtcOffsetAt(DateTime(year, 1, 1).UnixMs()), UtcOffsetAt(DateTime(year, 7, 1).UnixMs()));
}

std::string TimeZone::Id() {
  constexpr std::string_view kFolder = "zoneinfo/";
  std::error_code error;
  const char* chosen = std::getenv("TZ");
  // TZ wins over the system's setting, and POSIX lets it start with a colon. Otherwise the zone is
  // read from where the /etc/localtime link leads, whose path after "zoneinfo/" is the id, as in
  // "Europe/Berlin".
  std::string id = chosen ? Text::TrimStart(chosen, ":") : std::filesystem::canonical("/etc/localtime", error).string();
  if (const size_t at = id.find(kFolder); at != id.npos) id.erase(0, at + kFolder.size());
  // An unresolved link gives an empty text, and a file outside a zoneinfo folder keeps its leading
  // slash; both fall back to UTC.
  return id.empty() || id.starts_with('/') ? "UTC" : id;
}

void TimeZone::Set(const std::string& id) {
  setenv("TZ", id.c_str(), 1);
  // localtime_r need not look at TZ again by itself, so the new zone is loaded here.
  tzset();
}

}  // namespace platform
