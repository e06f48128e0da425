/*
 * Runs a chain of requests: a random word leads to a request for its definitions, and the answer
 * to that draws the next word. A single call of TestWordsDefNumber therefore moves one step at a
 * time, each begun from the callback of the last. The length of results_ decides when the chain
 * stops.
 */
#include "app/debug/TestWords.h"

#include "level/dictionary/WordnikRequest.h"
#include "platform/AppSettings.h"
#include "platform/Http.h"
#include "platform/Json.h"

namespace {

constexpr size_t kMaxCycles = 10'000;

std::string RandomWordUrl() {
  const std::string host = AppSettings::GetString("debug.words_url");
  if (host.empty()) return {};
  return host + "/v4/words.json/randomWord?" +
         Http::FormEncode({{"hasDictionaryDef", "true"},
                           {"maxCorpusCount", "-1"},
                           {"minDictionaryCount", "1"},
                           {"maxDictionaryCount", "-1"},
                           {"minLength", "5"},
                           {"maxLength", "-1"},
                           {"api_key", AppSettings::GetString("debug.words_key")}});
}

}  // namespace

void TestWords::TestWordsDefNumber() {
  Http::Send(this, {.url = RandomWordUrl()}, [this](const HttpResponse& response) {
    // A request without an answer is logged and ends the chain; another status, or a body without
    // "word", ends it silently.
    if (!response.Answered()) return Log::Write(LogLevel::Info, response.errorMessage);
    if (response.status != 200) return;
    if (const auto word = JsonMember<std::string>(ParseJson(response.body).value_or(Json()), "word")) Ask(*word);
  });
}

void TestWords::Ask(const std::string& word) {
  Log::Write(LogLevel::Info, word);
  WordnikRequest::GetWordDefinitions(this, word, [this, word](const auto&, const std::string&) {
    results_.push_back(word);
    Log::Write(LogLevel::Info, std::to_string(results_.size()));
    // Checked after the word is added, so the 10,000th is still kept and no other is drawn.
    if (results_.size() < kMaxCycles) TestWordsDefNumber();
  });
}
