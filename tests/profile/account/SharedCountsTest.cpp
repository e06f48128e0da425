/*
 * Checks the arithmetic by which several installs share one count, such as coins, without losing
 * or doubling a gain. A backup holds a base, one part for each install, the total and a mark that
 * repeats the total last written together with the parts. Count combines these with what the
 * device last agreed on and what it holds now, and Written plays the server that stores the
 * outcome.
 */
#include "profile/account/SharedCounts.h"

#include <gtest/gtest.h>

using namespace SharedCounts;

namespace {

const std::string kMine = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", kTheirs = "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb";
constexpr ValueReach kReach{0, 1'000'000};

/// The backup after a write of `counted` by `install`.
Backup Written(Backup backup, const std::string& install, const Counted& counted) {
  // The mark is set with the total. If the two differ later, the total was written by an install
  // that keeps no part. The other installs' parts are left alone.
  backup.total = backup.mark = counted.total;
  backup.base = counted.base;
  backup.parts[install] = counted.part;
  return backup;
}

TEST(SharedCounts, EveryGainAndSpendCountsOnceWhateverTheOrderOfWritesAndReplies) {
  const struct {
    const char* what;
    // With total and mark equal, the base and the parts decide: 100 + 250 + 600 gives 950 even
    // where the total says 800. With total 2000 and mark 900, the difference of 1100 goes into the
    // base, which becomes 1200.
    Backup backup;
    // No agreement means that the device is new to the account. Its own count is then dropped in
    // favour of the backup's, unless the backup holds nothing.
    std::optional<Agreed> agreed;
    // Only the change since the agreement counts: 350 held against 300 agreed adds 50 to the
    // agreed part of 200, which makes 250.
    int64_t local;
    // In order, these are the total, the base, this install's part and the count the device should
    // hold.
    Counted counted;
  } cases[] = {
      {"a new account takes the device's count as its part", {}, std::nullopt, 300, {300, 0, 300, 300}},
      {"a device new to the account takes an old backup's total",
       {.total = 5000},
       std::nullopt,
       200,
       {5000, 5000, 0, 5000}},
      {"and a backup that other installs count with",
       {.total = 700, .mark = 700, .base = 100, .parts = {{kTheirs, 600}}},
       std::nullopt,
       200,
       {700, 100, 0, 700}},
      {"gains since the agreement add to another install's",
       {.total = 900, .mark = 900, .base = 100, .parts = {{kMine, 200}, {kTheirs, 600}}},
       Agreed{300, 200},
       350,
       {950, 100, 250, 950}},
      {"a total written from an older read is put right by the parts",
       {.total = 800, .mark = 800, .base = 100, .parts = {{kMine, 250}, {kTheirs, 600}}},
       Agreed{950, 250},
       950,
       {950, 100, 250, 950}},
      {"a total written by an install that keeps no part stands, with what this one changed since",
       {.total = 2000, .mark = 900, .base = 100, .parts = {{kMine, 200}, {kTheirs, 600}}},
       Agreed{900, 200},
       880,
       {1980, 1200, 180, 1980}},
      {"spends beyond nothing leave no count below it",
       {.total = 10, .mark = 10, .base = 0, .parts = {{kTheirs, -90}, {kMine, 100}}},
       Agreed{10, 100},
       0,
       {0, 0, 90, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(Count(c.backup, c.agreed, c.local, kMine, kReach), c.counted) << c.what;
}

TEST(SharedCounts, AWriteSentAgainAfterALostReplyCountsOnce) {
  Backup backup{.total = 500, .mark = 500, .base = 500};
  const Counted first = Count(backup, Agreed{500, 0}, 600, kMine, kReach);
  // Stored, but the reply was lost; the device gains 5 more and sends again, as often as replies are lost.
  for (int lost = 0; lost < 3; ++lost) {
    // The part is worked out from the agreed one, 100 + 5 = 105, and not from the stored one.
    // Repeating the write therefore gives 500 + 105 each time.
    backup = Written(backup, kMine, Count(backup, Agreed{first.count, first.part}, 605, kMine, kReach));
  }
  EXPECT_EQ(*backup.total, 605);
}

TEST(SharedCounts, InstallsWritingFromTheSameReadLoseNothing) {
  const Backup read{.total = 100, .mark = 100, .base = 100};
  Backup backup = read;
  const std::string installs[] = {kMine, kTheirs, std::string(32, 'c')};
  // Each gains 100 and writes from the same read; the last write wins the total, and every part stays.
  for (const auto& install : installs) {
    backup = Written(backup, install, Count(read, Agreed{100, 0}, 200, install, kReach));
  }
  EXPECT_EQ(*backup.total, 200);
  // The stored total of 200 knows of one gain, but the base of 100 and three parts of 100 add up
  // to 400.
  EXPECT_EQ(Count(backup, Agreed{200, 100}, 200, kMine, kReach).total, 400);
}

TEST(SharedCounts, KeysBesideACountAreToldApartFromItsOwn) {
  EXPECT_EQ(BesideOf("BagAsset-1-" + kMine)->install, kMine);
  EXPECT_EQ(BesideOf("diamond-base")->count, "diamond");
  EXPECT_EQ(BesideOf("BagAsset-1-mark")->role, "mark");
  EXPECT_FALSE(BesideOf("BagAsset-1"));
  // The ending has to be a role or an install's name of 32 characters; three letters are neither,
  // so this is a key of its own.
  EXPECT_FALSE(BesideOf("BagAsset-1-abc"));
}

}  // namespace
