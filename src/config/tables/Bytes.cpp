/*
 * Reads and writes little-endian numbers, counted texts and length-prefixed blocks. The reader
 * funnels each value through Take, which checks the bounds and moves the front of the remaining
 * bytes; the writer appends to one string. Both sides size texts with CharacterStartingWith, so
 * their counts agree.
 */
#include "config/tables/Bytes.h"

#include <fmt/core.h>

#include <bit>

namespace {

constexpr std::size_t kShortWidth = 2;
constexpr std::size_t kWordWidth = 4;

struct Character {
  std::size_t bytes;
  std::size_t units;
};

// The leading one bits of the first byte give the UTF-8 length: 0xC3 has two, hence 2 bytes and 1
// unit. Four-byte characters need a surrogate pair in UTF-16, hence 2 units. A single one marks a
// continuation byte, which cannot start a character.
Character CharacterStartingWith(char first) {
  switch (const std::size_t ones = std::countl_one(static_cast<unsigned char>(first))) {
    case 0:
      return {.bytes = 1, .units = 1};
    case 2:
    case 3:
      return {.bytes = ones, .units = 1};
    case 4:
      return {.bytes = ones, .units = 2};
    default:
      throw ConfigError("a text is not UTF-8");
  }
}

std::size_t CountUnits(std::string_view text) {
  std::size_t units = 0;
  for (std::size_t at = 0; at < text.size();) {
    const Character character = CharacterStartingWith(text[at]);
    at += character.bytes;
    units += character.units;
  }
  return units;
}

}  // namespace

std::int32_t ByteReader::Int() { return static_cast<std::int32_t>(Unsigned(kWordWidth)); }

float ByteReader::Float() { return std::bit_cast<float>(Unsigned(kWordWidth)); }

std::string_view ByteReader::Text() { return Characters(Unsigned(kShortWidth)); }

std::string_view ByteReader::LongText() { return Characters(Unsigned(kWordWidth)); }

std::string_view ByteReader::Block() {
  const std::int32_t length = Int();
  // Tested before the conversion to an unsigned size, which would turn -1 into a huge number.
  if (length < 0) throw ConfigError(fmt::format("negative length {}", length));
  return Take(length);
}

std::uint32_t ByteReader::Unsigned(std::size_t width) {
  const std::string_view bytes = Take(width);
  std::uint32_t value = 0;
  // Without the unsigned char cast, bytes from 0x80 up could be sign-extended and spoil the higher
  // bits. The bytes 34 12 give 0x1234.
  for (std::size_t i = 0; i < width; ++i) value |= std::uint32_t{static_cast<unsigned char>(bytes[i])} << (8 * i);
  return value;
}

std::string_view ByteReader::Characters(std::size_t units) {
  std::size_t size = 0;
  for (std::size_t read = 0; read < units;) {
    if (size >= rest_.size()) throw ConfigError(fmt::format("a text of {} characters runs past the end", units));
    const Character character = CharacterStartingWith(rest_[size]);
    size += character.bytes;
    read += character.units;
  }
  return Take(size);
}

// The view points into the caller's buffer, which must outlive it. A failed check leaves the
// position unchanged.
std::string_view ByteReader::Take(std::size_t size) {
  if (size > rest_.size()) throw ConfigError(fmt::format("{} bytes are announced but {} are left", size, rest_.size()));
  const std::string_view taken = rest_.substr(0, size);
  rest_.remove_prefix(size);
  return taken;
}

void ByteWriter::Int(std::int32_t value) { Unsigned(static_cast<std::uint32_t>(value), kWordWidth); }

void ByteWriter::Float(float value) { Unsigned(std::bit_cast<std::uint32_t>(value), kWordWidth); }

void ByteWriter::Text(std::string_view text) {
  Unsigned(CountUnits(text), kShortWidth);
  bytes_ += text;
}

void ByteWriter::LongText(std::string_view text) {
  Unsigned(CountUnits(text), kWordWidth);
  bytes_ += text;
}

void ByteWriter::Block(std::string_view bytes) {
  Unsigned(bytes.size(), kWordWidth);
  bytes_ += bytes;
}

void ByteWriter::Unsigned(std::size_t value, std::size_t width) {
  // With a width of 2, 65535 passes, while 65536 leaves a 1 after the shift and throws.
  if (std::uint64_t{value} >> (8 * width) != 0) throw ConfigError(fmt::format("a length of {} is too great", value));
  for (std::size_t i = 0; i < width; ++i) bytes_ += static_cast<char>(value >> (8 * i));
}
