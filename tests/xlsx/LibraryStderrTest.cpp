#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>

#include "CapturedStderr.h"
#include "xlsx/LibraryStderr.h"

namespace etq {
namespace {

// The library's own lines go nowhere; anything else written meanwhile (by
// another thread of a host, say) still reaches standard error, and the
// stream is the process's own again afterwards.
TEST(LibraryStderr, DropsOnlyTheLibrarysLines) {
  std::FILE* const before = stderr;
  LibraryStderr filter;
  test::CapturedStderr captured;
  {
    const LibraryStderr::Scope quiet(filter);
    EXPECT_NE(stderr, before);
    std::fprintf(stderr, "[ERROR][packager.c:%d]: Error in writing member in the zipfile\n", 123);
    std::fprintf(stderr, "a host's line\n");
    {
      const LibraryStderr::Scope again(filter);
      std::fprintf(stderr, "[WARNING]: workbook_add_worksheet(): worksheet name '%s'\n", "x");
    }
    errno = ENOSPC;
    std::fprintf(stderr, "[ERROR] workbook_close(): Error creating '%s'. System error = %s\n",
                 "/proc/self/fd/14", "No space left on device");
    EXPECT_EQ(errno, ENOSPC) << "the library reads errno after it prints";
    std::fputs("a line not ended", stderr);
  }
  EXPECT_EQ(stderr, before);
  std::fputs("\nafter\n", stderr);
  EXPECT_EQ(captured.text(), "a host's line\na line not ended\nafter\n");
}

}  // namespace
}  // namespace etq
