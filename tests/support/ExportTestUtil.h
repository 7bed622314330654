#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace etq::test {

inline std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The records of an export file: the text between CR LF pairs. `complete`
// tells whether the file ends with CR LF.
inline std::vector<std::string> records(const std::string& bytes, bool* complete = nullptr) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    const size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) break;
    out.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  if (complete) *complete = start == bytes.size();
  return out;
}

// Characters `from`..`to` (1-based, inclusive) of a record.
inline std::string at(const std::string& record, size_t from, size_t to) {
  if (from - 1 >= record.size()) return {};
  return record.substr(from - 1, to - from + 1);
}

}  // namespace etq::test
