#include "engine/draw/Hyphenation.h"

#include <hyphen.h>
#include <unicode/uchar.h>

#include <fstream>
#include <future>
#include <memory>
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

using Dictionary = std::shared_ptr<HyphenDict>;

struct Current {
  std::string code;
  /// Read on a worker: a large dictionary takes seconds (German's 1 MiB of patterns), which would hold up the frame
  /// that chooses the language, at every launch. The first word that needs its points waits for it.
  std::shared_future<Dictionary> dictionary;
  const SyllableRule* rule = nullptr;
  Joined joints;

  HyphenDict* Loaded() const {
    if (!dictionary.valid()) return nullptr;
    try {
      return dictionary.get().get();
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
  HyphenDict* dictionary = current.Loaded();
  if (!dictionary) return points;
  // A dictionary in UTF-8 marks the points by letters, not bytes.
  const std::string word = platform::Text::ToUtf8(lower);
  std::vector<char> marks(word.size() + 5);
  char** replacements = nullptr;
  int* positions = nullptr;
  int* cuts = nullptr;
  if (hnj_hyphen_hyphenate2(dictionary, word.c_str(), static_cast<int>(word.size()), marks.data(), nullptr,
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
    auto read = std::make_shared<std::packaged_task<Dictionary()>>([file = *file] {
      Dictionary dictionary(hnj_hyphen_load(file.c_str()), FreeDictionary{});
      if (!dictionary) Log::Error("cannot read the hyphenation dictionary {}", file.string());
      return dictionary;
    });
    current.dictionary = read->get_future().share();
    Reader().Post([read, work = platform::BackgroundWork()] { (*read)(); });
  }
}

std::vector<size_t> Hyphenation::Points(std::u32string_view word) {
  const Current& current = TheCurrent();
  std::vector<size_t> points;
  // A dictionary still being read is waited for only by a run of letters long enough to break.
  if (!current.rule && !current.dictionary.valid()) return points;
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
