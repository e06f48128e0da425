/*
 * Maps languages to container addresses and moves entries and rows in one fixed order, name or key
 * first and block second, so readers and writers must agree on it.
 */
#include "config/tables/Container.h"

#include <fmt/core.h>

std::string ContainerAddress::OfLanguage(std::string_view language, bool isLocal) {
  return isLocal ? fmt::format("Config/crossdata_{0}", language)
                 : fmt::format("ConfigEx/crossdata_{0}/crossdata_{1}", language, language);
}

ContainerEntry ReadEntry(ByteReader& container) {
  const std::string_view name = container.Text();
  // The name is read outside the try, so only a failure in the block is rethrown with the entry's
  // name in front.
  try {
    return {name, container.Block()};
  } catch (const ConfigError& error) {
    constexpr int kShownNameLength = 40;  // A damaged name may be half the file.
    throw ConfigError(fmt::format("{:.{}}: {}", name, kShownNameLength, error.what()));
  }
}

void WriteEntry(ByteWriter& container, const ContainerEntry& entry) {
  container.Text(entry.name);
  container.Block(entry.data);
}

std::string_view GetJsonStr(std::string_view data) { return ByteReader(data).LongText(); }

std::string PackJsonStr(std::string_view text) {
  ByteWriter data;
  data.LongText(text);
  return data.Bytes();
}

PackedRow RowReader::Next() {
  PackedRow row;
  if (keyKind_ == KeyKind::Int) {
    row.intKey = reader_.Int();
  } else {
    // A text key is read only to step past it to the record.
    reader_.Text();
  }
  row.record = reader_.Block();
  return row;
}
