#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

/// Configuration data that is damaged or not of the form its reader expects.
class ConfigError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Reads the little-endian values of a configuration container. Whatever runs past the end throws ConfigError.
///
/// A text is stored as UTF-8 behind a count of its UTF-16 code units, so its size in bytes is only known by walking it.
class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes) : rest_(bytes) {}

  bool AtEnd() const { return rest_.empty(); }

  std::int32_t Int();
  float Float();
  /// A text behind a 16-bit count.
  std::string_view Text();
  /// A text behind a 32-bit count.
  std::string_view LongText();
  /// Bytes behind a signed 32-bit length.
  std::string_view Block();

 private:
  std::uint32_t Unsigned(std::size_t width);
  std::string_view Characters(std::size_t units);
  std::string_view Take(std::size_t size);

  std::string_view rest_;
};

/// Writes what ByteReader reads. A text that is not UTF-8 or is too long for its count throws ConfigError.
class ByteWriter {
 public:
  const std::string& Bytes() const { return bytes_; }

  void Int(std::int32_t value);
  void Float(float value);
  void Text(std::string_view text);
  void LongText(std::string_view text);
  void Block(std::string_view bytes);

 private:
  void Unsigned(std::size_t value, std::size_t width);

  std::string bytes_;
};
