#pragma once

#include <functional>
#include <string>
#include <vector>

namespace bench {

/// A row of the table that a run prints.
struct Figure {
  std::string what, measured, reach;
  bool met;
  /// False for a row whose part failed, which fails the run.
  bool done = true;
};

/// Adds the rows that `measure` adds, or, when its part fails, a row of `what` not measured, which fails the run, and
/// says why: a part that fails costs its own rows, not the rest of the table.
void Rows(std::vector<Figure>& figures, const std::string& what, const std::function<void()>& measure);
/// The table, each row that missed its reach marked.
void Print(const std::vector<Figure>& figures);
/// 1, having said which, when a row was not measured; 0 when every row was, within reach or not.
int Failed(const std::vector<Figure>& figures);

}  // namespace bench
