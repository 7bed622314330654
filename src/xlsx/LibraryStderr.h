#pragma once

#include <cstdio>
#include <memory>

namespace etq {

// Keeps libxlsxwriter's own messages off the host's standard error. The
// library prints its failures itself, "[ERROR][packager.c:...]: ..." lines
// naming its internal files, with fprintf(stderr, ...) and no switch to
// stop it (1.1.4); the module tells each failure in its own words instead.
//
// While a Scope lives, the C library's `stderr` is this object's stream:
// lines that begin with "[ERROR]" or "[WARNING]" are dropped, any other
// text goes on to the stream it stands in for, so a line another thread
// writes meanwhile still reaches it. File descriptor 2 is never touched.
// Scopes are for the thread that uses the library, nested in order.
class LibraryStderr {
 public:
  // Throws Error when the stream cannot be made (out of memory).
  LibraryStderr();
  ~LibraryStderr();
  LibraryStderr(const LibraryStderr&) = delete;
  LibraryStderr& operator=(const LibraryStderr&) = delete;

  class Scope {
   public:
    explicit Scope(LibraryStderr& filter);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    LibraryStderr& m_filter;
    FILE* m_saved;
  };

  struct Lines;  // what the stream holds between writes

 private:
  std::unique_ptr<Lines> m_lines;
  FILE* m_stream = nullptr;
};

}  // namespace etq
