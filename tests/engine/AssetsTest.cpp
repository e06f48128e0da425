#include <gmock/gmock.h>

#include "core/Prelude.h"
#include "engine/Assets.h"
#include "engine/draw/DecodedAhead.h"

using namespace testing;

namespace {

bool operator==(const Pixels& a, const Pixels& b) {
  return a.width == b.width && a.height == b.height && a.rgba == b.rgba;
}

}  // namespace

TEST(Assets, APictureDecodedAheadIsHandedOverOnceWithThePixelsOfADecodeThen) {
  const auto wordmark = *Assets::Find("Kit/wordmark", ".png"),
             backdrop = *Assets::Find("Game/Background/outback_windpump", ".jpg");
  const Sprite held = Assets::LoadPicture("Kit/glow");
  Assets::DecodeAhead({"Kit/wordmark", "Game/Background/outback_windpump", "Kit/glow", "Kit/no_such_picture"});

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
