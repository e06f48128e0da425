#include "bench/Verdict.h"

#include <algorithm>
#include <stdexcept>

namespace bench {

Rounds InRounds(std::vector<Round> rounds) {
  if (rounds.empty()) throw std::runtime_error("no round was measured");
  std::vector<std::pair<double, Report*>> byWall;
  std::vector<double> cpus;
  Rounds chosen{.count = static_cast<int>(rounds.size())};
  for (auto& [bare, shown] : rounds) {
    if (bare.frames.empty() || shown.frames.empty() || !(bare["cpu_frame"] > 0))
      throw std::runtime_error("a round measured nothing to weigh against bare");
    chosen.peak = std::max(chosen.peak, shown["peak_mib"]);
    cpus.push_back(shown["cpu_frame"] / bare["cpu_frame"]);
    byWall.emplace_back(Median(shown.frames) / Median(bare.frames), &shown);
  }
  std::ranges::stable_sort(byWall, {}, &std::pair<double, Report*>::first);
  const auto& [wall, shown] = byWall[byWall.size() / 2];
  chosen.wall = wall;
  chosen.shown = *shown;
  chosen.cpu = Median(cpus);
  return chosen;
}

Rounds Judged(const std::function<Round()>& round) {
  std::vector<Round> rounds{round()};
  Rounds judged = InRounds(rounds);
  if (!judged.InDoubt()) return judged;
  for (int more = 0; more < kMoreRounds; ++more) rounds.push_back(round());
  return InRounds(std::move(rounds));
}

std::optional<int> RendererThreads(int cores, int lanes) {
  constexpr int kLeast = 2;
  if (lanes <= 1) return std::nullopt;
  return std::max(kLeast, cores / lanes);
}

}  // namespace bench
