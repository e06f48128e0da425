/*
 * Sends dictionary requests to a local server and checks the text made of its answers, along with
 * what gets logged.
 */
#include <gmock/gmock.h>
#include <httplib.h>

#include <thread>

#include "level/dictionary/WordnikRequest.h"
#include "support/AnalyticsCapture.h"
#include "support/LogCapture.h"
#include "support/TestServer.h"

using namespace testing;

namespace {

/// What the client makes of the answer for a word: each definition, or else the response code.
std::vector<std::string> LookUp(const std::string& word) {
  std::vector<std::string> lines;
  WordnikRequest::GetWordDefinitions(nullptr, word, [&](const auto& definitions, const std::string& wordOrCode) {
    // Without definitions the second argument holds the response code.
    if (!definitions) return lines.push_back(wordOrCode);
    for (const Definitions& each : *definitions) lines.push_back(each.partOfSpeech + ": " + each.text);
  });
  // The callback writes to a local, so the work must end before the return.
  FinishBackgroundWork();
  return lines;
}

TEST(DictionaryTest, EscapesTheWordSkipsEmptyEntriesAndTakesAMissingWordCalmly) {
  httplib::Server server;
  server.Get(R"(/a\?b#/definitions)", [](const httplib::Request&, httplib::Response& response) {
    // The null text and the 7 are skipped, the tag is stripped, and a missing part of speech
    // leaves ": b".
    response.body = R"([{"text": null}, 7, {"partOfSpeech": "noun", "text": "a <xref>cat</xref>"}, {"text": "b"}])";
  });
  AppSettings::Set("dictionary.url", fmt::format("http://127.0.0.1:{}/", server.bind_to_any_port("127.0.0.1")));
  std::jthread listener([&] { server.listen_after_bind(); });
  const LogCapture log;
  const AnalyticsCapture analytics;

  EXPECT_THAT(LookUp("a?b#"), ElementsAre("noun: a cat", ": b"));
  EXPECT_THAT(LookUp("the"), ElementsAre("404"));
  // Without the stop, the thread's destructor would wait forever for the listener.
  server.stop();
  EXPECT_THAT(analytics.Of("dictionary_request_error"), ElementsAre(HasSubstr("404")));
  EXPECT_THAT(log.Errors(), IsEmpty());
}

}  // namespace
