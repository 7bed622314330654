#include "support/ZipEntries.h"

#include <zlib.h>

#include <cstdint>
#include <stdexcept>

namespace etq::fuzz {
namespace {

constexpr uint32_t kEndOfDirectory = 0x06054b50;
constexpr uint32_t kDirectoryEntry = 0x02014b50;
constexpr uint32_t kLocalHeader = 0x04034b50;

[[noreturn]] void broken(const std::string& what) {
  throw std::runtime_error("not a zip archive we can read: " + what);
}

uint32_t little(std::string_view s, size_t at, size_t bytes) {
  if (at + bytes > s.size()) broken("truncated");
  uint32_t v = 0;
  for (size_t i = bytes; i-- > 0;) v = (v << 8) | static_cast<unsigned char>(s[at + i]);
  return v;
}

size_t endOfDirectory(std::string_view zip) {
  if (zip.size() < 22) broken("too short");
  for (size_t at = zip.size() - 22;; --at) {
    if (little(zip, at, 4) == kEndOfDirectory) return at;
    if (at == 0 || zip.size() - at > 22 + 65535) broken("no end of central directory");
  }
}

std::string inflated(std::string_view data, size_t size) {
  std::string out(size, '\0');
  z_stream z{};
  if (inflateInit2(&z, -MAX_WBITS) != Z_OK) broken("inflateInit2");
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = static_cast<uInt>(data.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  const int rc = inflate(&z, Z_FINISH);
  const size_t produced = z.total_out;
  inflateEnd(&z);
  if (rc != Z_STREAM_END || produced != size) broken("bad deflate data");
  return out;
}

}  // namespace

std::map<std::string, std::string> zipEntries(std::string_view zip) {
  const size_t end = endOfDirectory(zip);
  const size_t count = little(zip, end + 10, 2);
  size_t at = little(zip, end + 16, 4);
  std::map<std::string, std::string> entries;
  for (size_t n = 0; n < count; ++n) {
    if (little(zip, at, 4) != kDirectoryEntry) broken("bad central directory entry");
    const uint32_t method = little(zip, at + 10, 2);
    const uint32_t packed = little(zip, at + 20, 4);
    const uint32_t size = little(zip, at + 24, 4);
    const size_t nameLength = little(zip, at + 28, 2);
    const size_t extra = little(zip, at + 30, 2);
    const size_t comment = little(zip, at + 32, 2);
    const size_t local = little(zip, at + 42, 4);
    if (packed == 0xFFFFFFFF || size == 0xFFFFFFFF || local == 0xFFFFFFFF) broken("zip64");
    if (at + 46 + nameLength > zip.size()) broken("truncated name");
    const std::string name(zip.substr(at + 46, nameLength));
    at += 46 + nameLength + extra + comment;

    if (little(zip, local, 4) != kLocalHeader) broken("bad local header of " + name);
    const size_t data = local + 30 + little(zip, local + 26, 2) + little(zip, local + 28, 2);
    if (data + packed > zip.size()) broken("truncated data of " + name);
    const std::string_view bytes = zip.substr(data, packed);
    if (method == 0)
      entries[name] = std::string(bytes);
    else if (method == Z_DEFLATED)
      entries[name] = inflated(bytes, size);
    else
      broken("compression method " + std::to_string(method) + " of " + name);
  }
  return entries;
}

}  // namespace etq::fuzz
