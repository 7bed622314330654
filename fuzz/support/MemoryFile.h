#pragma once

#include <string>
#include <string_view>

namespace etq::fuzz {

// A file in memory with a path, for readers that only take a path: each
// open() of path() reads what the last write() left, from its start. Owns
// its descriptor.
class MemoryFile {
 public:
  MemoryFile();
  ~MemoryFile();
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  // Replaces the contents.
  void write(std::string_view bytes);
  const std::string& path() const { return m_path; }

 private:
  int m_fd;
  std::string m_path;
};

}  // namespace etq::fuzz
