#pragma once

#include "pack/Sources.h"

// Turning the files in `sources` (assets/) into containers below `out`. Faults throw ConfigError, naming the culprit.
namespace pack {

/// The bytes of a table, in the order of its rows.
std::string PackTable(const std::string& name, const SourceRows& rows);

/// Writes the main container. The pictures that its rows name must be in `out` already.
void PackConfig(const Path& sources, const Path& out);
/// Writes the levels and the dictionary of a language; below remote/ when it is one that is downloaded.
void PackLanguage(const Path& sources, const Path& out, const std::string& language);
/// Writes catalogue.json: the size and digest of every pack below remote/, by address.
void WriteCatalogue(const Path& out);

}  // namespace pack
