/*
 * Runs the probe against a local HTTP server that answers two requests and refuses the third, and
 * expects just the two words back.
 */
#include "app/debug/TestWords.h"

#include <gmock/gmock.h>
#include <httplib.h>

#include <atomic>
#include <thread>

#include "engine/scene/Scene.h"
#include "support/TestServer.h"

TEST(TestWordsTest, AsksForEachRandomWordUntilARequestFails) {
  httplib::Server server;
  std::atomic<int> served = 0;  // Each request may come to another of the server's threads.
  server.Get("/v4/words.json/randomWord", [&](const httplib::Request& request, httplib::Response& response) {
    response.status = ++served <= 2 && request.get_param_value("api_key") == "key" ? 200 : 429;
    response.body = fmt::format(R"({{"id": 0, "word": "word{}", "other": null}})", served);
  });
  // Binding comes before the listener thread, so the address is known before the probe asks.
  AppSettings::Set("debug.words_url", fmt::format("http://127.0.0.1:{}", server.bind_to_any_port("127.0.0.1")));
  AppSettings::Set("debug.words_key", "key");
  std::jthread listener([&] { server.listen_after_bind(); });

  auto& probe = Scene::Root().AddComponent<TestWords>();
  probe.TestWordsDefNumber();
  FinishBackgroundWork();
  // Must precede the listener's destructor, whose join would otherwise wait forever.
  server.stop();
  EXPECT_THAT(probe.Results(), testing::ElementsAre("word1", "word2"));
}
