#include "engine/draw/Hyphenation.h"

#include <hyphen.h>
#include <unicode/uchar.h>

#include <cstdio>
#include <fstream>
#include <future>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <unordered_map>

#include "engine/Assets.h"
#include "platform/Log.h"
#include "platform/MainThread.h"
#include "platform/MessageLoop.h"
#include "platform/Text.h"

namespace engine {
namespace {

/// Languages without a dictionary whose words break between syllables, and their vowels.
struct SyllableRule {
  std::string_view code;
  std::u32string_view vowels;
};
constexpr SyllableRule kSyllableRules[] = {
    {"fi", U"aeiouyäö"},
    {"tr", U"aeıioöuü"},
    {"az", U"aeəıioöuü"},
};
/// Letters that stay on each side of a break.
constexpr size_t kKeptLetters = 2;
/// Where the parts of each compound word of the texts meet, by the word in lower case.
using Joined = std::unordered_map<std::u32string, std::vector<size_t>>;

struct FreeDictionary {
  void operator()(HyphenDict* dictionary) const {
    if (dictionary) hnj_hyphen_free(dictionary);
  }
};

using Dictionary = std::unique_ptr<HyphenDict, FreeDictionary>;

/// A hyphenation dictionary's lines as its file holds them. A word is hyphenated through a dictionary of the patterns
/// whose first two characters, without their digits, it holds, and of every other line: read whole, German's takes 31
/// MiB and four seconds, these a few megabytes and milliseconds. The points are the same. The dictionary's machine is
/// always in the longest state that ends what it has read, and takes only that state's pattern: every state that it
/// meets in the word begins with two characters of the word (or is one of them), and so belongs to a pattern kept, and
/// no pattern kept adds one that it would not meet. A dot, the end of a word or of a part of one, is taken to be
/// anywhere, for the second level hyphenates the parts that the first found.
class Patterns {
 public:
  explicit Patterns(std::string text) : text_(std::move(text)) {
    bool first = true;
    for (size_t begin = 0; begin < text_.size();) {
      size_t end = text_.find('\n', begin);
      if (end == std::string::npos) end = text_.size();
      const auto index = static_cast<uint32_t>(lines_.size());
      lines_.push_back({static_cast<uint32_t>(begin), static_cast<uint32_t>(end - begin)});
      const std::string key = KeyOf(std::string_view(text_).substr(begin, end - begin));
      // The first line names the encoding; keywords, comments and anything unlike a pattern are kept with it.
      if (std::exchange(first, false) || key.empty()) {
        always_.push_back(index);
      } else {
        byKey_[key].push_back(index);
      }
      begin = end + 1;
    }
  }

  /// The dictionary of the patterns that `word`, in lower case, may meet; null when it cannot be read.
  Dictionary For(std::string_view word) const {
    std::vector<uint32_t> kept = always_;
    const auto keep = [&](std::string_view key) {
      if (const auto found = byKey_.find(std::string(key)); found != byKey_.end()) {
        kept.insert(kept.end(), found->second.begin(), found->second.end());
      }
    };
    std::vector<size_t> starts;
    for (size_t at = 0; at < word.size(); at += Length(word[at])) starts.push_back(at);
    starts.push_back(word.size());
    std::set<std::string_view> keys;
    for (size_t i = 0; i + 1 < starts.size(); ++i) {
      keys.insert(word.substr(starts[i], starts[i + 1] - starts[i]));
      if (i + 2 < starts.size()) keys.insert(word.substr(starts[i], starts[i + 2] - starts[i]));
    }
    for (const std::string_view key : keys) keep(key);
    // In the order of the file, whose levels follow one another.
    std::ranges::sort(kept);
    std::string text;
    for (const uint32_t index : kept) text.append(text_, lines_[index].begin, lines_[index].size).push_back('\n');
    FILE* file = fmemopen(text.data(), text.size(), "r");
    if (!file) return nullptr;
    Dictionary dictionary(hnj_hyphen_load_file(file));
    std::fclose(file);
    return dictionary;
  }

 private:
  struct Line {
    uint32_t begin, size;
  };

  static size_t Length(char lead) {
    const auto byte = static_cast<unsigned char>(lead);
    return byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
  }

  /// A pattern's first two characters without its digits, and without a dot at either end; empty for a line that is
  /// no pattern of letters.
  static std::string KeyOf(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    if (line.empty() || line.front() == '#' || line.front() == '%' ||
        line.find_first_of(" \tABCDEFGHIJKLMNOPQRSTUVWXYZ") != std::string_view::npos) {
      return {};
    }
    std::string key;
    int characters = 0;
    for (size_t at = 0; at < line.size() && characters < 2 && line[at] != '/'; at += Length(line[at])) {
      if (line[at] >= '0' && line[at] <= '9') continue;
      key.append(line.substr(at, Length(line[at])));
      ++characters;
    }
    if (!key.empty() && key.front() == '.') key.erase(0, 1);
    if (!key.empty() && key.back() == '.') key.pop_back();
    return key;
  }

  std::string text_;
  std::vector<Line> lines_;
  /// The lines taken for every word, and those of the patterns by their key.
  std::vector<uint32_t> always_;
  std::unordered_map<std::string, std::vector<uint32_t>> byKey_;
};

struct Current {
  std::string code;
  /// Read on a worker, so that the frame that chooses the language does not wait. The first word that needs its
  /// points waits for it.
  std::shared_future<std::shared_ptr<const Patterns>> patterns;
  const SyllableRule* rule = nullptr;
  Joined joints;
  /// The points of each run of letters found so far, by the run in lower case.
  mutable std::unordered_map<std::string, std::vector<size_t>> known;

  const Patterns* Loaded() const {
    if (!patterns.valid()) return nullptr;
    try {
      return patterns.get().get();
    } catch (const std::future_error&) {  // Dropped unread, as the process ends.
      return nullptr;
    }
  }
};

platform::MessageLoop& Reader() {
  static auto& loop = *new platform::MessageLoop("hyphenation");
  return loop;
}

Current& TheCurrent() {
  static auto& current = *new Current;
  return current;
}

/// Reads lines of a word, a tab and its joints, such as "walsschoenen\t4".
Joined ReadJoints(const std::filesystem::path& file) {
  Joined joined;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    const size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    std::vector<size_t>& joints = joined[platform::Text::ToUtf32(line.substr(0, tab))];
    std::istringstream numbers(line.substr(tab + 1));
    for (size_t at = 0; numbers >> at;) joints.push_back(at);
  }
  return joined;
}

/// Calls `each` with the start and the length of each run of letters in `word`.
void ForEachRun(std::u32string_view word, const std::function<void(size_t, size_t)>& each) {
  for (size_t begin = 0; begin < word.size();) {
    size_t end = begin;
    while (end < word.size() && u_isalpha(static_cast<UChar32>(word[end]))) ++end;
    if (end > begin) each(begin, end - begin);
    begin = end + 1;
  }
}

char32_t Lower(char32_t letter) { return static_cast<char32_t>(u_tolower(static_cast<UChar32>(letter))); }

/// The points of one run of letters, from the start of the run.
std::vector<size_t> RunPoints(const Current& current, std::u32string_view run) {
  std::vector<size_t> points;
  if (run.size() < 2 * kKeptLetters) return points;
  std::u32string lower;
  for (char32_t letter : run) lower += Lower(letter);
  if (current.rule) {
    const auto isVowel = [&](char32_t letter) {
      return current.rule->vowels.find(letter) != std::u32string_view::npos;
    };
    bool vowelBefore = false;
    for (size_t i = 0; i + kKeptLetters <= lower.size(); ++i) {
      if (i >= kKeptLetters && vowelBefore && !isVowel(lower[i]) && isVowel(lower[i + 1])) points.push_back(i);
      vowelBefore = vowelBefore || isVowel(lower[i]);
    }
    return points;
  }
  const Patterns* patterns = current.Loaded();
  if (!patterns) return points;
  // A dictionary in UTF-8 marks the points by letters, not bytes.
  const std::string word = platform::Text::ToUtf8(lower);
  const auto [known, isNew] = current.known.try_emplace(word);
  if (!isNew) return known->second;
  const Dictionary dictionary = patterns->For(word);
  if (!dictionary) return points;
  std::vector<char> marks(word.size() + 5);
  char** replacements = nullptr;
  int* positions = nullptr;
  int* cuts = nullptr;
  if (hnj_hyphen_hyphenate2(dictionary.get(), word.c_str(), static_cast<int>(word.size()), marks.data(), nullptr,
                            &replacements, &positions, &cuts) != 0) {
    return points;
  }
  const bool changes = replacements != nullptr;
  if (replacements) {
    for (size_t i = 0; i < word.size(); ++i) std::free(replacements[i]);
    std::free(replacements);
  }
  std::free(positions);
  std::free(cuts);
  // A break that changes the letters, such as the old German "ck" to "k-k", is not one that we can draw.
  if (changes) return points;
  for (size_t i = kKeptLetters - 1; i + kKeptLetters < lower.size(); ++i) {
    if (marks[i] & 1) points.push_back(i + 1);
  }
  known->second = points;
  return points;
}

}  // namespace

void Hyphenation::Use(std::string_view code) {
  Current& current = TheCurrent();
  if (current.code == code) return;
  current = Current{.code = std::string(code)};
  if (const auto file = Assets::Find("Hyphenation/" + std::string(code), ".parts")) current.joints = ReadJoints(*file);
  for (const SyllableRule& rule : kSyllableRules) {
    if (rule.code == code) current.rule = &rule;
  }
  if (current.rule || code.empty()) return;
  if (const auto file = Assets::Find("Hyphenation/" + std::string(code), ".dic")) {
    auto read = std::make_shared<std::packaged_task<std::shared_ptr<const Patterns>()>>([file = *file] {
      std::ifstream in(file, std::ios::binary);
      std::ostringstream text;
      text << in.rdbuf();
      if (!in.is_open()) Log::Error("cannot read the hyphenation dictionary {}", file.string());
      return std::make_shared<const Patterns>(std::move(text).str());
    });
    current.patterns = read->get_future().share();
    Reader().Post([read, work = platform::BackgroundWork()] { (*read)(); });
  }
}

std::vector<size_t> Hyphenation::Points(std::u32string_view word) {
  const Current& current = TheCurrent();
  std::vector<size_t> points;
  // A dictionary still being read is waited for only by a run of letters long enough to break.
  if (!current.rule && !current.patterns.valid()) return points;
  ForEachRun(word, [&](size_t begin, size_t length) {
    for (size_t point : RunPoints(current, word.substr(begin, length))) points.push_back(begin + point);
  });
  return points;
}

std::vector<size_t> Hyphenation::Joints(std::u32string_view word) {
  std::vector<size_t> joints;
  const Joined& joined = TheCurrent().joints;
  if (joined.empty()) return joints;
  ForEachRun(word, [&](size_t begin, size_t length) {
    std::u32string run;
    for (char32_t letter : word.substr(begin, length)) run += Lower(letter);
    const auto found = joined.find(run);
    if (found == joined.end()) return;
    for (size_t at : found->second) {
      if (at >= kKeptLetters && at + kKeptLetters <= length) joints.push_back(begin + at);
    }
  });
  return joints;
}

}  // namespace engine
