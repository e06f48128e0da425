#pragma once

/// Declares a value of a SaveRecord or an ADataPersistance as the pair `Name()` and `SetName(value)`. After the name
/// come the key and, optionally, what an absent value reads as; without it that is 0, false or empty.
#define STORED_VALUE(Type, Name, ...) STORED_ACCESSORS(Type, Name, Set##Name, __VA_ARGS__)

/// STORED_VALUE for a value whose reader and writer are named otherwise.
#define STORED_ACCESSORS(Type, Reader, Writer, key, ...)                     \
  Type Reader() const { return Read<Type>(key __VA_OPT__(, ) __VA_ARGS__); } \
  void Writer(const Type& value) { Write<Type>(key, value); }                \
  static_assert(true)

/// A stored bool that starts false and can only be raised: `Reader()` and `Writer()`.
#define STORED_MARK(Reader, Writer, key)          \
  bool Reader() const { return Read<bool>(key); } \
  void Writer() { Write<bool>(key, true); }       \
  static_assert(true)

/// A stored whole number of the timed features, which must lie in [low, high]: out of that range it is logged once and
/// reads as absent, that is as the optional last argument, or 0. `Name()` and `SetName(value)`.
#define STORED_NUMBER(Type, Name, key, low, high, ...)                                       \
  Type Name() const { return ReadNumber<Type>(key, low, high).value_or(Type{__VA_ARGS__}); } \
  void Set##Name(const Type& value) { Write<Type>(key, value); }                             \
  static_assert(true)
