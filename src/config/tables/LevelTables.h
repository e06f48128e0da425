#pragma once

#include <map>

#include "config/tables/Table.h"

/// The crossword of a level.
struct CrossdataGrid {
  int column = 0;
  /// One entry for each word: the word, the row and the column of its first cell, and "H" when it runs across.
  std::vector<std::vector<std::string>> coordinates;
  int row = 0;
  FIELDS(CrossdataGrid, column, coordinates, row)

  bool operator==(const CrossdataGrid&) const = default;
};
using Dailycrossdatav2Grid = CrossdataGrid;
using StorycrossdataGrid = CrossdataGrid;
using CrossdatacomplexComplexes = CrossdataGrid;

/// The puzzle of a level, in any mode.
struct LevelRecord {
  int id = 0;  ///< the level's number
  std::vector<std::string> coin_word;
  CrossdataGrid grid;
  std::vector<std::string> letters;  ///< in their order around the wheel
  FIELDS(LevelRecord, id, coin_word, grid, letters)

  bool operator==(const LevelRecord&) const = default;
};

/// Base of a table that comes as several named banks, one for each language and variant. Main thread only, but for
/// `Decode`.
template <class Record>
class Bank {
 public:
  using Dictionary = std::map<int, Record>;

  /// Stores a bank's bytes, whose records are decoded a record at a time as they are asked for, and kept. With
  /// `checkAll`, every record is decoded once now and dropped, so that a damaged bank or one with an id twice is
  /// refused whole as it arrives (only its bytes are held: a bank of daily puzzles takes several times its bytes once
  /// decoded). A bank checked whole takes the place of one stored before; one that is not keeps its first bytes. Throws
  /// ConfigError for damaged bytes.
  static void SetDataWithName(std::string_view bytes, const std::string& configName, bool checkAll);
  /// Whether every record of a bank's bytes decodes and no id comes twice, on any thread; nothing is kept.
  static bool Sound(std::string_view bytes);
  /// Stores the bytes of a bank found `Sound` as `SetDataWithName` with `checkAll` does.
  static void Keep(std::string_view bytes, const std::string& configName);

  /// Lets go of a bank's bytes and of its records: the bank is unknown again until it is stored anew.
  static void LetGo(const std::string& configName);

  /// Null when the bank or the id is unknown, or the record is damaged (which is logged).
  static const Record* Get(const std::string& configName, int id);
  /// The records decoded so far; null when no bank of that name was stored.
  static const Dictionary* GetDictionary(const std::string& configName);
  static std::optional<std::vector<const Record*>> GetList(const std::string& configName);

 private:
  static const Record* GetConfigInCache(const std::string& configName, int id);
};

/// A normal level, in the banks "crossdata_LANGUAGE" and their variants.
struct DataCrossdata : LevelRecord, Bank<DataCrossdata> {};

/// A daily puzzle, in the banks "dailycrossdata_LANGUAGE".
struct DataDailycrossdatav2 : LevelRecord, Bank<DataDailycrossdatav2> {};

/// A story level, in the banks "storycrossdata_LANGUAGE".
struct DataStorycrossdata : LevelRecord, Bank<DataStorycrossdata> {};

/// A normal level with a grid for each difficulty, in the bank "crossdata_en_complex".
struct DataCrossdatacomplex : Bank<DataCrossdatacomplex> {
  int id = 0;
  std::vector<std::string> letters;
  int default_complex = 0;
  std::map<int, CrossdatacomplexComplexes> complexes;
  FIELDS(DataCrossdatacomplex, id, letters, default_complex, complexes)

  /// The level as a normal one at that difficulty; nothing when the bank lacks either.
  static std::optional<DataCrossdata> GetCrossData(const std::string& configName, int level, int complexity);
};
