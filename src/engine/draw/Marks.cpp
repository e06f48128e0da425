#include <SDL.h>

#include "engine/draw/Frame.h"

// The marks of a frame: which node drew each of its triangles, and what that
// node draws, as the scene counts its changes. Two frames are held against each
// other by their marks, not by their triangles: what the frames begin with, the
// runs between what changes and the parts of the window that changed.

namespace engine {
namespace painting {
namespace {

uint64_t Mixed(uint64_t hash, uint64_t value) {
  return hash ^ (value + 0x9e3779b97f4a7c15u + (hash << 6) + (hash >> 2));
}

uint64_t HashOf(const Span& span) {
  return Mixed(Mixed(Mixed(0, reinterpret_cast<uintptr_t>(span.node)), span.changes), span.drawing);
}

}  // namespace

std::vector<Span> SpansOf(const Record& record, const std::vector<NodeMark>& marks) {
  std::vector<Span> spans;
  if (marks.empty()) return spans;
  const size_t total = record.vertices.size();
  size_t command = 0;
  const auto add = [&](size_t first, size_t end, const void* node, uint64_t changes) {
    first = std::min(first, total), end = std::min(end, total);
    if (end <= first) return;
    // How it is drawn: how many vertices, from which pictures and how blended,
    // and whether into a picture, for a shape that becomes a picture of its own
    // draws otherwise the same pixels.
    uint64_t drawing = end - first;
    while (command < record.commands.size() &&
           record.commands[command].first + record.commands[command].count <= first) {
      ++command;
    }
    for (size_t i = command; i < record.commands.size() && record.commands[i].first < end; ++i) {
      const Command& drawn = record.commands[i];
      drawing = Mixed(Mixed(Mixed(drawing, reinterpret_cast<uintptr_t>(drawn.texture)), uint64_t{drawn.mode}),
                      uint64_t{drawn.sent});
    }
    spans.push_back({node, changes, drawing, first, end});
  };
  add(0, marks.front().first, nullptr, 0);
  for (size_t i = 0; i < marks.size(); ++i) {
    add(marks[i].first, i + 1 < marks.size() ? marks[i + 1].first : total, marks[i].node, marks[i].changes);
  }
  return spans;
}

std::vector<std::pair<size_t, size_t>> UnchangedSpans(std::span<const Span> was, std::span<const Span> is) {
  std::vector<std::pair<size_t, size_t>> unchanged;
  size_t before = 0;
  for (const Span& span : is) {
    while (before < was.size() && was[before].first < span.first) ++before;
    if (before == was.size()) break;
    const Span& then = was[before];
    if (then.first != span.first || then.end != span.end || !then.SameAs(span)) continue;
    if (!unchanged.empty() && unchanged.back().second == span.first) {
      unchanged.back().second = span.end;
    } else {
      unchanged.emplace_back(span.first, span.end);
    }
  }
  return unchanged;
}

size_t SameMarkedStart(std::span<const Span> was, std::span<const Span> is) {
  size_t same = 0;
  for (size_t i = 0; i < std::min(was.size(), is.size()); ++i) {
    if (was[i].first != is[i].first || was[i].end != is[i].end || !was[i].SameAs(is[i])) break;
    same = is[i].end;
  }
  return same;
}

size_t HashOfSpans(std::span<const Span> spans) {
  uint64_t hash = spans.size();
  for (const Span& span : spans) hash = Mixed(Mixed(Mixed(hash, HashOf(span)), span.first), span.end);
  return hash;
}

std::vector<Span> SpansWithin(std::span<const Span> spans, size_t start, size_t end) {
  std::vector<Span> within;
  for (const Span& span : spans) {
    if (span.end <= start || span.first >= end) continue;
    within.push_back(span);
    within.back().first = std::max(span.first, start) - start;
    within.back().end = std::min(span.end, end) - start;
  }
  return within;
}

std::vector<Rect> MarkedDamage(const Record& before, std::span<const Span> was, const Record& now,
                               std::span<const Span> is) {
  size_t first = 0, wasEnd = was.size(), isEnd = is.size();
  while (first < wasEnd && first < isEnd && was[first].SameAs(is[first])) ++first;
  while (wasEnd > first && isEnd > first && was[wasEnd - 1].SameAs(is[isEnd - 1])) --wasEnd, --isEnd;
  // Between them, each span of the frame before is matched with the next like
  // it of this one, in order, as `Damage` matches triangles.
  std::vector<std::pair<uint64_t, size_t>> places;
  places.reserve(isEnd - first);
  for (size_t i = first; i < isEnd; ++i) places.emplace_back(HashOf(is[i]), i);
  std::ranges::sort(places);
  std::vector<bool> matched(isEnd - first);
  std::vector<Rect> damage;
  const auto add = [&](const Record& record, const Span& span) {
    const auto from = std::ranges::partition_point(
        record.commands, [&](const Command& command) { return command.first + command.count <= span.first; });
    for (auto each = from; each != record.commands.end() && each->first < span.end; ++each) {
      const Command& command = *each;
      if (command.sent) continue;
      const size_t from = std::max(command.first, span.first), to = std::min(command.first + command.count, span.end);
      for (size_t v = from; v + 2 < to; v += 3) AddTriangleBoxes(damage, record.vertices.data() + v);
    }
  };
  size_t after = first;
  for (size_t i = first; i < wasEnd; ++i) {
    if (after < isEnd && was[i].SameAs(is[after])) {
      matched[after++ - first] = true;
      continue;
    }
    const uint64_t hash = HashOf(was[i]);
    auto next = std::ranges::lower_bound(places, std::pair{hash, after});
    while (next != places.end() && next->first == hash && !is[next->second].SameAs(was[i])) ++next;
    if (next == places.end() || next->first != hash) {
      add(before, was[i]);
      continue;
    }
    matched[next->second - first] = true;
    after = next->second + 1;
  }
  for (size_t i = first; i < isEnd; ++i) {
    if (!matched[i - first]) add(now, is[i]);
  }
  return damage;
}

}  // namespace painting

void Painter::Frames::MarkAt(size_t at, const void* node, uint64_t changes) {
  if (!marks.empty() && marks.back().first >= at) {
    // Nothing was drawn under the last: this one takes its place.
    marks.pop_back();
    if (!marks.empty() && marks.back().node == node && marks.back().changes == changes) return;
    marks.push_back({at, node, changes});
    return;
  }
  if (!marks.empty() && marks.back().node == node && marks.back().changes == changes) return;
  marks.push_back({at, node, changes});
}

void Painter::Frames::MarksStoodIn(size_t first, const void* node, uint64_t changes) {
  if (marks.empty()) return;
  // The mark under way at `first`, and those after it.
  const auto after = std::ranges::upper_bound(marks, first, {}, &NodeMark::first);
  uint64_t key = changes;
  if (key == 0) {
    for (auto mark = after == marks.begin() ? after : std::prev(after); mark != marks.end(); ++mark) {
      key = Mixed(Mixed(key, reinterpret_cast<uintptr_t>(mark->node)), mark->changes);
    }
  }
  marks.erase(after, marks.end());
  MarkAt(first, node, key | 1);
  const NodeMark underWay = marking.empty() ? NodeMark{} : marking.back();
  MarkAt(first + 6, underWay.node, underWay.changes);
}

}  // namespace engine
