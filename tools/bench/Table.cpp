/*
 * Collects the rows of a table, prints them in aligned columns and gives 1 if a row was not
 * measured, else 0.
 */
#include "bench/Table.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>

#include "platform/Text.h"

namespace bench {

void Rows(std::vector<Figure>& figures, const std::string& what, const std::function<void()>& measure) {
  try {
    measure();
  } catch (const std::exception& failure) {
    // Rows that `measure` added before it threw stay, and this one follows them.
    figures.push_back({.what = what, .measured = "not measured", .met = false, .done = false});
    fmt::print(stderr, "bench: {}: {}\n", what, failure.what());
  }
}

void Print(const std::vector<Figure>& figures) {
  // The widths start at the lengths of "What" and "Measured", so the headings fit even over
  // shorter rows.
  size_t what = 4, measured = 8;
  for (const Figure& figure : figures) {
    what = std::max(what, figure.what.size());
    measured = std::max(measured, figure.measured.size());
  }
  // Each inner pair of braces takes its width from the argument after the text.
  fmt::print("{:<{}}  {:<{}}  {}\n", "What", what, "Measured", measured, "Reach");
  for (const Figure& figure : figures) {
    fmt::print("{:<{}}  {:<{}}  {}{}\n", figure.what, what, figure.measured, measured, figure.reach,
               figure.met ? "" : "  (missed)");
  }
}

int Failed(const std::vector<Figure>& figures) {
  std::vector<std::string> failed;
  for (const Figure& figure : figures) {
    if (!figure.done) failed.push_back(figure.what);
  }
  if (failed.empty()) return 0;
  fmt::print(stderr, "bench: {} not measured: {}\n", failed.size() == 1 ? "a row was" : "rows were",
             platform::Text::Join(failed, "; "));
  return 1;
}

}  // namespace bench
