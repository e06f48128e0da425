/*
 * Runs the player profile against the real bag and the real tables: the first start, renaming,
 * changing head and frame, the order in which heads were acquired, and patches from a backup.
 * Requests and bag changes go in through the managers, and the results are read from getters,
 * captured events and analytics lines. Uploads leave as events holding a map of texts, and patches
 * come back in as events of the same form. Captures are created after the preparation, so they
 * hold only what the steps under test send.
 */
#include "profile/profile/PersonalInformationManager.h"

#include <gmock/gmock.h>

#include "config/tables/ProfileTables.h"
#include "economy/bag/BagManager.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Label.h"
#include "platform/Prefs.h"
#include "platform/Text.h"
#include "profile/profile/ProfileWidgets.h"
#include "support/AnalyticsCapture.h"
#include "support/EventCapture.h"
#include "support/Frames.h"
#include "support/RealTables.h"

using namespace testing;
using enum UserInformationError;

namespace {

constexpr int64_t kNow = 1'800'000'000;

class PersonalInformationTest : public Test {
 protected:
  void SetUp() override {
    // The clock takes milliseconds while the profile's order holds seconds, hence the factor of
    // 1000. The time moves on by Clock::Advance, which lets the tests compare entries with kNow
    // exactly.
    Clock::StartStepped(kNow * 1000);
    LoadRealTables();
    // The word "ab" is both forbidden and below the shortest length, so it shows which of the two
    // rules is checked first.
    DataForbidden::Edit("forbidden_words")->words = {"admin", "ab"};
    bag_.Init();
  }

  /// The upload events' maps for the profile's module.
  static std::vector<UserDataTexts> Uploads(const EventCapture& events) {
    std::vector<UserDataTexts> maps;
    for (const EventObj& event : events.Events()) {
      // Other modules send the same event, so the module in the first parameter has to be checked
      // before the map is counted as the profile's.
      if (event.Key == EventKeys::EventUploadUserData2Server &&
          event.Param1.As<UserDataModule>() == UserDataModule::PersonalInformation) {
        maps.push_back(event.Param2.As<UserDataTexts>());
      }
    }
    return maps;
  }

  BagManager& bag_ = BagManager::Instance();
  PersonalInformationManager& profile_ = PersonalInformationManager::Instance();
};

// The default form is a capital U and a number from 1000000 to 10000000, both ends included.
// U999999 and U10000001 lie one step outside, and a small u or a letter among the digits makes the
// name the player's own.
TEST(PersonalInformation, OnlyANameOfTheDefaultFormGivesWayToTheAccountsAtASignIn) {
  for (const auto& [name, fresh] : std::vector<std::pair<std::string, bool>>{{"U1797132", true},
                                                                             {"U10000000", true},
                                                                             {"U999999", false},
                                                                             {"U10000001", false},
                                                                             {"u1797132", false},
                                                                             {"U17a7132", false},
                                                                             {"Tessa", false},
                                                                             {"U", false}})
    EXPECT_EQ(PersonalInformationManager::IsDefaultUserName(name), fresh) << name;
  EXPECT_TRUE(PersonalInformationManager::IsDefaultUserName(PersonalInformationManager::GetDefaultUserName()));
}

TEST_F(PersonalInformationTest, AFreshInstallIsGivenAnIdANameAndTheDefaultHeadsOnce) {
  // Nothing has called Init yet, so the id is still the empty one; the test needs a profile that
  // has not been started.
  EXPECT_EQ(profile_.GetUserId(), PersonalInformationManager::kEmptyGuid);
  EventCapture events{EventKeys::EventUploadUserData2Server};
  profile_.Init();

  const std::string id = profile_.GetUserId();
  EXPECT_NE(id, PersonalInformationManager::kEmptyGuid);
  // A GUID written out has 32 hexadecimal digits and 4 hyphens, 36 characters in all.
  EXPECT_EQ(id.size(), 36u);
  EXPECT_THAT(profile_.GetUserName(), MatchesRegex("U[0-9]{7,8}"));
  const int number = *platform::Text::ParseInt(profile_.GetUserName().substr(1));
  // The upper end is included, which is why the pattern above allows eight digits as well as
  // seven.
  EXPECT_THAT(number, AllOf(Ge(1000000), Le(10000000)));

  for (const DataHead* head : DataHead::GetList()) {
    // Heads without this mark are not granted at the start, so the loop leaves them out.
    if (head->default_random != 1) continue;
    EXPECT_EQ(bag_.GetItemNum(head->item_id), 1) << head->id;
    EXPECT_EQ(bag_.GetItemNum(DataHead_Frame::Get(head->default_frame_id)->item_id), 1) << head->id;
    // The order is keyed by the head's item id, not by the head's id, and holds the second at
    // which the item came in.
    EXPECT_EQ(profile_.GetUserHeadOrder().at(head->item_id), kNow);
  }
  const DataHead* shown = DataHead::Get(profile_.GetUserHead());
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->default_random, 1);
  EXPECT_EQ(profile_.GetUserHeadFrame(), shown->default_frame_id);
  // The fallback of -1 makes a value that was not stored differ from any head the profile could
  // show.
  EXPECT_EQ(profile_.GetData("FirstUserHead", -1), profile_.GetUserHead());
  EXPECT_EQ(profile_.GetData("FirstUserHeadFrame", -1), profile_.GetUserHeadFrame());
  // Every granted item uploads all five keys; they went out before a head was chosen.
  ASSERT_FALSE(Uploads(events).empty());
  EXPECT_THAT(Uploads(events).front(), ElementsAre(Key("UserHead"), Key("UserHeadFrame"), Key("UserHeadFrameOrder"),
                                                   Key("UserHeadOrder"), Key("UserName")));
  EXPECT_EQ(Uploads(events).front().at("UserHead"), "0");

  // A restart grants nothing and keeps everything; a lost name alone is made again.
  const std::string name = profile_.GetUserName();
  // Despite its name, coins holds the count of the shown head's item; it would rise if the restart
  // granted the head again.
  const int head = profile_.GetUserHead(), coins = bag_.GetItemNum(shown->item_id);
  // A second manager on the same stored values stands for a restart of the game.
  PersonalInformationManager restarted;
  restarted.Init();
  EXPECT_EQ(restarted.GetUserId(), id);
  EXPECT_EQ(restarted.GetUserName(), name);
  EXPECT_EQ(restarted.GetUserHead(), head);
  EXPECT_EQ(bag_.GetItemNum(shown->item_id), coins);
  // Clearing the name alone checks that a new name does not depend on a new install: id and head
  // have to stay as they were.
  profile_.ClearData(std::string_view("UserName"));
  PersonalInformationManager again;
  again.Init();
  EXPECT_THAT(again.GetData<std::string>("UserName"), MatchesRegex("U[0-9]{7,8}"));
  EXPECT_EQ(again.GetUserId(), id);
  EXPECT_EQ(again.GetUserHead(), head);
}

TEST_F(PersonalInformationTest, NamesFollowTheRulesInTheirOrder) {
  // A name has 3 to 15 UTF-16 units, with spaces counted, so " Jo " passes with 4. A fox takes two
  // units: two foxes make 4 and pass, eight make 16 and are too long. A forbidden word must match
  // the whole name and its case, so "Admin" and "admin " both pass. A name of nothing but spaces
  // is refused as such, even when it would be long enough.
  const struct {
    std::string name;
    UserInformationError code;
  } cases[] = {
      {"", ERROR_CODE_NAME_SPACE},
      {"   ", ERROR_CODE_NAME_SPACE},
      {"Jo", ERROR_CODE_NAME_MIN},
      {"Joe", ERROR_CODE_NONE},
      {" Jo ", ERROR_CODE_NONE},
      {"ab", ERROR_CODE_NAME_CHAR},  // forbidden outranks too short
      {"admin", ERROR_CODE_NAME_CHAR},
      {"Admin", ERROR_CODE_NONE},
      {"admin ", ERROR_CODE_NONE},
      {"abcdefghijklmno", ERROR_CODE_NONE},
      {"abcdefghijklmnop", ERROR_CODE_NAME_MAX},
      {"🦊🦊", ERROR_CODE_NONE},  // four UTF-16 units
      {"🦊🦊🦊🦊🦊🦊🦊🦊", ERROR_CODE_NAME_MAX},
  };
  AnalyticsCapture analytics;
  EventCapture events{PersonalInformationEventKeys::EventOnUserNameChange};
  for (const auto& [name, code] : cases) {
    // No name in the table leads to this code, so a success has to overwrite it with
    // ERROR_CODE_NONE to pass.
    UserInformationError error = ERROR_CODE_HEAD_EXIST;
    EXPECT_EQ(profile_.RequestChangeUserName(name, error, false), code == ERROR_CODE_NONE) << name;
    EXPECT_EQ(error, code) << name;
  }
  // The last name of the table is refused, so the one accepted before it stays.
  EXPECT_EQ(profile_.GetUserName(), "🦊🦊");
  EXPECT_THAT(events.Of<std::string>(PersonalInformationEventKeys::EventOnUserNameChange),
              ElementsAre("Joe", " Jo ", "Admin", "admin ", "abcdefghijklmno", "🦊🦊"));
  // Refused requests are reported too, one line for each name of the table; index 2 is the refused
  // "Jo".
  EXPECT_EQ(analytics.Of("user_rename").size(), std::size(cases));
  EXPECT_EQ(analytics.Of("user_rename")[2], R"({"issuccess":false,"name":"Jo"})");
  EXPECT_EQ(UserInformationErrorText::GetErrorMessage(ERROR_CODE_NAME_MAX), "user_name_too_long");
  EXPECT_EQ(UserInformationErrorText::GetErrorMessage(ERROR_CODE_HEAD_EXIST), "");
}

TEST_F(PersonalInformationTest, AHeadBringsItsFrameUnlessTheShownOneOutranksIt) {
  // Frames 91 and 93 share priority 5 and 92 has 1. With 91 shown, head 81 brings 92, which loses;
  // head 82 brings 93, which ties and wins; head 83 names a frame without a row.
  AddRows("head_frame", R"([{"id": 91, "priority": 5}, {"id": 92, "priority": 1}, {"id": 93, "priority": 5}])");
  AddRows("head", R"([{"id": 81, "default_frame_id": 92}, {"id": 82, "default_frame_id": 93},
                      {"id": 83, "default_frame_id": 999}])");
  UserInformationError error;
  // This happens before the captures start, so frame 91 does not show up among the events below.
  ASSERT_TRUE(profile_.RequestChangeUserHeadFrame(91, error, false));

  AnalyticsCapture analytics;
  EventCapture events{PersonalInformationEventKeys::EventOnUserHeadChange,
                      PersonalInformationEventKeys::EventOnUserHeadFrameChange, EventKeys::EventUploadUserData2Server};
  EXPECT_TRUE(profile_.RequestChangeUserHead(81, error, true));
  EXPECT_EQ(profile_.GetUserHeadFrame(), 91);  // a lower priority keeps the frame
  EXPECT_TRUE(profile_.RequestChangeUserHead(82, error, true));
  EXPECT_EQ(profile_.GetUserHeadFrame(), 93);  // an equal one replaces it
  EXPECT_TRUE(profile_.RequestChangeUserHead(83, error, true));
  EXPECT_EQ(profile_.GetUserHeadFrame(), 93);  // a frame with no row is no replacement
  EXPECT_FALSE(profile_.RequestChangeUserHead(999, error, true));
  EXPECT_EQ(error, ERROR_CODE_HEAD_EXIST);
  EXPECT_FALSE(profile_.RequestChangeUserHeadFrame(999, error, true));
  EXPECT_EQ(error, ERROR_CODE_HEADFRAME_EXIST);

  EXPECT_EQ(profile_.GetUserHead(), 83);
  EXPECT_THAT(events.Of<int>(PersonalInformationEventKeys::EventOnUserHeadChange), ElementsAre(81, 82, 83));
  EXPECT_THAT(events.Of<int>(PersonalInformationEventKeys::EventOnUserHeadFrameChange), ElementsAre(93));
  // Each change uploads just its own key. For head 82 the head goes out before the frame it
  // brings.
  EXPECT_THAT(Uploads(events), ElementsAre(UserDataTexts{{"UserHead", "81"}}, UserDataTexts{{"UserHead", "82"}},
                                           UserDataTexts{{"UserHeadFrame", "93"}}, UserDataTexts{{"UserHead", "83"}}));
  EXPECT_THAT(analytics.Of("user_avatars"),
              ElementsAre(R"({"avatars_id":81})", R"({"avatars_id":82})", R"({"avatars_id":83})"));
}

TEST_F(PersonalInformationTest, TheOrderKeepsTheEarliestEntryOfEachHeadItem) {
  // Type 7 is a head and type 8 a frame; the type decides which of the two orders an item enters.
  AddRows("item", R"([{"id": 29001, "type": 7}, {"id": 29002, "type": 8}])");
  profile_.Init();
  EventCapture events{EventKeys::EventUploadUserData2Server};

  Clock::Advance(100s);
  bag_.AddItem(29001, 1, true);
  EXPECT_EQ(profile_.GetUserHeadOrder().at(29001), kNow + 100);
  Clock::Advance(100s);
  // The second copy arrives at kNow + 200, but the entry stays at kNow + 100, the time of the
  // first.
  bag_.AddItem(29001, 1, true);
  EXPECT_EQ(profile_.GetUserHeadOrder().at(29001), kNow + 100);
  bag_.AddOverdueItem(29002, 1, kNow + 9999, true);
  // An item with an expiry is entered with the time it came in, kNow + 200, and not with the end
  // of its term, kNow + 9999.
  EXPECT_EQ(profile_.GetUserHeadFrameOrder().at(29002), kNow + 200);
  // There was one upload for each of the three grants, including the second copy that left the
  // order unchanged.
  ASSERT_EQ(Uploads(events).size(), 3u);
  EXPECT_EQ(Uploads(events)[2].size(), 5u);

  bag_.AddItem(ItemId::Coin, 5, true);
  EXPECT_EQ(Uploads(events).size(), 3u);  // not a head or frame

  // A map that another device had: an earlier entry wins, a later one does not.
  const std::string stored = Prefs::GetString("PersonalInformationManager_UserHeadOrder");
  // The order is stored as a JSON object, so the item ids become text keys.
  EXPECT_EQ(Json::parse(stored).at("29001"), kNow + 100);
  // The unknown name is dropped from the answer, leaving two of the three keys.
  EXPECT_EQ(profile_.UploadInfo({"UserHeadOrder", "Nonsense", "UserName"}).size(), 2u);
}

TEST_F(PersonalInformationTest, APatchSetsOnlyTheProfilesOwnValuesAndSkipsWhatDoesNotRead) {
  profile_.Init();
  const int head = profile_.GetUserHead();
  // The pieces take 15, 6, 1, 4 and 8 bytes before the 226 letters, 260 bytes in all for 256
  // characters. That is far beyond what a rename allows, yet a patch must bring the name in whole.
  const std::string typed = "<color=#ff0000>\"Zoë\" 🦊</color>" + std::string(226, 'x');
  ASSERT_EQ(typed.size(), 256u + 4);  // the fox and the diaeresis take more than one byte

  // The patch is addressed to the bag, so the profile has to ignore it even though the key is one
  // of its own.
  EventCenter::Send(EventKeys::EventPatchUserData2Client, UserDataModule::BagAsset,
                    UserDataTexts{{"UserName", "Other"}});
  EXPECT_NE(profile_.GetUserName(), "Other");

  EventCapture events{PersonalInformationEventKeys::EventOnUserNameChange};
  // Every key is read on its own: the word "seven" and the cut-off list leave their old values,
  // while the three readable entries beside them are taken.
  EventCenter::Send(EventKeys::EventPatchUserData2Client, UserDataModule::PersonalInformation,
                    UserDataTexts{{"UserHead", "seven"},
                                  {"UserHeadFrame", "3"},
                                  {"UserHeadOrder", "[1, 2"},
                                  {"UserHeadFrameOrder", R"({"20201": 1700000000})"},
                                  {"UserName", typed}});
  EXPECT_EQ(profile_.GetUserName(), typed);
  EXPECT_EQ(profile_.GetUserHead(), head);
  EXPECT_EQ(profile_.GetUserHeadFrame(), 3);
  // The patched map replaces the whole order instead of being merged into it.
  EXPECT_EQ(profile_.GetUserHeadFrameOrder(), (PersonalInformationManager::AcquisitionOrder{{20201, 1700000000}}));
  EXPECT_FALSE(profile_.GetUserHeadOrder().empty());
  // A name that comes from a patch is not announced as a rename.
  EXPECT_TRUE(events.Events().empty());
  EXPECT_EQ(profile_.UploadInfo({"UserName"}).at("UserName"), typed);

  // Shown, the tags are letters like the others.
  auto& shown = Scene::Root().Add<UserName>("name", 30.0f, 600.0f);
  RunFrames();
  EXPECT_EQ(shown.NameText().GetText(), typed);
  // Equal plain text shows that the label took no part of the name for markup.
  EXPECT_EQ(shown.NameText().PlainText(), typed);
}

TEST_F(PersonalInformationTest, ALevelUpReportsTheProfileStatistics) {
  profile_.Init();
  AnalyticsCapture analytics;
  EventCenter::Send(EventKeys::EventOnLevelUp);
  EXPECT_THAT(analytics.Of("gamewin"),
              ElementsAre(R"({"score":0,"country":0,"postcard":0,"bf_com":0,"bf_rare":0,"bf_leg":0})"));
}

}  // namespace
