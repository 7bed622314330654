#include <gtest/gtest.h>

#include "engine/Errors.h"
#include "engine/Value.h"
#include "export/CodePage.h"
#include "export/ExportFields.h"
#include "export/Layouts.h"
#include "export/RecordWriter.h"

namespace etq {
namespace {

using oracle::Decimal;

struct ThousandthsCase {
  double kilos;
  const char* expected;
};

void PrintTo(const ThousandthsCase& c, std::ostream* os) { *os << c.kilos; }

class Thousandths : public testing::TestWithParam<ThousandthsCase> {};

TEST_P(Thousandths, AreSixDigitsCutFromSeven) {
  EXPECT_EQ(exportfmt::thousandths(Decimal::fromDouble(GetParam().kilos)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Weights, Thousandths,
    testing::Values(ThousandthsCase{53.5, "053500"}, ThousandthsCase{0, "000000"},
                    ThousandthsCase{0.15, "000150"}, ThousandthsCase{999.999, "999999"},
                    ThousandthsCase{1000, "100000"}, ThousandthsCase{1234.567, "123456"},
                    ThousandthsCase{53.1235, "053124"}, ThousandthsCase{2, "002000"}));

TEST(ExportFileName, KeepsSixDigitsOfTheManifest) {
  EXPECT_EQ(exportFileName(Value::integer(1234)), "ROS-1-001234");
  EXPECT_EQ(exportFileName(Value()), "ROS-1-000000");
  EXPECT_EQ(exportFileName(Value::integer(1234567)), "ROS-1-123456");
  EXPECT_EQ(exportFileName(Value::number(12.5)), "ROS-1-0012,5");
}

TEST(BoxNumberField, TrimsAndPadsToTwentyFive) {
  EXPECT_EQ(boxNumberField("3100000001", 25), "3100000001               ");
  EXPECT_EQ(boxNumberField(" \t0012\r\n ", 25), "0012" + std::string(21, ' '));
  const std::string longer = "ABCDEFGHIJ1234567890123456";
  EXPECT_EQ(boxNumberField(longer, 25), longer);
  EXPECT_EQ(boxNumberField("", 25), std::string(25, ' '));
  // Counted in characters, not bytes.
  EXPECT_EQ(oracle::charLength(boxNumberField("CAIXAÇ", 25)), 25u);
}

TEST(CodePage, OneBytePerCharacterAndAQuestionMarkForTheRest) {
  CodePage cp1252;
  std::string out;
  cp1252.convert("São João €5 Ŧ\xff end", out);
  // Ŧ is not in the code page; the stray byte after it is one character.
  EXPECT_EQ(out,
            "S\xE3o Jo\xE3o \x80"
            "5 ?? end");
  CodePage latin1("ISO-8859-1");
  out.clear();
  latin1.convert("ã€", out);
  EXPECT_EQ(out, "\xE3?");
  EXPECT_THROW(CodePage("NO-SUCH-CODE-PAGE"), Error);
}

struct LayoutWidth {
  LayoutId id;
  int head, plain, trace;
};

TEST(Layouts, RecordLengthsAndPositions) {
  const LayoutWidth cases[] = {{LayoutId::Tessaron, 328, 48, 119},
                               {LayoutId::Posicoes203, 202, 0, 0},
                               {LayoutId::Posicoes127, 127, 0, 0}};
  for (const auto& c : cases) {
    const Layout& l = layout(c.id);
    EXPECT_EQ(width(l.fields), c.head) << l.key;
    EXPECT_EQ(width(l.plainTail), c.plain) << l.key;
    EXPECT_EQ(width(l.traceTail), c.trace) << l.key;
  }
  // The lot marker "*" stands at 132 in Tessaron ERP, at 128 in 203.
  auto positionOf = [](const Layout& l, const char* name) {
    int pos = 1;
    for (const auto& f : l.fields) {
      if (std::string(f.name) == name) return pos;
      pos += f.width;
    }
    return -1;
  };
  EXPECT_EQ(positionOf(layout(LayoutId::Tessaron), "LOTE"), 132);
  EXPECT_EQ(positionOf(layout(LayoutId::Posicoes203), "LOTE"), 128);
  EXPECT_EQ(positionOf(layout(LayoutId::Tessaron), "NUMERO_ETIQUETA"), 182);
  EXPECT_EQ(positionOf(layout(LayoutId::Tessaron), "DATA_EMBALAGEM"), 321);
  EXPECT_EQ(positionOf(layout(LayoutId::Posicoes127), "cnpj_destinatario"), 96);
}

}  // namespace
}  // namespace etq
