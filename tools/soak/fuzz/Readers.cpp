// The libFuzzer targets. `fuzz --reader=NAME [--examples=DIR] [libFuzzer's arguments]` first writes sound inputs to
// DIR. A reader may refuse its input and log; any exception other than its own way of refusing is a finding.

#include <future>

#include "config/ConfigChapterList.h"
#include "config/GameConfigManager.h"
#include "config/tables/Container.h"
#include "config/tables/ItemTables.h"
#include "config/tables/TableType.h"
#include "config/topics/QvConfigManager.h"
#include "core/AESUtil.h"
#include "core/WebTime.h"
#include "devserver/DevServer.h"
#include "economy/bag/BagManager.h"
#include "engine/video/VideoReader.h"
#include "platform/AppSettings.h"
#include "platform/Crypto.h"
#include "platform/Json.h"
#include "platform/MainThread.h"
#include "platform/Paths.h"
#include "platform/Prefs.h"
#include "platform/Text.h"
#include "profile/account/UserDataHelper.h"
#include "profile/profile/PersonalInformationManager.h"
#include "puzzle/model/GameDataNormal.h"
#include "remoteconfig/services/CasesFile.h"
#include "remoteconfig/services/WireFormat.h"
#include "remoteconfig/services/WzQVNetworkService.h"
#include "save/ADataPersistance.h"
#include "save/DPlayData.h"
#include "save/SettingsX.h"

namespace {

using Examples = std::vector<std::string>;

// In bytes. ShortEntries measures an entry's data against it, LanguageExamples the finished
// container.
constexpr size_t kLargestExample = 8000;

// Swallows Refusal and what derives from it. Any other exception passes through to libFuzzer and
// ends the run as a finding, so a caller should name the narrowest type that its reader refuses
// with.
template <class Refusal>
void MayThrow(const Action& read) {
  try {
    read();
  } catch (const Refusal&) {
  }
}

/// Each entry of the shipped containers, a table with its first two rows only.
std::map<std::string, std::string> ShortEntries() {
  std::map<std::string, std::string> entries;
  for (const char* file : {"Config/config.bytes", "Config/crossdata_en.bytes"}) {
    const std::string container = Paths::ReadFile(Paths::AssetDir() / file).value();
    for (ByteReader reader(container); !reader.AtEnd();) {
      const auto [name, data] = ReadEntry(reader);
      std::string_view kept = data;
      // The kind of key is not known here, so both are tried. A wrong guess throws before kept is
      // assigned and leaves it as it was; if both succeed, Int decides. The kept part runs from
      // the start of the data to the end of the second row, so whatever precedes the rows stays.
      // An entry that reads as neither is kept whole.
      for (const KeyKind keyKind : {KeyKind::Text, KeyKind::Int}) {
        MayThrow<ConfigError>([&] {
          RowReader rows(data, keyKind);
          rows.Next();
          kept = {data.begin(), rows.Next().record.end()};
        });
      }
      // The entry is copied, because name and kept point into container, which ends with this
      // round. If both files hold the same name, emplace keeps the first.
      if (kept.size() <= kLargestExample) entries.emplace(name, kept);
    }
  }
  // Assigned by key, so it replaces an entry of that name, and it is not subject to the size
  // limit.
  entries[RemoteConfigKey::WordList("en")] = PackJsonStr(R"({"allwords":["eat","tea"]})");
  return entries;
}

Examples ContainerExamples() {
  Examples examples;
  for (const auto& [name, data] : ShortEntries()) {
    // One entry for each container, so that an input stays small and a mutation falls on a single
    // table.
    ByteWriter container;
    WriteEntry(container, {name, data});
    examples.push_back(container.Bytes());
  }
  return examples;
}

// There is no MayThrow here: damaged containers have to be dealt with inside LoadConfigSync, and
// an exception that leaves it is a finding.
void ReadContainer(const std::string& bytes) { GameConfigManager::Instance().LoadConfigSync(bytes, "en"); }

Examples LevelExamples() {
  // bank has to be a named string, since the reader and its record only point into it. at() throws
  // if the entry was too long for ShortEntries to keep. The JSON level below is the smallest with
  // a crossing: ДОМ runs across from 0,0 and МОД down from 0,2, so they share the М.
  const std::string bank = ShortEntries().at("crossdata_en");
  return {std::string(RowReader(bank, KeyKind::Int).Next().record),
          R"({"id":1,"letters":["Д","О","М"],"coin_word":["МОД"],"grid":{"row":3,"column":3,)"
          R"("coordinates":[["ДОМ","0","0","H"],["МОД","0","2","V"]]}})"};
}

/// Takes a packed record, or one as JSON, which mutates with no lengths to keep right. Then it builds the level.
void ReadLevel(const std::string& bytes) {
  MayThrow<ConfigError>([&] {
    DataCrossdata record;
    // JSON is tried first, so packed bytes that happen to be valid JSON are taken as JSON. Both
    // ways fill the same record and may refuse with a ConfigError.
    const auto json = ParseJson(bytes);
    json ? Columns(record).SetAll(*json) : Columns(record).Decode(bytes);
    // The level is built from a pointer to record, which is declared first and so outlives it.
    const auto level = MLevelBase::FromRecord(record.id, &record);
    if (!level) return;
    level->GetQuestionData().GenerateQuestionMD5();
    GameDataNormal data;
    data.InitLevelData(GamePlayType::Normal, *level);
    // Solving every letter from the hint state takes the input past loading and into the code that
    // runs during play.
    for (auto& [id, cell] : data.GetLetters()) {
      cell.SetLetterState(LetterState::IS_HINT);
      cell.OnLetterSolve();
    }
  });
}

Examples ArrayExamples() {
  // The setters write the arrays and Prefs gives back the raw text, so these examples have exactly
  // the stored form. The texts include an empty one and characters of two and four bytes in UTF-8.
  // The last example is for the map that ReadArray asks for.
  SettingsX::SetIntArray("ints", {1, -2, 3});
  SettingsX::SetFloatArray("floats", {0.5f, 2});
  SettingsX::SetStringArray("texts", {"TEA", "", "ДОМ", "🙂"});
  return {Prefs::GetString("ints"), Prefs::GetString("floats"), Prefs::GetString("texts"), R"({"1":[2,3]})"};
}

void ReadArray(const std::string& text) {
  Prefs::SetString("module_key", text);
  SettingsX::GetIntArray("module_key");
  SettingsX::GetFloatArray("module_key");
  ADataPersistance("module").GetData<std::map<int, std::vector<int>>>("key");

  // What was read must survive being stored again.
  const auto texts = SettingsX::GetStringArray("module_key");
  // The decoded lists are compared and not the stored text, since a mutated input may spell the
  // same list in another way. abort cannot be caught on the way out, as an exception could.
  if (!SettingsX::SetStringArray("again", texts) || SettingsX::GetStringArray("again") != texts) std::abort();
}

// ReplyExamples encrypts with the same key that ReadReply decrypts with. With two different keys,
// the encrypted example would no longer lead past decryption.
std::string BodyKey() { return AppSettings::GetString("backend.body_key"); }

Examples ReplyExamples() {
  Examples examples{"Mon, 04 Jan 2027 10:00:00 GMT", "Mon, 04 Jan 2027 10:00:00 +0800", "2027-01-04T10:00:00",
                    AESUtil::Encrypt("{}", BodyKey()), R"({"meta":{"code":403,"error_message":"no"}})"};
  const Json shipped = Json::parse(Paths::ReadFile(Paths::AssetDir() / "Qv/QvLocalConfig-Orrin.bytes").value());
  // Each shipped topic gives two examples: a whole reply that holds it alone, for
  // ReadRemoteConfig, and its bare values under its dungeon_id, for UseLocalValues.
  for (const Json& topic : shipped["game"]["dungeons"]) {
    Json reply{{"meta", {{"code", 200}}}};
    reply["data"]["world"] = {{"world_info", {{"world_ts", 1799056800000}}}, {"dungeons", Json::array({topic})}};
    reply["data"]["data"]["path_finding"]["example"] = true;
    examples.push_back(JsonText(reply));

    Json values;
    for (const Json& property : topic["npcs"]["npc_info"]["npc_prop"]) {
      const Json& value = property["prop_values"][0];
      // Text that is itself JSON is unpacked, so "[1,2]" becomes an array, while a word such as
      // "hello" does not parse and stays a string.
      values[property["prop_name"].get<std::string>()] =
          value.is_string() ? ParseJson(value.get<std::string>()).value_or(value) : value;
    }
    examples.push_back(JsonText({{topic["dungeon_id"].get<std::string>(), values}}));
  }
  return examples;
}

// The body for the next request. DownloadRemoteConfig sets it before it asks and waits for the
// answer before it returns, so one input's body is not replaced while it is being served.
std::string servedBody;
// Built with the other globals before main, and so ahead of the server, which DownloadRemoteConfig
// only makes at its first call. The path has to match the /fuzz that is added to the server's
// address there.
const devserver::Registration kFuzzService("fuzz", [](devserver::Service& service) {
  service.Route("POST", "/fuzz/.*", [](const devserver::Request&) { return devserver::Reply{.body = servedBody}; });
});

void DownloadRemoteConfig(const std::string& body) {
  static const devserver::DevServer server({.dataDir = Paths::DataDir() / "server"});
  AppSettings::Set("remoteconfig.url", server.Url() + "/fuzz");
  servedBody = body;
  // An exception in the reader drops the callback, which breaks the promise.
  auto answered = std::make_shared<std::promise<void>>();
  // The future has to be taken before the promise is moved into the callback. The move matters
  // too: a copy left in this function would keep the promise alive after the callback is dropped,
  // and get() would wait forever instead of throwing.
  auto answer = answered->get_future();
  remoteconfig::WzQVNetworkService().GetRemoteConfig(
      {}, {}, [answered = std::move(answered)](auto&&...) { answered->set_value(); });
  answer.get();
  // Work that this input started must not run on into the next one, where a crash would be blamed
  // on the wrong bytes.
  BackgroundWork::WaitUntilIdle(10s);
}

void ReadReply(const std::string& body) {
  WebTime::Gmt2Local(body);
  // Only invalid_argument counts as a refusal here, while the two readers below may throw any
  // std::exception.
  MayThrow<std::invalid_argument>([&] { AESUtil::Decrypt(body, BodyKey()); });
  // Text that is not JSON becomes null and stops at the next line, as do arrays and plain numbers.
  // The dates and the encrypted example go no further than this.
  const Json json = ParseJson(body).value_or(Json());
  if (!json.is_object()) return;
  if (json.contains("data")) MayThrow<std::exception>([&] { remoteconfig::wire::ReadRemoteConfig(json["data"]); });
  // The values that a reply brings are read by the game's topics.
  MayThrow<std::exception>([&] { QvConfigManager::Instance().UseLocalValues(body); });
  // The envelope is only reached through a real exchange, which is too slow for every input.
  if (body.size() % 8 == 0) DownloadRemoteConfig(body);
}

/// Keeps what the merge would upload, and answers nothing.
class QuietService : public IQNService {
 public:
  void UserLogin(const std::string&, Net::RequestCallback) override {}
  void GetUserInfo(Net::RequestCallback) override {}
  void UploadData2Server(const Texts& data, Net::RequestCallback, Net::RequestCallback) override {
    // insert leaves a key that is already there alone, so the first value uploaded under a key is
    // the one kept.
    uploaded.insert(data.begin(), data.end());
  }
  void GetAllData(Net::RequestCallback) override {}
  void GetDataFromServer(const std::string&, Net::RequestCallback) override {}
  void DeleteServerData(const std::string&, Net::RequestCallback) override {}

  Texts uploaded;
};

/// A player with the shipped tables, whose modules take the backup's values.
void StartPlayer() {
  // The static runs this once in the process. The tables are loaded before the managers start and
  // before the coins are added. The player is not reset afterwards, so what one input merges is
  // still there for the next.
  static const bool started = [] {
    GameConfigManager::Instance().LoadConfigSync(Paths::ReadFile(Paths::AssetDir() / "Config/config.bytes").value(),
                                                 "");
    BagManager::Instance().Init();
    PersonalInformationManager::Instance().Init();
    BagManager::Instance().AddItem(ItemId::Coin, 500, true);
    return true;
  }();
  (void)started;
}

Json Storages(const IQNService::Texts& values) {
  Json storages = Json::array();
  // A value of 42 under diamond becomes {"content_key":"diamond","content_value":"42"}.
  for (const auto& [key, value] : values) storages.push_back({{"content_key", key}, {"content_value", value}});
  return {{"storages", storages}};
}

/// This player's own backup, as another installation and as this one, and a few short ones.
Examples UserDataExamples() {
  StartPlayer();
  QuietService service;
  // Merging an empty list brings nothing in, so what the service collects is the player's own
  // values.
  UserDataHelper(service).TrySyncLocalData(Storages({}));
  IQNService::Texts backup = service.uploaded;
  Examples examples{JsonText(Storages(backup))};
  // The same values under another check_code pass for a backup of another installation. The
  // unchanged backup has to be turned into an example before this.
  backup["check_code"] = "another";
  examples.push_back(JsonText(Storages(backup)));
  examples.push_back(JsonText(Storages({{"check_code", "another"}, {"main_level", "9"}, {"diamond", "42"}})));
  examples.push_back(R"({"storages":[{"content_key":"check_code"}]})");
  // Another install's values beyond reach, and items that the game never backs up.
  examples.push_back(JsonText(Storages({{"check_code", "another"},
                                        {"BagAsset-1", "-5"},
                                        {"BagAsset-5", "2147483647"},
                                        {"BagAsset-7", "50"},
                                        {"BagAsset-900001", "1"},
                                        {"main_level", "0"},
                                        {"level_Index", "1000000"},
                                        {"LevelProgressNormal-LevelProgressMain", "1000000"}})));
  return examples;
}

/// What no backup may do: bring a count beyond what play reaches, or an item that the game never backs up, or a level
/// position that is not one of the game's.
void CheckMerged(const std::map<int, int>& before) {
  const auto& bag = BagManager::Instance();
  const auto synced = bag.GetServerSyncItemId();
  for (const DataItem* item : DataItem::GetList()) {
    const int count = bag.GetItemNum(item->id);
    const bool backedUp = std::ranges::count(synced, item->id) > 0;
    // A backed-up item may go from 3 to 50, but not to -1 or 100000001. An item that is not backed
    // up has to keep its exact count, so even 3 to 4 aborts. at() relies on before holding each
    // listed item, which ReadUserData sees to.
    if (count < 0 || count > 100'000'000 || (!backedUp && count != before.at(item->id))) {
      fmt::print(stderr, "the merge left {} of item {}\n", count, item->id);
      std::abort();
    }
  }
  for (const std::string& key : Prefs::Keys()) {
    // 12 is the length of the prefix, so "BagItemInfo.7" gives 7. A key whose rest is no number is
    // passed over.
    const auto id = key.starts_with("BagItemInfo.") ? Text::ParseInt(key.substr(12)) : std::nullopt;
    if (id && !DataItem::Get(*id)) {
      fmt::print(stderr, "the merge stored item {}, which is none of the game's\n", *id);
      std::abort();
    }
  }
  const auto& play = DPlayData::Instance();
  const auto& groups = ConfigChapterList::GetLevelGroupSequence();
  const int group = play.CompletedLevelGroupCount(), index = play.CurrentLevelGroupLevel();
  const bool inGroup = group < std::ssize(groups) &&
                       index <= ConfigChapterList::GetLevelGroupRangeBySequence(groups[group]).second -
                                    ConfigChapterList::GetLevelGroupRangeBySequence(groups[group]).first + 1;
  // The group may equal the number of groups, once all are completed, and then there is no range
  // to hold the index against. Inside a group the index may equal its number of levels: a range of
  // 11 to 20 allows 0 to 10, and 11 aborts.
  if (group < 0 || group > std::ssize(groups) || index < 0 || (group < std::ssize(groups) && !inGroup)) {
    fmt::print(stderr, "the merge moved the player to {}/{}\n", group, index);
    std::abort();
  }
}

/// The list of stored values that the backend gives back at sign-in, merged with the player's own.
void ReadUserData(const std::string& body) {
  // Has to come first, since the list of items and the bag are used below.
  StartPlayer();
  const auto document = ParseJson(body);
  if (!document) return;
  std::map<int, int> before;
  // Counted anew for each input, because earlier merges have already changed the bag.
  for (const DataItem* item : DataItem::GetList()) before[item->id] = BagManager::Instance().GetItemNum(item->id);
  QuietService service;
  UserDataHelper(service).TrySyncLocalData(*document);
  CheckMerged(before);
}

/// A downloaded language's pack: the shipped one of another language, under the name of one that is downloaded.
Examples LanguageExamples() {
  Examples examples;
  const std::string pack = Paths::ReadFile(Paths::AssetDir() / "Config/crossdata_es.bytes").value();
  for (ByteReader reader(pack); !reader.AtEnd();) {
    const auto [name, data] = ReadEntry(reader);
    std::string_view kept = data;
    // Only number keys are tried here. An entry that cannot be read with them is kept whole, and
    // dropped below if its container is too long.
    MayThrow<ConfigError>([&] {
      RowReader rows(data, KeyKind::Int);
      rows.Next();
      kept = {data.begin(), rows.Next().record.end()};
    });
    std::string renamed(name);
    // Turns crossdata_es into crossdata_de, the language that ReadLanguage loads. Only the first
    // _es is replaced, and a name without one stays as it is.
    if (const auto at = renamed.find("_es"); at != std::string::npos) renamed.replace(at, 3, "_de");
    ByteWriter container;
    WriteEntry(container, {renamed, kept});
    if (container.Bytes().size() <= kLargestExample) examples.push_back(container.Bytes());
  }
  return examples;
}

void ReadLanguage(const std::string& bytes) { GameConfigManager::Instance().LoadConfigSync(bytes, "de"); }

/// Small clips, of pictures alone and with sound, made by ffmpeg as the asset build makes the places' own.
Examples VideoExamples() {
  Examples examples;
  const Paths::Path file = Paths::DataDir() / "example.mp4";
  // The text goes between the first input and the output options, so the second round adds a sine
  // tone as another input. Each clip has 0.4 seconds at 10 pictures a second, which makes 4.
  for (const char* sound : {"", "-f lavfi -i sine=frequency=440:duration=0.4 -c:a aac -b:a 16k -ac 1"}) {
    const std::string command = fmt::format(
        "ffmpeg -nostdin -loglevel error -y -f lavfi -i testsrc=size=48x32:rate=10:duration=0.4 {} -c:v libx264 "
        "-preset veryfast -pix_fmt yuv420p -movflags +faststart -fflags +bitexact -f mp4 '{}'",
        sound, file.string());
    if (std::system(command.c_str()) != 0) throw std::runtime_error("ffmpeg cannot make an example clip");
    // Both rounds write to the same file, so it has to be read before the next one overwrites it.
    examples.push_back(Paths::ReadFile(file).value());
  }
  return examples;
}

/// A clip, as the player reads it: its pictures and sound to the end, or to a refusal.
void ReadVideo(const std::string& bytes) {
  // Bounds the time one input can take, however many pictures a mutated clip claims to have.
  constexpr int kMostFrames = 64;
  std::string error;
  const auto reader = VideoReader::Open(bytes, VideoReader::SoundFormat{22050, 2}, error);
  VideoFrame frame;
  std::vector<SoundChunk> sound;
  // When Open refuses, reader is empty and the loop does not start. Refusals come back as results
  // and not as exceptions, so nothing is caught here.
  for (int frames = 0; reader && frames < kMostFrames; ++frames) {
    if (reader->Next(frame, sound, error) != VideoReader::Result::Frame) break;
  }
}

struct Reader {
  std::string_view name;
  void (*read)(const std::string&);
  Examples (*examples)();
};

// The names are what --reader= accepts. The usage text in LLVMFuzzerInitialize repeats them by
// hand, so a new reader has to be added there as well.
constexpr Reader kReaders[] = {{"container", ReadContainer, ContainerExamples},
                               {"level", ReadLevel, LevelExamples},
                               {"array", ReadArray, ArrayExamples},
                               {"reply", ReadReply, ReplyExamples},
                               {"userdata", ReadUserData, UserDataExamples},
                               {"language", ReadLanguage, LanguageExamples},
                               {"video", ReadVideo, VideoExamples}};
// Set by LLVMFuzzerInitialize, which libFuzzer calls once before the first input, and used without
// a check for every input after that.
const Reader* chosen = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  // Gives the rest of the first argument with this prefix, so "--reader=level" gives "level", and
  // an empty text if there is none. The result points into argv.
  const auto flag = [&](std::string_view prefix) {
    for (const std::string_view argument : std::span(*argv, *argc)) {
      if (argument.starts_with(prefix)) return argument.substr(prefix.size());
    }
    return std::string_view();
  };
  chosen = std::ranges::find(kReaders, flag("--reader="), &Reader::name);
  if (chosen == std::end(kReaders)) {
    fmt::print(stderr,
               "Usage: fuzz --reader=container|level|array|reply|userdata|language|video [--examples=DIR] [libFuzzer's "
               "arguments]\n");
    // --help names no reader, so it ends up here too and exits with 0, where a missing or unknown
    // name exits with 2.
    std::exit(std::ranges::count(std::span(*argv, *argc), std::string_view("--help")) ? 0 : 2);
  }
  // Refused inputs may log, which would slow the run and bury libFuzzer's own output.
  Log::SetSink([](LogLevel, std::string_view) {});
  if (const Paths::Path folder = flag("--examples="); !folder.empty()) {
    for (const std::string& example : chosen->examples()) {
      // Named by its content, so writing the examples again gives the same files, and equal
      // examples share one.
      Paths::WriteFile(folder / Crypto::Hex(Crypto::Sha1(example)), example);
    }
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const char* data, size_t size) {
  // No exception is caught here, so one that a reader lets out ends the process, and libFuzzer
  // reports the input.
  chosen->read(std::string(data, size));
  return 0;
}
