/*
 * Reads and writes big-endian integers in byte arrays for font tables. The readers check bounds
 * and throw IoError; put16 and put32 append to a buffer, while set16 and set32 overwrite bytes
 * already in it.
 */
#pragma once

#include <QByteArray>
#include <cstdint>

#include "base/Errors.h"

namespace etq::be {

// Font tables are big-endian; a read past a table's end is a broken font,
// not a reason to read foreign memory.
inline uint32_t read(const QByteArray& data, qsizetype offset, int bytes) {
  // A read that starts before the data or reaches past its end throws instead of returning a
  // value: u32 at offset 10 of a 12-byte table throws.
  if (offset < 0 || offset + bytes > data.size()) throw IoError("A font table is too short");
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v = (v << 8) | static_cast<uint8_t>(data[offset + i]);
  return v;
}
inline uint16_t u16(const QByteArray& data, qsizetype offset) {
  return static_cast<uint16_t>(read(data, offset, 2));
}
inline int16_t s16(const QByteArray& data, qsizetype offset) {
  // The unsigned bits are reinterpreted as signed, so 0xFFFE reads as -2.
  return static_cast<int16_t>(u16(data, offset));
}
inline uint32_t u32(const QByteArray& data, qsizetype offset) { return read(data, offset, 4); }

inline void put16(QByteArray& out, uint32_t v) {
  out.append(static_cast<char>((v >> 8) & 0xFF));
  out.append(static_cast<char>(v & 0xFF));
}
inline void put32(QByteArray& out, uint32_t v) {
  put16(out, v >> 16);
  put16(out, v & 0xFFFF);
}
inline void set16(QByteArray& data, qsizetype offset, uint32_t v) {
  data[offset] = static_cast<char>((v >> 8) & 0xFF);
  data[offset + 1] = static_cast<char>(v & 0xFF);
}
inline void set32(QByteArray& data, qsizetype offset, uint32_t v) {
  set16(data, offset, v >> 16);
  set16(data, offset + 2, v & 0xFFFF);
}

}  // namespace etq::be
