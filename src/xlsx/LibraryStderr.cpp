#include "xlsx/LibraryStderr.h"

#include <sys/types.h>

#include <cerrno>
#include <string>
#include <string_view>

#include "base/Errors.h"

namespace etq {

struct LibraryStderr::Lines {
  FILE* target = nullptr;  // what `stderr` was when the scope began
  std::string partial;     // a line not ended yet
};

namespace {

bool fromLibrary(std::string_view line) {
  return line.starts_with("[ERROR]") || line.starts_with("[WARNING]");
}

void pass(LibraryStderr::Lines& lines, std::string_view text) {
  if (text.empty() || fromLibrary(text) || !lines.target) return;
  std::fwrite(text.data(), 1, text.size(), lines.target);
}

// The library reads errno after it has printed; what is passed on leaves
// it alone.
ssize_t writeLines(void* cookie, const char* data, size_t size) {
  const int error = errno;
  auto& lines = *static_cast<LibraryStderr::Lines*>(cookie);
  lines.partial.append(data, size);
  size_t start = 0;
  for (size_t end; (end = lines.partial.find('\n', start)) != std::string::npos; start = end + 1)
    pass(lines, std::string_view(lines.partial).substr(start, end + 1 - start));
  lines.partial.erase(0, start);
  errno = error;
  return static_cast<ssize_t>(size);
}

}  // namespace

LibraryStderr::LibraryStderr() : m_lines(std::make_unique<Lines>()) {
  cookie_io_functions_t functions{};
  functions.write = writeLines;
  m_stream = fopencookie(m_lines.get(), "w", functions);
  if (!m_stream) throw Error("Cannot make a stream for the spreadsheet library's messages");
  // Each message reaches the filter as it is printed.
  std::setvbuf(m_stream, nullptr, _IONBF, 0);
}

LibraryStderr::~LibraryStderr() { std::fclose(m_stream); }

LibraryStderr::Scope::Scope(LibraryStderr& filter) : m_filter(filter), m_saved(stderr) {
  // Within another scope of the same filter: already in place.
  if (m_saved == filter.m_stream) return;
  filter.m_lines->target = m_saved;
  stderr = filter.m_stream;
}

LibraryStderr::Scope::~Scope() {
  if (m_saved == m_filter.m_stream) return;
  stderr = m_saved;
  Lines& lines = *m_filter.m_lines;
  if (lines.partial.empty()) return;
  const int error = errno;
  pass(lines, lines.partial);
  lines.partial.clear();
  errno = error;
}

}  // namespace etq
