#pragma once

#include "config/tables/Table.h"

/// A text in every language; a column is named after its language key.
struct DataTranslate : Table<DataTranslate, std::string> {
  static constexpr std::string_view kConfigName = "translate";

  std::string key;
  std::string en;
  std::string ru;
  std::string es;
  std::string pt;
  std::string fr;
  std::string de;
  std::string af;
  std::string cz;
  std::string dk;
  std::string nl;
  std::string fi;
  std::string gr;
  std::string hu;
  std::string id;  ///< Indonesian; the row is keyed by `key`
  std::string it;
  std::string no;
  std::string pl;
  std::string sk;
  std::string se;
  std::string tr;
  std::string ua;
  std::string sl;
  std::string ro;
  std::string hr;
  std::string az;
  FIELDS(DataTranslate, key, en, ru, es, pt, fr, de, af, cz, dk, nl, fi, gr, hu, id, it, no, pl, sk, se, tr, ua, sl, ro,
         hr, az)

  /// The column of a language; empty for a key that names none.
  std::string_view Text(std::string_view language) const;
};

/// The weight of an English word in the level score.
struct DataCocaword : Table<DataCocaword, std::string> {
  static constexpr std::string_view kConfigName = "word_coca_en";

  std::string id;
  int coca = 0;
  FIELDS(DataCocaword, id, coca)
};
