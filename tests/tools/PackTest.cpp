/*
 * Runs the packer on a small source tree written to disk and checks the errors it throws and the
 * files it leaves. The fixture lays down a tree that packs without a fault, so a case needs to add
 * or remove just one file to provoke one error. Source and output folders are the state the steps
 * share: each packing call reads what earlier calls wrote there, so their order matters.
 */
#include <gmock/gmock.h>

#include "config/tables/Bytes.h"
#include "pack/Packer.h"
#include "platform/Crypto.h"
#include "platform/Paths.h"
#include "support/RealTables.h"

using namespace testing;
using platform::Paths;

namespace {

class PackTest : public Test {
 protected:
  void SetUp() override {
    pack::Json settings = pack::Json::parse(ShippedSettings());
    settings["config"]["iap"]["subscription"]["android"] = pack::Json::array({"1|100"});
    Write("config/game_setting.json", settings.dump());
    Write("config/es_keyevents.json", "{}");
    Write("config/game_qvoverride.json", "{}");
    Write("tables/item/a.json", R"([{"id": 1, "image": "coin"}])");
    Write("texts/a.json", TextFile("hello", "{0}"));
    // The picture named by item 1 is looked for in the output folder, and an empty file is enough
    // for it to be found.
    Paths::WriteFile(out_ / "coin.png", "");
    // An offered language without a levels file is refused, so each one in the sequence gets an
    // empty file.
    for (const std::string language : settings["config"]["multiLanguage"]["langSequence"]) {
      Write(LevelsOf(language), "");
    }
  }

  static std::string LevelsOf(const std::string& language) { return "levels/crossdata_" + language + ".jsonl"; }

  void Write(const std::string& file, std::string_view text) { Paths::WriteFile(sources_ / file, text); }
  // French alone varies: an empty string makes a missing text, and "{1}" a placeholder that
  // disagrees with the "{0}" of the other languages.
  static std::string TextFile(const std::string& id, const std::string& french) {
    return pack::Json{{id, {{"en", "{0}"}, {"es", "{0}"}, {"pt", "{0}"}, {"ru", "{0}"}, {"de", "{0}"}, {"fr", french}}}}
        .dump();
  }

  const pack::Path sources_ = Paths::DataDir() / "sources";
  const pack::Path out_ = Paths::DataDir() / "out";
};

TEST_F(PackTest, AFaultIsNamedWithItsFileAndRow) {
  // Rows count from 1, so a typo in the second object is reported as row 2. The second id 1 and
  // the second "hello" clash with the fixture's a.json, as keys must be unique across files, not
  // just within one.
  const struct {
    std::string file, text, message;
  } cases[] = {
      {"tables/item/b.json", R"([{"id": 2}, {"id": 3, "typo": 1}])", R"(b.json, row 2: unknown field "typo")"},
      {"tables/item/b.json", R"([{"id": 2, "type": "1"}])", R"(row 1: field "type": expected an integer, found "1")"},
      {"tables/item/b.json", R"([{"id": 2, "type": 1.5}])", "expected an integer"},
      {"tables/item/b.json", R"([{"id": 1}])", "b.json, row 1: duplicate key 1, first in"},
      {"tables/item/b.json", R"([{"type": 1}])", R"(the key "id" is missing)"},
      {"tables/item/b.json", R"([{"id": 2, "id": 3}])", R"(b.json: duplicate key "id")"},
      {"tables/item/b.json", "[{]", "b.json: "},
      {"tables/item/b.json", R"([{"id": 2, "image": "gem"}])", R"(field "image": there is no picture "gem")"},
      {"tables/itmes.json", "[]", R"(no table named "itmes")"},
      {"tables/gift_item.json", R"([{"id": 1, "group": ["1|5", "9|1|3"]}])", R"(there is no item "9")"},
      {"tables/gift_item.json", R"([{"id": 1, "group": ["1|many"]}])", R"(row 1: field "group": "many")"},
      {"tables/gift_group.json", R"([{"id": 1, "activity_group": {"5": ["7|1,8|2"]}}])", R"(no gift_item "8")"},
      {"tables/shop.json", R"([{"id": "a", "title": "bye", "contents": "noads"}])", R"(there is no text "bye")"},
      {"texts/b.json", TextFile("hello", "{0}"), "duplicate key hello"},
      {"texts/b.json", TextFile("bye", ""), R"(b.json, text "bye": no text in "fr")"},
      {"texts/b.json", TextFile("bye", "{1}"), R"(placeholders in "fr")"},
      {"texts/b.json", R"({"bye": {"en": "{0}", "es": "{0}", "pt": "{0}", "ru": "{0}", "de": "{0}", "fr": "{0}",
                               "it": "{1}"}})",
       R"(placeholders in "it")"},
  };
  const auto packConfig = [&] { pack::PackConfig(sources_, out_); };
  for (const auto& fault : cases) {
    Write(fault.file, fault.text);
    EXPECT_THAT(packConfig, ThrowsMessage<ConfigError>(HasSubstr(fault.message)));
    // A fault left behind could be reported in place of the next case's own.
    remove(sources_ / fault.file);
  }
  remove(sources_ / LevelsOf("fr"));
  EXPECT_THAT(packConfig, ThrowsMessage<ConfigError>(HasSubstr(R"("fr" is offered but has no levels)")));
  // The levels file must be back before the final packing, which has to succeed.
  Write(LevelsOf("fr"), "");
  // A language added later may lack a text, which it then shows in English.
  Write("texts/b.json", TextFile("bye", "{0}"));
  // No failed run has left a config, so the one found below comes from the last call.
  EXPECT_FALSE(exists(out_ / "Config/config.bytes"));
  packConfig();
  EXPECT_TRUE(exists(out_ / "Config/config.bytes"));
}

TEST_F(PackTest, OnlyDownloadedLanguagesAreInTheCatalogue) {
  for (const std::string language : {"en", "de"}) {
    Write(LevelsOf(language), "{\"id\": 1}\n");
    Write("levels/crossdata_" + language + "_allwords.txt", "tee\n");
    pack::PackLanguage(sources_, out_, language);
  }
  // The catalogue is built from the output folder alone, so the languages must be packed first.
  pack::WriteCatalogue(out_);

  EXPECT_TRUE(exists(out_ / "Config/crossdata_en.bytes"));
  const std::string address = "ConfigEx/crossdata_de/crossdata_de";
  const std::string bytes = pack::ReadBytes(out_ / "remote" / (address + ".bytes"));
  const std::string digest = platform::Crypto::Hex(platform::Crypto::Sha256(bytes));
  // The whole document is compared, so an entry for "en", which went to the Config folder, would
  // fail here.
  EXPECT_EQ(pack::ReadDocument(out_ / "catalogue.json"),
            (pack::Json{{address, {{"size", bytes.size()}, {"sha256", digest}}}}));
}

}  // namespace
