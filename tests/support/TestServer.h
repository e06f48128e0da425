#pragma once

#include <gtest/gtest.h>

#include "devserver/DevServer.h"
#include "platform/AppSettings.h"
#include "platform/Json.h"
#include "platform/MainThread.h"
#include "platform/Paths.h"

/// Runs the development server inside a test, and points the "{server}" settings at it while it lives.
class TestServer : public devserver::DevServer {
 public:
  explicit TestServer(std::filesystem::path casesFile = {})
      : DevServer({.dataDir = platform::Paths::DataDir() / "server", .casesFile = std::move(casesFile)}) {
    platform::AppSettings::SetServer(Url());
  }
  ~TestServer() { platform::AppSettings::SetServer(""); }
};

/// Lets requests and worker threads finish, and runs what they post to the main thread, until nothing is left.
inline void FinishBackgroundWork() {
  do {
    ASSERT_TRUE(platform::BackgroundWork::WaitUntilIdle(std::chrono::seconds(30)));
  } while (platform::MainThread::RunPosted());
}
