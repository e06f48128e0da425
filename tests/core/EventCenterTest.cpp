/*
 * Registers listeners with the static EventCenter, sends keys and compares the letters or words
 * that the callbacks append, so the order and number of calls show in one string. LogCapture
 * collects the error texts that a failing callback or Logging::Error produces.
 */
#include "core/EventCenter.h"

#include <gmock/gmock.h>

#include "core/Logging.h"
#include "support/LogCapture.h"

using testing::ElementsAre;

namespace {

constexpr auto kKey = EventKeys::EventAssetsHintNumChange;

TEST(EventCenter, AFailingListenerEndsOnlyThatSend) {
  LogCapture log;
  std::string calls;
  EventCenter::AddListener(kKey, nullptr, [&] { calls += 'A'; });
  EventCenter::AddListener(kKey, nullptr, [&](const EventObj& event) {
    if (event.Param1.Or(false)) throw std::runtime_error("broken");
  });
  EventCenter::AddListener(kKey, nullptr, [&] { calls += 'C'; });

  // The first send stops at the throw, so it adds A without C; the second adds both, which gives
  // AAC.
  EventCenter::Send(kKey, true);
  EventCenter::Send(kKey);
  EventCenter::Send(ApplicationEvent::OnQuit);  // The same number in another enumeration.

  EXPECT_EQ(calls, "AAC");
  EXPECT_THAT(log.Errors(), ElementsAre("broken"));
}

TEST(EventCenter, ChangesApplyFromTheNextSendButAGoneOwnerIsNeverCalled) {
  std::string calls;
  Owner first, removed;
  auto destroyed = std::make_unique<Owner>();
  EventCenter::AddListener(kKey, &first, [&] {
    // The listener under removed still runs in this send, while the one whose Owner is destroyed
    // is skipped at once.
    EventCenter::RemoveListener(kKey, &first);
    EventCenter::RemoveListener(kKey, &removed);
    EventCenter::AddListener(kKey, nullptr, [&] { calls += "added "; });
    destroyed.reset();
  });
  EventCenter::AddListener(kKey, &removed, [&] { calls += "removed "; });
  EventCenter::AddListener(kKey, destroyed.get(), [&] { calls += "destroyed "; });

  EventCenter::Send(kKey);
  EventCenter::Send(kKey);

  EXPECT_EQ(calls, "removed added ");
}

TEST(Logging, BracesInAFailureAreNotAFormat) {
  LogCapture log;
  Logging::Error(std::runtime_error("{bad}"), "row {0}", 5);
  Logging::Error("plain {0}");
  EXPECT_THAT(log.Errors(), ElementsAre("row 5/n<color=#ff0000ff>{bad}</color>", "plain {0}"));
}

}  // namespace
