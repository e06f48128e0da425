/*
 * Finds by name the handler that packs and loads a table or bank, so that callers need not know
 * its record type. Registry maps each name to a PlainType, whose rows live in Table, or a
 * BankType, whose records live in Bank. PackRow turns a JSON row into bytes and returns its key as
 * text; SetData takes in the packed bytes. Handlers have no state, so the name comes with each
 * call that needs it.
 */
#include "config/tables/TableType.h"

#include <fmt/core.h>

#include "config/tables/ActivityTables.h"
#include "config/tables/Container.h"
#include "config/tables/InterfaceTables.h"
#include "config/tables/JourneyTables.h"
#include "config/tables/LanguageKeys.h"
#include "config/tables/ProfileTables.h"
#include "config/tables/RetiredTables.h"
#include "config/tables/ShopTables.h"
#include "config/tables/StoryTables.h"
#include "config/tables/TextTables.h"
#include "config/tables/WheelTables.h"
#include "platform/Text.h"

namespace {

template <class Record>
Record Pack(const platform::Json& row, ByteWriter& table) {
  Record record;
  // Columns works on the record in place: SetAll fills it and EncodeRow writes it out. Returning
  // the record lets PackRow take the key from the typed value instead of the JSON.
  const Columns columns(record);
  columns.SetAll(row);
  columns.EncodeRow(table);
  return record;
}

template <class Record>
class PlainType : public TableType {
 public:
  void SetData(const std::string& configName, std::string_view bytes) const override {
    for (RowReader rows(bytes, kIntKeyed ? KeyKind::Int : KeyKind::Text); !rows.AtEnd();) {
      auto record = LoadItem<Record>(rows.Next().record);
      // Copied before the record is moved, since the error message still needs it. Rows go in one
      // at a time, so those ahead of a duplicate stay in the table.
      const auto key = Record::KeyOf(record);
      if (!Record::Add(std::move(record)))
        throw ConfigError(configName + ": duplicate key " + platform::Text::ToString(key));
    }
  }

  std::string PackRow(const platform::Json& row, ByteWriter& table) const override {
    return platform::Text::ToString(Record::KeyOf(Pack<Record>(row, table)));
  }

  std::optional<Columns> Get(const std::string& key) const override {
    Record* record = nullptr;
    if constexpr (!kIntKeyed) {
      record = Record::Edit(key);
    } else if (const std::optional<int> number = platform::Text::ParseInt(key)) {
      // Text that is no integer leaves record null, so asking an int-keyed table for "abc" gives
      // no row rather than an error.
      record = Record::Edit(*number);
    }
    return record ? std::optional(Columns(*record)) : std::nullopt;
  }

  std::vector<Columns> GetList() const override {
    std::vector<Columns> rows;
    // The list holds const pointers, so each row is looked up again by its key to get one that can
    // be written. Table order is kept.
    for (const Record* record : Record::GetList()) rows.emplace_back(*Record::Edit(Record::KeyOf(*record)));
    return rows;
  }

 private:
  static constexpr bool kIntKeyed = std::is_same_v<typename Record::KeyType, int>;
};

/// When a bank is checked: record by record as they are asked for, or every record as the bank is taken in.
enum class Check { OnDemand, AtOnce };

template <class Record, Check kWhen>
class BankType : public TableType {
 public:
  void SetData(const std::string& configName, std::string_view bytes) const override {
    Record::SetDataWithName(bytes, configName, kWhen == Check::AtOnce);
  }

  void LetGo(const std::string& configName) const override { Record::LetGo(configName); }

  std::function<void()> DecodeAhead(const std::string& configName, std::string_view bytes) const override {
    if constexpr (kWhen == Check::AtOnce) {
      if (!Record::Sound(bytes)) return nullptr;
      // The bytes are copied because the view may end before the function runs; the shared pointer
      // lets copies of the function share them. Keep writes to the banks, so the function belongs
      // on the main thread, unlike the check above.
      return [configName, bytes = std::make_shared<std::string>(bytes)] { Record::Keep(*bytes, configName); };
    }
    return nullptr;
  }

  std::string PackRow(const platform::Json& row, ByteWriter& table) const override {
    return std::to_string(Pack<Record>(row, table).id);
  }
};

class Registry {
 public:
  Registry() {
    AddTables<DataAchievement, DataActivity_Details, DataActivity_List, DataActivity_Type_List, DataArea, DataButterfly,
              DataChapter, DataChapter_Check156, DataChapter_List, DataCocaword, DataCoin_Bank, DataCollection,
              DataColor, DataColor_By_Word_Items, DataColor_By_Word_Levels, DataDaily_Calendar_Reward, DataDailysign,
              DataDecoration_Item, DataDecoration_Scene, DataExp, DataFootp_Country, DataFootp_Postcard, DataForbidden,
              DataGift_Group, DataGift_Item, DataGrid_Strategy, DataHead, DataHead_Frame, DataHome_Effect, DataItem,
              DataItem_Cost_Script, DataLevelgroup, DataLocal_Notification, DataNew_Currency_Wheel, DataNew_Pet,
              DataNew_Pet_Skill, DataPay_Reward, DataPay_Reward_Identity_Controller, DataPay_Reward_Info,
              DataPop_Operations, DataProps, DataRank_Robot, DataRank_Robot_Info, DataReward_Dailychallenge,
              DataReward_Dailychallenge_1, DataShop, DataShop_Identity_Controller, DataStory_Item, DataStory_Item_1860,
              DataStory_Scene, DataStory_Scene_1860, DataTask, DataTask_Condition, DataTask_Operation, DataTranslate,
              DataUser_Identity, DataWheel_Normal, DataWheel_Prizeitem, DataWheel_Special>();

    using NormalBank = BankType<DataCrossdata, Check::OnDemand>;
    // Each language adds three names: "en" gives crossdata_en, dailycrossdata_en and
    // storycrossdata_en. The loop variable is a std::string because + cannot join two char
    // pointers.
    for (const std::string language : LanguageKeys::kAll) {
      Add<NormalBank>("crossdata_" + language);
      Add<BankType<DataDailycrossdatav2, Check::AtOnce>>("dailycrossdata_" + language);
      Add<BankType<DataStorycrossdata, Check::AtOnce>>("storycrossdata_" + language);
    }
    for (const std::string variant : {"en_01", "en_02", "es_01", "pt_01", "ru_01"})
      Add<NormalBank>("crossdata_" + variant);
    Add<BankType<DataCrossdatacomplex, Check::OnDemand>>("crossdata_en_complex");
  }

  const TableType* Find(std::string_view configName) const {
    const auto type = configDic_.find(configName);
    return type == configDic_.end() ? nullptr : type->second;
  }

 private:
  template <class... Records>
  void AddTables() {
    (Add<PlainType<Records>>(Records::kConfigName), ...);
  }

  template <class Type>
  void Add(std::string_view configName) {
    // One object for each handler type, shared by its names: crossdata_en and crossdata_en_01 lead
    // to the same one. It is static because the map keeps its address.
    static const Type type;
    Add(configName, type);
  }

  void Add(std::string_view configName, const TableType& type) {
    if (!configDic_.emplace(configName, &type).second) {
      throw std::logic_error(fmt::format("two table classes are named {}", configName));
    }
  }

  std::map<std::string, const TableType*, std::less<>> configDic_;
};

}  // namespace

const TableType* TableType::Find(std::string_view configName) {
  // Built on the first call, so a name registered twice shows up as an exception then.
  static const Registry registry;
  return registry.Find(configName);
}
