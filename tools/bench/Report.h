#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

/// The measurements, each of which runs in a process of its own so that its memory is its own.
namespace bench {

/// What a part found: figures by name, and the times of the frames that it measured. A part's process prints it as
/// the last line of its standard output.
struct Report {
  std::map<std::string, double> figures;
  std::vector<double> frames;

  double& operator[](const std::string& name) { return figures[name]; }
  /// Zero for a figure that the part did not give.
  double operator[](const std::string& name) const {
    const auto found = figures.find(name);
    return found == figures.end() ? 0 : found->second;
  }
  std::string ToJson() const;
  /// The report that `text` holds. Throws, saying why, when it holds none: a part whose reply cannot be read has
  /// measured nothing, and its zeros would pass for the best of figures.
  static Report FromJson(std::string_view text);
};

/// The report that a part's process printed last, of all that it wrote to its standard output; throws when there is
/// none.
Report ReplyOf(std::string_view output);

/// The value that `share` of them lie below: 0.5 for the median, 1 for the largest. Zero for none.
double Percentile(std::vector<double> values, double share);
double Median(std::vector<double> values);

}  // namespace bench
