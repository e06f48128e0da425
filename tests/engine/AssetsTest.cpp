/*
 * Checks the life of pictures decoded ahead of their first use: handed over once, dropped when
 * nobody asks in time, and let go of with the picture they were meant for. Each test resolves
 * names to files with Assets::Find, starts the work with Assets::DecodeAhead, then takes pixels by
 * file or watches HeldBytes. That store outlives a single test, so each one has to leave it empty
 * for the exact byte counts to hold.
 */
#include <gmock/gmock.h>

#include <thread>

#include "core/Prelude.h"
#include "engine/Assets.h"
#include "engine/draw/DecodedAhead.h"

using namespace testing;

namespace {

// The sides are compared as well as the bytes: a 2 by 3 and a 3 by 2 picture of one colour have
// equal bytes.
bool operator==(const Pixels& a, const Pixels& b) {
  return a.width == b.width && a.height == b.height && a.rgba == b.rgba;
}

}  // namespace

TEST(Assets, APictureDecodedAheadIsHandedOverOnceWithThePixelsOfADecodeThen) {
  const auto wordmark = *Assets::Find("Kit/wordmark", ".png"),
             backdrop = *Assets::Find("Game/Background/outback_windpump", ".jpg");
  // Held to the end of the test, so that this picture stays loaded while the others are decoded.
  const Sprite held = Assets::LoadPicture("Kit/glow");
  Assets::DecodeAhead({"Kit/wordmark", "Game/Background/outback_windpump", "Kit/glow", "Kit/no_such_picture"});

  // This read uses up the pixels decoded ahead, so the Take below finds none and the second read
  // has to decode the file itself.
  const Pixels ahead = Picture::FromFile(wordmark)->ReadPixels();
  EXPECT_FALSE(DecodedAhead::Take(wordmark));
  const Pixels then = Picture::FromFile(wordmark)->ReadPixels();
  EXPECT_GT(then.width, 0);
  EXPECT_TRUE(ahead == then);

  const std::optional<Pixels> photo = DecodedAhead::Take(backdrop);
  ASSERT_TRUE(photo);
  EXPECT_TRUE(*photo == Picture::FromFile(backdrop)->ReadPixels());
  // One that is loaded already is not decoded again.
  EXPECT_FALSE(DecodedAhead::Take(*Assets::Find("Kit/glow", ".png")));
}

TEST(Assets, APictureDecodedAheadThatNoDrawAsksForIsDroppedAfterAWhile) {
  Clock::StartStepped(0);
  const auto backdrop = *Assets::Find("Game/Background/outback_windpump", ".jpg");
  const auto wordmark = *Assets::Find("Kit/wordmark", ".png"), glow = *Assets::Find("Kit/glow", ".png");
  Assets::DecodeAhead({"Game/Background/outback_windpump", "Kit/wordmark", "Kit/glow"});
  EXPECT_TRUE(DecodedAhead::Take(wordmark)) << "asked for in time";
  Clock::Advance(std::chrono::minutes(1));
  // The next asked for is still handed over, and the one never asked for has gone.
  EXPECT_TRUE(DecodedAhead::Take(glow));
  EXPECT_FALSE(DecodedAhead::Take(backdrop));
}

TEST(Assets, APictureDecodedAheadForAScreenPassedOverIsLetGoOfBetweenFramesWithoutAnotherBeingAskedFor) {
  Clock::StartStepped(0);
  const auto backdrop = *Assets::Find("Game/Background/outback_windpump", ".jpg");
  const Vec2 size = Picture::FromFile(backdrop)->Size();
  Assets::DecodeAhead({"Game/Background/outback_windpump"});
  const int64_t whole = int64_t{4} * static_cast<int64_t>(size.x) * static_cast<int64_t>(size.y);
  // The decode finishes in its own time, so this polls for up to 2000 waits of 5 ms, ten seconds
  // in all.
  for (int wait = 0; wait < 2000 && DecodedAhead::HeldBytes() < whole; ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_EQ(DecodedAhead::HeldBytes(), whole);

  Clock::Advance(DecodedAhead::kKeptFor - std::chrono::seconds(1));
  DecodedAhead::Trim();
  EXPECT_EQ(DecodedAhead::HeldBytes(), whole) << "still in time for its screen";
  // One second short of kKeptFor plus two makes one second past it, so this Trim drops the pixels.
  Clock::Advance(std::chrono::seconds(2));
  DecodedAhead::Trim();
  EXPECT_EQ(DecodedAhead::HeldBytes(), 0);
  EXPECT_FALSE(DecodedAhead::Take(backdrop));
}

TEST(Assets, APictureDecodedAheadForAScreenThatWentWithoutDrawingItIsLetGoOfWithItsPicture) {
  const auto backdrop = *Assets::Find("Game/Background/outback_windpump", ".jpg");
  Assets::DecodeAhead({"Game/Background/outback_windpump"});
  // The screen that it was decoded for is built, and goes before it is drawn, as the launch screen when passed over.
  Sprite screen = Assets::LoadPicture("Game/Background/outback_windpump");
  const int64_t whole = int64_t{4} * static_cast<int64_t>(screen->Size().x) * static_cast<int64_t>(screen->Size().y);
  for (int wait = 0; wait < 2000 && DecodedAhead::HeldBytes() < whole; ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_EQ(DecodedAhead::HeldBytes(), whole);
  // Drops the only reference to the picture; the bytes must go at once, with no Trim and no step
  // of the clock.
  screen.reset();
  EXPECT_EQ(DecodedAhead::HeldBytes(), 0);
  EXPECT_FALSE(DecodedAhead::Take(backdrop));
}
