/*
 * Lets WebTime fetch the time from local servers and checks that it goes on from there whatever
 * the device's clock says. Requests run in the background, so FinishBackgroundWork has to come
 * before a result is checked. A failed round leaves Now empty, and a network change starts another
 * try.
 */
#include "core/WebTime.h"

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <httplib.h>

#include <thread>

#include "core/EventCenter.h"
#include "core/Tools.h"
#include "support/LocalClock.h"
#include "support/LogCapture.h"
#include "support/TestServer.h"

TEST(WebTime, RetriesAtANetworkChangeAndThenIgnoresTheDevicesClock) {
  const DateTime served(2027, 1, 4, 10);
  SetLocalTime(served);
  TestServer server;
  AppSettings::Set("webtime.urls", {"{server}/missing", "{server}/time"});
  int successes = 0;
  EventCenter::AddListener(WebTimeEvent::OnGetWebTimeSuccess, nullptr, [&] { ++successes; });

  server.Fail("time", "500");
  WebTime::Start();
  FinishBackgroundWork();
  EXPECT_FALSE(WebTime::Now());

  server.Fail("time", "");
  EventCenter::Send(ApplicationEvent::NetworkChange);
  EventCenter::Send(ApplicationEvent::NetworkChange);
  FinishBackgroundWork();

  // The date jumps by 30 days but just 10 seconds elapse, and the web time moves by those 10
  // alone.
  SetLocalTime(served.AddDays(30));
  Clock::Advance(10s);
  EventCenter::Send(ApplicationEvent::NetworkChange);
  FinishBackgroundWork();
  EXPECT_EQ(Tools::NowTime(true), served.AddSeconds(10));
  EXPECT_EQ(successes, 1);
}

TEST(WebTime, PassesOverASiteWithoutAReadableDate) {
  httplib::Server sites;
  sites.Get("/(.*)", [](const httplib::Request& request, httplib::Response& response) {
    if (request.path == "/garbled") response.set_header("Date", "some day GMT");
    if (request.path == "/sound") response.set_header("date", "Tue, 15 Nov 1994 08:12:31 GMT");
  });
  const std::string host = fmt::format("http://127.0.0.1:{}/", sites.bind_to_any_port("127.0.0.1"));
  // The thread is joined at the end of the scope, which needs sites.stop() to have ended the
  // listening.
  std::jthread listener([&] { sites.listen_after_bind(); });
  LogCapture log;
  std::vector<bool> results;
  for (const char* last : {"silent", "sound"}) {
    EXPECT_FALSE(WebTime::Now());
    AppSettings::Set("webtime.urls", {host + "garbled", host + last});
    WebTime::Request([&](bool fixed) { results.push_back(fixed); });
    FinishBackgroundWork();
  }
  sites.stop();
  EXPECT_THAT(results, testing::ElementsAre(false, true));
  // Just the year and month are compared, since the 15th stays in November in any time zone.
  EXPECT_EQ(Tools::NowTime(true).Format("yyyyMM"), "199411");
}

TEST(WebTime, ReadsDateHeaders) {
  LogCapture log;
  TimeZone::Set("Asia/Kolkata");
  const DateTime local(1994, 11, 15, 13, 42, 31);
  // 08:12:31 GMT is 13:42:31 in India; the next two texts name the same moment from 8 and 1 hours
  // ahead.
  EXPECT_EQ(WebTime::Gmt2Local("Tue, 15 Nov 1994 08:12:31 GMT"), local);
  EXPECT_EQ(WebTime::Gmt2Local("Tue, 15 Nov 1994 16:12:31 GMT+0800"), local);
  EXPECT_EQ(WebTime::Gmt2Local("Tue, 15 Nov 1994 09:12:31 +01:00"), local);
  EXPECT_EQ(WebTime::Gmt2Local("yesterday GMT"), std::nullopt);
  EXPECT_EQ(log.Errors().size(), 1u);
}
