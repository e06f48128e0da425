/*
 * Steps the engine through eight simulated seconds per case and records the second in which each
 * run falls.
 */
#include "core/TimerExtensions.h"

#include <gmock/gmock.h>

#include "engine/Engine.h"

TEST(TimerExtensions, RepeatsAsOftenAsAskedUnlessARunCancels) {
  struct Case {
    Seconds duration;
    int runCount;
    int cancelAt;
    std::vector<int> secondsOfRuns;
  };
  // The duration delays the first run and 2s separates the runs, so {1s, 2} runs at 1 and 3. With
  // 0s the first run happens inside Register, and -1 repeats until cancelled.
  const Case cases[] = {
      {0s, 3, 0, {0, 2, 4}},     {0s, 1, 0, {0}},     {1s, 2, 0, {1, 3}},
      {1s, -1, 0, {1, 3, 5, 7}}, {1s, -1, 2, {1, 3}}, {0s, -1, 1, {0}},
  };
  for (const Case& test : cases) {
    Owner owner;
    int second = 0;
    std::vector<int> runs;
    TimerExtensions::Register(&owner, test.duration, test.runCount, 2s, [&](int run, Timer timer) {
      runs.push_back(second);
      if (run == test.cancelAt) timer.Cancel();
    });
    while (++second <= 8) {
      // Sixteen steps of 0.0625 add up to exactly one second, without rounding.
      for (int frame = 0; frame < 16; ++frame) Engine::Step(0.0625s);
    }
    EXPECT_EQ(runs, test.secondsOfRuns);
  }
}
