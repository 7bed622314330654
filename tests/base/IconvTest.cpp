#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <string>

#include "base/Errors.h"
#include "base/Iconv.h"

namespace etq {
namespace {

TEST(Iconv, AnUnknownCharacterSetIsRefusedByName) {
  try {
    Iconv("NO-SUCH-SET", "UTF-8");
    FAIL() << "opened a conversion to an unknown set";
  } catch (const Error& e) {
    EXPECT_NE(std::string(e.what()).find("NO-SUCH-SET"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("UTF-8"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(Iconv::open("UTF-8", "NO-SUCH-SET"));
  EXPECT_TRUE(Iconv::open("WINDOWS-1252", "UTF-8"));
}

TEST(Iconv, ConvertsOrSaysWhereItStopped) {
  Iconv latin1("ISO-8859-1", "UTF-8");
  const Iconv::Result done = latin1.convert("a\xC3\xA7\xC3\xA3o");
  EXPECT_EQ(done.bytes, "a\xE7\xE3o");
  EXPECT_EQ(done.consumed, 6u);
  EXPECT_EQ(done.error, 0);

  // The euro sign has no byte in Latin-1: what came before it is kept.
  const Iconv::Result refused = latin1.convert("ab\xE2\x82\xAC");
  EXPECT_EQ(refused.bytes, "ab");
  EXPECT_EQ(refused.consumed, 2u);
  EXPECT_EQ(refused.error, EILSEQ);

  const Iconv::Result cut = latin1.convert("a\xC3");
  EXPECT_EQ(cut.bytes, "a");
  EXPECT_EQ(cut.error, EINVAL);
}

TEST(Iconv, ConvertsATextLongerThanItsBuffer) {
  Iconv latin1("ISO-8859-1", "UTF-8");
  std::string in, expected;
  for (int i = 0; i < 5000; ++i) {
    in += "\xC3\xA9x";
    expected += "\xE9x";
  }
  const Iconv::Result r = latin1.convert(in);
  EXPECT_EQ(r.error, 0);
  EXPECT_EQ(r.consumed, in.size());
  EXPECT_EQ(r.bytes, expected);
}

// A stateful set: each buffer starts and ends in the initial state, so two
// conversions of one text give the same bytes.
TEST(Iconv, EachBufferStartsAndEndsInTheInitialState) {
  Iconv jis("ISO-2022-JP", "UTF-8");
  const std::string kanji = "\xE6\x97\xA5";  // U+65E5
  const std::string expected = "\x1B$BF|\x1B(B";
  EXPECT_EQ(jis.convert(kanji).bytes, expected);
  EXPECT_EQ(jis.convert(kanji).bytes, expected);

  // A refused character leaves the state mid-way; the next buffer does not
  // inherit it.
  EXPECT_NE(jis.convert(kanji + "\xF0\x9F\x98\x80").error, 0);
  EXPECT_EQ(jis.convert("a").bytes, "a");
}

TEST(Iconv, MovesItsDescriptorToItsNewOwner) {
  std::optional<Iconv> opened = Iconv::open("ISO-8859-1", "UTF-8");
  ASSERT_TRUE(opened);
  Iconv moved = std::move(*opened);
  opened.reset();  // the moved-from object closes nothing
  EXPECT_EQ(moved.convert("\xC3\xA9").bytes, "\xE9");
}

}  // namespace
}  // namespace etq
