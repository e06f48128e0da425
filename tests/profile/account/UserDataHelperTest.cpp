/*
 * Checks how a device's values and its account's backup are brought together, once at sign-in and
 * then with each live upload. At sign-in TrySyncLocalData reads a list of stored texts, sends what
 * the device should take as patch events and uploads the rest in chunks. FakeService records those
 * chunks without answering; SharedBackend stores them and answers at once, so that uploads can be
 * followed to their end. The live tests begin with a sign-in merge, because later gains are
 * counted from the values agreed there.
 */
#include "profile/account/UserDataHelper.h"

#include <gmock/gmock.h>

#include "config/ConfigChapterList.h"
#include "economy/bag/BagManager.h"
#include "platform/Json.h"
#include "platform/Prefs.h"
#include "platform/Text.h"
#include "profile/profile/PersonalInformationManager.h"
#include "save/DPlayData.h"
#include "services/device/PlayerInfo.h"
#include "support/EventCapture.h"
#include "support/LogCapture.h"
#include "support/RealTables.h"

using namespace testing;
using enum UserDataModule;

namespace {

/// Keeps what would be uploaded, chunk by chunk.
class FakeService : public IQNService {
 public:
  void UserLogin(const std::string&, Net::RequestCallback) override {}
  void GetUserInfo(Net::RequestCallback) override {}
  // Neither callback is called, so the helper does not learn whether the upload arrived.
  void UploadData2Server(const Texts& data, Net::RequestCallback, Net::RequestCallback) override {
    chunks.push_back(data);
  }
  void GetAllData(Net::RequestCallback) override {}
  void GetDataFromServer(const std::string&, Net::RequestCallback) override {}
  void DeleteServerData(const std::string&, Net::RequestCallback) override {}

  /// Every uploaded key with its value, the later chunk winning.
  Texts Uploaded() const {
    Texts all;
    for (const Texts& chunk : chunks) {
      for (const auto& [key, value] : chunk) all[key] = value;
    }
    return all;
  }

  std::vector<Texts> chunks;
};

// Builds the form in which the backend lists an account. With no values it still holds an empty
// list, which means a new account and not a failed fetch.
Json Storages(const std::vector<std::pair<std::string, std::string>>& values) {
  Json storages = Json::array();
  for (const auto& [key, value] : values) storages.push_back({{"content_key", key}, {"content_value", value}});
  return {{"storages", storages}};
}

// A signed-in player whose bag and profile are up, with 500 coins.
void StartPlayerWithCoins() {
  StartLoggedInPlayer();
  BagManager::Instance().Init();
  PersonalInformationManager::Instance().Init();
  // The coins come on top of whatever the start has given, so the tests read the count from the
  // bag and do not assume 500.
  BagManager::Instance().AddItem(ItemId::Coin, 500, true);
}

class UserDataHelperTest : public Test {
 protected:
  void SetUp() override {
    StartPlayerWithCoins();
    play_.SetCompletedLevelGroupCount(3);
    play_.SetCurrentLevelGroupLevel(5);
    // The position is set before this call and the top level is read after it, so that the stored
    // main level belongs to group 3, level 5.
    play_.UpdateLevelInfo(false);
    play_.SetTopLevelMain(play_.TopLevel());
    code_ = PlayerInfo::Instance().GetLocalCheckCode();
  }

  /// The patches of the merge, by module.
  std::map<UserDataModule, UserDataTexts> Patches(const EventCapture& events) const {
    std::map<UserDataModule, UserDataTexts> patches;
    for (const EventObj& event : events.Events()) {
      if (event.Key == EventKeys::EventPatchUserData2Client) {
        // A later patch of the same module would replace the earlier one here.
        patches[event.Param1.As<UserDataModule>()] = event.Param2.As<UserDataTexts>();
      }
    }
    return patches;
  }

  FakeService service_;
  // The helper is built on the service, so the service has to be declared before it.
  UserDataHelper helper_{service_};
  DPlayData& play_ = DPlayData::Instance();
  std::string code_;
};

TEST_F(UserDataHelperTest, ANewAccountTakesEverythingAndNamesThisInstall) {
  EventCapture events{EventKeys::EventPatchUserData2Client};
  ASSERT_TRUE(helper_.TrySyncLocalData(Storages({})));
  const auto uploaded = service_.Uploaded();
  EXPECT_EQ(uploaded.at("main_level"), "3");
  EXPECT_EQ(uploaded.at("level_Index"), "5");
  EXPECT_EQ(uploaded.at("BagAsset-1"), std::to_string(BagManager::Instance().GetItemNum(ItemId::Coin)));
  // Diamonds have item id 4 but go up under a key of their own, and not as BagAsset-4 as well.
  EXPECT_TRUE(uploaded.contains("diamond"));
  EXPECT_FALSE(uploaded.contains("BagAsset-4"));
  EXPECT_EQ(uploaded.at("LevelProgressNormal-LevelProgressMain"), std::to_string(play_.TopLevelMain()));
  // The total cost goes up but does not come down: ParseJsonDataToUserData reads no item from this
  // key.
  EXPECT_TRUE(uploaded.contains("Cost-totalCost"));
  EXPECT_EQ(uploaded.at("PersonalInformation-UserName"), PersonalInformationManager::Instance().GetUserName());
  EXPECT_EQ(uploaded.at("check_code"), code_);
  // The check code forms the last chunk by itself, after the values have been handed over.
  EXPECT_EQ(service_.chunks.back(), (IQNService::Texts{{"check_code", code_}}));
  for (const auto& chunk : service_.chunks) EXPECT_LE(chunk.size(), UserDataHelper::MaxUploadDatasCount);
  // An empty backup has nothing to give, so the device is not patched.
  EXPECT_TRUE(events.Events().empty());
}

TEST_F(UserDataHelperTest, WhoeverWroteLastTheCountsAreTheBackupsAndWhatOnlyGrowsTakesTheFurther) {
  EventCapture events{EventKeys::EventPatchUserData2Client};
  // This install named itself last, but another added coins since: a device that never counted with the account
  // takes the backup's counts.
  ASSERT_TRUE(helper_.TrySyncLocalData(Storages({{"check_code", " " + code_ + " "},
                                                 {"BagAsset-1", "9999"},
                                                 {"LevelProgressNormal-Elsewhere", "7"},
                                                 {"main_level", "3"},
                                                 {"level_Index", "4"},
                                                 {"LevelProgressNormal-LevelProgressMain", "1"}})));
  const auto uploaded = service_.Uploaded();
  EXPECT_EQ(BagManager::Instance().GetItemNum(ItemId::Coin), 9999);
  EXPECT_EQ(uploaded.at("BagAsset-1"), "9999");
  // The mark goes up beside the count; it lets a later merge notice a total written without the
  // parts.
  EXPECT_EQ(uploaded.at("BagAsset-1-mark"), "9999");
  EXPECT_EQ(uploaded.at("main_level"), "3");
  // The groups are equal at 3, so the level within the group decides, and the device's 5 is
  // further than 4.
  EXPECT_EQ(uploaded.at("level_Index"), "5");
  EXPECT_EQ(uploaded.at("LevelProgressNormal-LevelProgressMain"), std::to_string(play_.TopLevelMain()));
  // A key that this game never backs up does not come down.
  EXPECT_THAT(Patches(events), ElementsAre(Pair(BagAsset, UserDataTexts{{"1", "9999"}})));
  EXPECT_TRUE(helper_.TookOtherInstalls());

  // Further levels reached elsewhere come down, whoever wrote last; the coins now agree and stay.
  service_.chunks.clear();
  EventCapture later{EventKeys::EventPatchUserData2Client};
  ASSERT_TRUE(helper_.TrySyncLocalData(Storages({{"check_code", code_},
                                                 {"BagAsset-1", "9999"},
                                                 {"main_level", "9"},
                                                 {"level_Index", "1"},
                                                 {"LevelProgressNormal-LevelProgressMain", "400"}})));
  EXPECT_EQ(play_.CompletedLevelGroupCount(), 9);
  // The group is compared first: 9 with level 1 is further than 3 with level 5, although the level
  // number falls.
  EXPECT_EQ(play_.CurrentLevelGroupLevel(), 1);
  EXPECT_THAT(Patches(later), ElementsAre(Pair(LevelProgressNormal, UserDataTexts{{"LevelProgressMain", "400"}})));
  EXPECT_EQ(BagManager::Instance().GetItemNum(ItemId::Coin), 9999);
  const auto kept = service_.Uploaded();
  // Progress that has just come down is not sent back up, while the shared count goes up even when
  // both sides agree.
  EXPECT_FALSE(kept.contains("main_level"));
  EXPECT_FALSE(kept.contains("LevelProgressNormal-LevelProgressMain"));
  EXPECT_EQ(kept.at("BagAsset-1"), "9999");
}

TEST_F(UserDataHelperTest, AnotherInstallsBackupBringsOnlyWhatThisGameBacksUpWithinWhatPlayReaches) {
  auto& bag = BagManager::Instance();
  const int coins = bag.GetItemNum(ItemId::Coin), crowns = bag.GetItemNum(ItemId::Crown);
  const int diamonds = bag.GetItemNum(ItemId::Diamond), top = play_.TopLevelMain();
  // Counting the stored keys beforehand shows whether refused items leave rows behind.
  const size_t rows = Prefs::Keys().size();
  // The backup mixes a negative count, counts and levels that play cannot reach, and items that
  // this game does not back up. One ordinary value stands among them to show that a refusal does
  // not spoil its neighbours.
  std::vector<std::pair<std::string, std::string>> backup{
      {"check_code", "another"},  {"BagAsset-1", "-5"},       {"BagAsset-5", "2147483647"},
      {"diamond", "99999999999"}, {"BagAsset-7", "50"},  // the travel pass key
      {"BagAsset-60003", "9"},                           // grand gifts
      {"BagAsset-30201", "9"},                           // golden wheels
      {"main_level", "3"},        {"level_Index", "1000000"}, {"LevelProgressNormal-LevelProgressMain", "1000000"},
      {"BagAsset-3", "7"}};  // within reach: taken
  // These 999 unknown ids would bloat both the bag and the log if each left a trace.
  for (int id = 900001; id <= 900999; ++id) backup.emplace_back(fmt::format("BagAsset-{}", id), "1");
  EventCapture events{EventKeys::EventPatchUserData2Client, EventKeys::EventOnNormalLevelAmend};
  LogCapture log;
  ASSERT_TRUE(helper_.TrySyncLocalData(Storages(backup)));

  EXPECT_THAT(Patches(events), ElementsAre(Pair(BagAsset, UserDataTexts{{"3", "7"}})));
  EXPECT_EQ(bag.GetItemNum(ItemId::Coin), coins);
  EXPECT_EQ(bag.GetItemNum(ItemId::Crown), crowns);
  EXPECT_EQ(bag.GetItemNum(ItemId::Diamond), diamonds);
  // Reading an item the bag does not hold gives 0, so this covers the refused passes, gifts and
  // wheels as well as the unknown ids.
  for (const int id : {ItemId::TravelPassToken, 60003, 30201, 900001}) EXPECT_EQ(bag.GetItemNum(id), 0) << id;
  EXPECT_EQ(play_.CompletedLevelGroupCount(), 3);
  EXPECT_EQ(play_.CurrentLevelGroupLevel(), 5);
  EXPECT_EQ(play_.TopLevelMain(), top);
  EXPECT_LE(Prefs::Keys().size(), rows + 4);  // the inspiration's entry, not a row for each stranger
  // The device's own values go up in place of those left out.
  const auto uploaded = service_.Uploaded();
  EXPECT_EQ(uploaded.at("BagAsset-1"), std::to_string(coins));
  // The group of 3 in the backup equals the device's, but its level was out of reach, so the
  // device's whole position stands.
  EXPECT_EQ(uploaded.at("level_Index"), "5");
  EXPECT_FALSE(uploaded.contains("BagAsset-900001"));
  // Hundreds of refusals make a single line, which quotes some of them and sums up the others.
  EXPECT_THAT(log.Errors(), ElementsAre(AllOf(HasSubstr("BagAsset-1=-5"), HasSubstr("BagAsset-5=2147483647"),
                                              HasSubstr("level_Index=1000000"), HasSubstr("more"))));
}

TEST_F(UserDataHelperTest, ANewPlayersOwnBackupIsTakenWithoutARefusal) {
  // Before the first level is won the top level is 0, and that is what such a player backs up.
  play_.SetTopLevelMain(0);
  LogCapture log;
  ASSERT_TRUE(
      helper_.TrySyncLocalData(Storages({{"check_code", "another"}, {"LevelProgressNormal-LevelProgressMain", "0"}})));
  // Zero is a value that play reaches, so it must not be logged as out of range.
  EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(UserDataHelperTest, AnotherInstallGivesItsAssetsAndTheFurtherProgress) {
  const int coins = BagManager::Instance().GetItemNum(ItemId::Coin);
  EventCapture events{EventKeys::EventPatchUserData2Client, EventKeys::EventOnLevelUp,
                      EventKeys::EventOnNormalLevelAmend};
  ASSERT_TRUE(helper_.TrySyncLocalData(Storages({{"check_code", "another"},
                                                 {"BagAsset-1", "9999"},
                                                 {"diamond", "42"},
                                                 {"main_level", "4"},
                                                 {"level_Index", "1"},
                                                 {"LevelProgressNormal-LevelProgressMain", "1"},
                                                 {"BagProgress-20-1", "5"},
                                                 {"Foo-1", "5"},
                                                 {"Cost-totalCost", "99"},
                                                 {"PersonalInformation-UserName", "Stranger"},
                                                 {"BagAsset-30103", "many"}})));
  EXPECT_EQ(play_.CompletedLevelGroupCount(), 4);
  EXPECT_EQ(play_.CurrentLevelGroupLevel(), 1);
  // Taking over a level position is announced by its own event and not by a patch.
  EXPECT_THAT(events.Keys(), Contains(EventId(EventKeys::EventOnNormalLevelAmend)));
  // The diamonds come down under item id 4, the reverse of their key on the server. The unknown
  // modules, the cost and the count that is not a number are left out.
  EXPECT_THAT(Patches(events), ElementsAre(Pair(BagAsset, UserDataTexts{{"1", "9999"}, {"4", "42"}})));
  EXPECT_EQ(BagManager::Instance().GetItemNum(ItemId::Coin), 9999);
  EXPECT_NE(BagManager::Instance().GetItemNum(ItemId::Coin), coins);
  // Another install's name stays out too: signing in must not rename a player who has a name on
  // this device.
  EXPECT_NE(PersonalInformationManager::Instance().GetUserName(), "Stranger");
  const auto uploaded = service_.Uploaded();
  EXPECT_NE(uploaded.at("LevelProgressNormal-LevelProgressMain"), "1");  // the device's is further
  EXPECT_EQ(uploaded.at("BagAsset-1"), "9999");
  EXPECT_EQ(uploaded.at("check_code"), code_);
  // The code read from the backup is kept as it was, although the device's own has already been
  // uploaded in its place.
  EXPECT_EQ(helper_.ServerCheckCode(), "another");
}

TEST_F(UserDataHelperTest, ALevelPositionIsAdoptedOnlyWhenItIsFurtherAndOfThisGame) {
  const int groups = static_cast<int>(ConfigChapterList::GetLevelGroupSequence().size());
  // The device stands at group 3, level 5. An equal or earlier position, an unreadable group, a
  // negative level and a group beyond the last are passed over. Only 4 with level 1 is further and
  // valid.
  const struct {
    std::string group, index;
    int groupAfter, indexAfter;
  } cases[] = {
      {"3", "5", 3, 5}, {"3", "4", 3, 5}, {"x", "9", 3, 5}, {"4", "-1", 3, 5}, {std::to_string(groups + 1), "0", 3, 5},
      {"4", "1", 4, 1}};
  for (const auto& position : cases) {
    // The position is set back for every case, so that one that was adopted cannot influence the
    // next.
    play_.SetCompletedLevelGroupCount(3);
    play_.SetCurrentLevelGroupLevel(5);
    play_.UpdateLevelInfo(false);
    service_.chunks.clear();
    ASSERT_TRUE(helper_.TrySyncLocalData(
        Storages({{"check_code", "another"}, {"main_level", position.group}, {"level_Index", position.index}})));
    EXPECT_EQ(play_.CompletedLevelGroupCount(), position.groupAfter) << position.group << "/" << position.index;
    EXPECT_EQ(play_.CurrentLevelGroupLevel(), position.indexAfter) << position.group << "/" << position.index;
    // The device's position goes up exactly when it was kept, which is when its group is still 3.
    EXPECT_EQ(service_.Uploaded().contains("main_level"), position.groupAfter == 3) << position.group;
  }
  // Half a position is none.
  service_.chunks.clear();
  // Group 9 arrives without a level and is ignored, so the group 4 left by the last case above
  // stays and goes up.
  ASSERT_TRUE(helper_.TrySyncLocalData(Storages({{"check_code", "another"}, {"main_level", "9"}})));
  EXPECT_EQ(play_.CompletedLevelGroupCount(), 4);
  EXPECT_EQ(service_.Uploaded().at("main_level"), "4");
}

TEST_F(UserDataHelperTest, KeysFollowTheServersSchemeAndUploadsComeInTens) {
  // A key is a module's name, one hyphen and the item's key, apart from a few names that stand
  // alone. A second hyphen, an unknown module or a module in the wrong case gives no item.
  const struct {
    std::string key;
    std::optional<UserDataItem> item;
  } cases[] = {
      {"diamond", UserDataItem{UserDataType::Assset, BagAsset, "diamond", "v"}},
      {"check_code", UserDataItem{UserDataType::CheckCode, None, "check_code", "v"}},
      {"level_Index", UserDataItem{UserDataType::Progress, LevelGroup, "level_Index", "v"}},
      {"BagProgress-20", UserDataItem{UserDataType::Progress, BagProgress, "20", "v"}},
      {"Day7AcRewardDays-x", UserDataItem{UserDataType::Progress, Day7AcRewardDays, "x", "v"}},
      {"Cost-totalCost", std::nullopt},
      {"BagProgress-20-1", std::nullopt},
      {"Foo-1", std::nullopt},
      {"bagasset-1", std::nullopt},
  };
  for (const auto& [key, item] : cases) EXPECT_EQ(UserDataHelper::ParseJsonDataToUserData(key, "v"), item) << key;
  EXPECT_EQ(UserDataHelper::ServerKey(BagAsset, "4"), "diamond");
  // The special name belongs to the bag's item 4; the same key in another module keeps the usual
  // form.
  EXPECT_EQ(UserDataHelper::ServerKey(ButterFlyCollect, "4"), "ButterFlyCollect-4");

  IQNService::Texts many;
  // Two digits keep the keys of the sorted map in the order of their numbers, so the first chunk
  // begins with k00.
  for (int i = 0; i < 25; ++i) many[fmt::format("k{:02}", i)] = "v";
  const auto chunks = UserDataHelper::SplitUploadData(many);
  ASSERT_EQ(chunks.size(), 3u);
  EXPECT_EQ(chunks[2].size(), 5u);
  EXPECT_EQ(chunks[0].begin()->first, "k00");
  // Skipping 15 of the 25 entries leaves ten, which fill one chunk exactly and must not be
  // followed by an empty one.
  EXPECT_EQ(UserDataHelper::SplitUploadData(IQNService::Texts(std::next(many.begin(), 15), many.end())).size(), 1u);
}

TEST_F(UserDataHelperTest, StoredValuesOfTheWrongTypesAreLeftOutInOneLine) {
  Json document = Storages({{"BagAsset-3", "7"}});
  // A number is not converted to text, neither as a key nor as a value; a plain string and null
  // are no entries at all.
  for (const Json& wrong : {Json{{"content_key", "BagAsset-3"}, {"content_value", 8}},
                            Json{{"content_key", 3}, {"content_value", "8"}}, Json("BagAsset-3=8"), Json()}) {
    document["storages"].push_back(wrong);
  }
  LogCapture log;
  ASSERT_TRUE(helper_.TrySyncLocalData(document));
  // One good entry and four wrong ones make the 5 and the 4 of this line.
  EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("4 of the backup's 5 stored values are left out")));
}

TEST_F(UserDataHelperTest, ADocumentWithoutAListIsAFailedFetch) {
  // None of these holds an array under "storages". Taking them for an empty account would upload
  // the device's values over a backup that was not read.
  for (const Json& document : {Json(), Json::object(), Json{{"storages", "none"}}, Json::array()}) {
    EXPECT_FALSE(helper_.TrySyncLocalData(document)) << document.dump();
  }
  EXPECT_TRUE(service_.chunks.empty());
}

/// One backend that installs share: it stores what it is sent and answers at once, or refuses every session.
class SharedBackend : public IQNService {
 public:
  void UserLogin(const std::string&, Net::RequestCallback) override {}
  void GetUserInfo(Net::RequestCallback) override {}
  // The answer comes before this call returns, so a test can look at the stored values right after
  // an upload.
  void UploadData2Server(const Texts& data, Net::RequestCallback put, Net::RequestCallback) override {
    if (refusing) return put(Net::RequestResult::Error("401", "unknown session token"));
    for (const auto& [key, value] : data) stored[key] = value;
    put(Net::RequestResult::Ok(R"({"meta": {"failure": 0}, "data": []})"));
  }
  void GetAllData(Net::RequestCallback callback) override {
    if (refusing) return callback(Net::RequestResult::Error("401", "unknown session token"));
    // This fails reads while writes are still accepted, unlike refusing, which answers both with
    // 401.
    if (!readAnswer.empty()) return callback(Net::RequestResult::Error(readAnswer, "refused"));
    Json storages = Json::array();
    for (const auto& [key, value] : stored) storages.push_back({{"content_key", key}, {"content_value", value}});
    callback(Net::RequestResult::Ok(JsonText({{"storages", storages}})));
  }
  void GetDataFromServer(const std::string&, Net::RequestCallback) override {}
  void DeleteServerData(const std::string&, Net::RequestCallback) override {}

  Texts stored;
  bool refusing = false;
  /// An error code for every read, when not empty.
  std::string readAnswer;
};

class LiveUploads : public Test {
 protected:
  void SetUp() override {
    StartPlayerWithCoins();
    BagManager::Instance().AddItem(ItemId::Crown, 3, true);
    // The callbacks only count, so that the tests can check how often the helper reports something
    // and not just that it does.
    helper_.Listen({.sessionRefused = [this] { ++refusals_; },
                    .tookOtherInstalls = [this] { ++told_; },
                    .unusable = [this](const std::string&) { ++stopped_; }});
    // A new account: the device's values go up.
    ASSERT_TRUE(helper_.TrySyncLocalData(Storages({})));
  }

  static std::string Text(int number) { return std::to_string(number); }

  SharedBackend service_;
  UserDataHelper helper_{service_};
  BagManager& bag_ = BagManager::Instance();
  int refusals_ = 0, told_ = 0, stopped_ = 0;
};

TEST_F(LiveUploads, NeverLowerWhatOnlyGrowsNorUndoWhatAnotherInstallGained) {
  const int coins = bag_.GetItemNum(ItemId::Coin), crowns = bag_.GetItemNum(ItemId::Crown);
  ASSERT_EQ(service_.stored.at("BagAsset-1"), Text(coins));
  // Another install of the account plays on meanwhile: further levels, crowns won, coins earned.
  service_.stored["LevelProgressNormal-LevelProgressMain"] = "60";
  service_.stored["main_level"] = "9";
  service_.stored["level_Index"] = "2";
  // The other install writes plain totals and leaves the marks as they were, so the helper has to
  // treat the difference as gained elsewhere.
  service_.stored["BagAsset-5"] = Text(crowns + 4);
  service_.stored["BagAsset-1"] = Text(coins + 100);

  // This one wins a level, with a crown, and spends coins.
  helper_.UpLoadToServer(LevelProgressNormal, {{"LevelProgressMain", "12"}});
  helper_.UpLoadToServer(LevelGroup, {{"main_level", "3"}, {"level_Index", "6"}});
  // Keeping the backup's further levels does not count as taking something over.
  EXPECT_EQ(told_, 0);
  bag_.AddItem(ItemId::Crown, 1, false);
  // The bag is changed before the upload is announced, so that the bag and the uploaded text
  // agree.
  bag_.CostItem(ItemId::Coin, 30, true, false);
  helper_.UpLoadToServer(BagAsset, {{"5", Text(crowns + 1)}, {"1", Text(coins - 30)}});
  EXPECT_EQ(service_.stored.at("LevelProgressNormal-LevelProgressMain"), "60");
  EXPECT_EQ(service_.stored.at("main_level"), "9");
  EXPECT_EQ(service_.stored.at("level_Index"), "2");
  EXPECT_EQ(service_.stored.at("BagAsset-5"), Text(crowns + 5));
  // The 100 earned elsewhere and the 30 spent here both count, which gives coins + 70; the crowns
  // likewise gain 4 + 1.
  EXPECT_EQ(service_.stored.at("BagAsset-1"), Text(coins + 70));
  // The device takes what the two add up to, and the player is told.
  EXPECT_EQ(bag_.GetItemNum(ItemId::Crown), crowns + 5);
  EXPECT_EQ(bag_.GetItemNum(ItemId::Coin), coins + 70);
  // Two counts changed on the device, but the player is told once for the upload.
  EXPECT_EQ(told_, 1);

  // What this device does next counts from there: its spending goes up as it is, and so does a further level.
  bag_.CostItem(ItemId::Coin, 10, true, false);
  // The spending is counted from the new agreement: coins + 70 less 10 is coins + 60, and nothing
  // comes back down.
  helper_.UpLoadToServer(BagAsset, {{"1", Text(coins + 60)}});
  helper_.UpLoadToServer(LevelProgressNormal, {{"LevelProgressMain", "61"}});
  // The group is the same, so level 3 against the stored 2 makes this position further.
  helper_.UpLoadToServer(LevelGroup, {{"main_level", "9"}, {"level_Index", "3"}});
  EXPECT_EQ(service_.stored.at("BagAsset-1"), Text(coins + 60));
  EXPECT_EQ(service_.stored.at("LevelProgressNormal-LevelProgressMain"), "61");
  EXPECT_EQ(service_.stored.at("level_Index"), "3");
  EXPECT_EQ(told_, 1);
  // A value that the backup does not hold yet, and one of a module that replaces, go up as they are; so does the
  // device's in place of a backup's that play cannot reach.
  helper_.UpLoadToServer(ButterFlyCollect, {{"4", "2"}});
  EXPECT_EQ(service_.stored.at("ButterFlyCollect-4"), "2");
  service_.stored["BagAsset-3"] = "9223372036854775807";
  service_.stored["LevelProgressNormal-LevelProgressMain"] = "99999999999";
  // Adding the difference brings the bag to exactly 7, whatever it held before.
  bag_.AddItem(ItemId::Inspiration, 7 - bag_.GetItemNum(ItemId::Inspiration), false);
  helper_.UpLoadToServer(BagAsset, {{"3", "7"}});
  helper_.UpLoadToServer(LevelProgressNormal, {{"LevelProgressMain", "62"}});
  // The stored text was the largest signed 64-bit number; adding to it would overflow, so the
  // device's 7 replaces it.
  EXPECT_EQ(service_.stored.at("BagAsset-3"), "7");
  EXPECT_EQ(service_.stored.at("LevelProgressNormal-LevelProgressMain"), "62");
  EXPECT_EQ(told_, 1);
  EXPECT_EQ(refusals_, 0);
}

TEST_F(LiveUploads, ARefusedSessionKeepsWhatWaitsUntilItIsRenewed) {
  service_.refusing = true;
  // The refusal is reported once and the value stays with the helper.
  helper_.UpLoadToServer(LevelProgressNormal, {{"LevelProgressMain", "41"}});
  EXPECT_EQ(refusals_, 1);
  // Changes meanwhile wait with it, the later standing for the earlier.
  helper_.UpLoadToServer(LevelProgressNormal, {{"LevelProgressMain", "42"}});
  // The difference sets the coins to 700, so the number can be compared after the resend.
  bag_.AddItem(ItemId::Coin, 700 - bag_.GetItemNum(ItemId::Coin), false);
  helper_.UpLoadToServer(BagAsset, {{"1", "700"}});
  EXPECT_NE(service_.stored.at("LevelProgressNormal-LevelProgressMain"), "42");
  service_.refusing = false;
  // Sending again is left to the caller, who does it once the session has been renewed.
  helper_.ResendRefused();
  EXPECT_EQ(service_.stored.at("LevelProgressNormal-LevelProgressMain"), "42");
  EXPECT_EQ(service_.stored.at("BagAsset-1"), "700");
  // A sign-out drops what waits.
  service_.refusing = true;
  helper_.UpLoadToServer(LevelProgressNormal, {{"LevelProgressMain", "43"}});
  // Level 43 was still waiting; after this the resend finds nothing and the backup keeps 42.
  helper_.Forget();
  service_.refusing = false;
  helper_.ResendRefused();
  EXPECT_EQ(service_.stored.at("LevelProgressNormal-LevelProgressMain"), "42");
}

TEST_F(LiveUploads, AReplyThatCannotBeUsedStopsTheBackupAndOneThatDidNotComeWaits) {
  // The count runs on through the rounds: no answer and a 503 leave it at 0, a 404 makes it 1 and
  // a 400 makes it 2.
  const struct {
    std::string answer;
    int stopped;
  } reads[] = {{"0", 0}, {"503", 0}, {"404", 1}, {"400", 2}};
  for (const auto& [answer, stopped] : reads) {
    service_.readAnswer = answer;
    // The device earns 10 coins in each round, and none of them reaches the backup while reads
    // fail.
    bag_.AddItem(ItemId::Coin, 10, false);
    helper_.UpLoadToServer(BagAsset, {{"1", Text(bag_.GetItemNum(ItemId::Coin))}});
    EXPECT_EQ(stopped_, stopped) << answer;
  }
  // What waited goes up with the next change, each gain once.
  service_.readAnswer.clear();
  bag_.AddItem(ItemId::Coin, 1, false);
  helper_.UpLoadToServer(BagAsset, {{"1", Text(bag_.GetItemNum(ItemId::Coin))}});
  // The 40 coins of the four failed rounds and the last one arrive together, so the backup equals
  // the bag.
  EXPECT_EQ(service_.stored.at("BagAsset-1"), Text(bag_.GetItemNum(ItemId::Coin)));
  // None of these answers is taken for a refused session, so no renewal is asked for.
  EXPECT_EQ(refusals_, 0);
}

}  // namespace
