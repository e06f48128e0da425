#include "bench/Report.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "platform/Json.h"
#include "platform/Text.h"

namespace bench {
namespace {

using platform::Json;

/// A report is an object of two members, whose figures are a few dozen at most. Its frames are as many as the part
/// measured, which is not bounded: a long part's reply runs to megabytes, far past what a server's reply may hold.
constexpr platform::JsonLimits kReportLimits{.members = 1000, .depth = 4};

/// The start of a text that is not a report, to say what it was.
std::string Excerpt(std::string_view text) {
  constexpr size_t kShown = 120;
  return text.size() <= kShown ? std::string(text)
                               : fmt::format("{}... ({} bytes)", text.substr(0, kShown), text.size());
}

}  // namespace

std::string Report::ToJson() const {
  Json json;
  json["figures"] = figures;
  json["frames"] = frames;
  return platform::JsonText(json);
}

Report Report::FromJson(std::string_view text) {
  std::string why;
  const auto json = platform::ParseJson(text, kReportLimits, &why);
  const auto refuse = [&](std::string_view reason) {
    return std::runtime_error(fmt::format("a part's reply is refused: {}: {}", reason, Excerpt(text)));
  };
  if (!json) throw refuse(why);
  if (!json->is_object() || !json->contains("figures") || !json->contains("frames"))
    throw refuse("it is not an object of figures and frames");
  Report report;
  try {
    report.figures = (*json)["figures"].get<std::map<std::string, double>>();
    report.frames = (*json)["frames"].get<std::vector<double>>();
  } catch (const Json::exception&) {
    throw refuse("its figures or frames are not all numbers");
  }
  return report;
}

Report ReplyOf(std::string_view output) {
  const auto lines = platform::Text::Split(platform::Text::Trim(output), '\n');
  if (lines.empty() || lines.back().empty()) throw std::runtime_error("a part printed no reply");
  return Report::FromJson(lines.back());
}

double Percentile(std::vector<double> values, double share) {
  if (values.empty()) return 0;
  std::ranges::sort(values);
  return values[std::min(values.size() - 1, static_cast<size_t>(share * static_cast<double>(values.size())))];
}

double Median(std::vector<double> values) { return Percentile(std::move(values), 0.5); }

}  // namespace bench
