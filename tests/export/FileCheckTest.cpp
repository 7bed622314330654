#include <gtest/gtest.h>

#include <fstream>

#include "TempDir.h"
#include "base/Errors.h"
#include "export/FileCheck.h"
#include "export/FileText.h"

namespace etq {
namespace {

const LayoutField* fieldNamed(const Layout& l, const char* name) {
  for (const auto& f : l.fields)
    if (std::string(f.name) == name) return &f;
  return nullptr;
}

struct ShapeCase {
  const char* field;
  std::string text;
  bool plausible;
};

TEST(FileCheck, FieldShapes) {
  const Layout& t = layout(LayoutId::Tessaron);
  const Layout& l127 = layout(LayoutId::Posicoes127);
  const ShapeCase tessaron[] = {
      {"COD_FILIAL", "100", true},
      {"COD_FILIAL", "101", false},
      {"DATA_PRODUCAO", "29022024", true},
      {"DATA_PRODUCAO", "30022024", false},
      {"DATA_PRODUCAO", "        ", false},
      {"HORA", "235959", true},
      {"HORA", "240000", false},
      {"PES_LIQUIDO", "053500", true},
      {"PES_LIQUIDO", "05350 ", false},
      {"COD_PRODUTO", "       10050", true},
      {"COD_PRODUTO", "10050       ", false},
      {"NUMERO_ETIQUETA", " 3100000001              ", false},
      // A control byte in any text field: it came from a stored text.
      {"NUMERO_ETIQUETA", "31\t00000001              ", false},
      {"COD_PRODUTO",
       "       100\x1B"
       "0",
       false},
      {"CODIGO_CAIXAS", "0000310000000\x7F", false},
      {"UNIDADE_PRODUCAO", "FRIGORIFICO?BOM BOI" + std::string(41, ' '), true},
      {"UNIDADE_PRODUCAO",
       "FRIGORIFICO\x0B"
       "BOM BOI" +
           std::string(41, ' '),
       false},
  };
  for (const auto& c : tessaron)
    EXPECT_EQ(hasShape(*fieldNamed(t, c.field), c.text), c.plausible) << c.field << " " << c.text;
  const ShapeCase in127[] = {
      {"PESO_LIQUIDO", "053.500", true},
      {"PESO_LIQUIDO", "053,500", false},
      {"data_producao", "13/02/2024 15:05:09", true},
      {"data_producao", "13/02/2024 25:05:09", false},
      {"cnpj_destinatario", "11.222.333/0001-81", true},
      {"cnpj_destinatario", "11222333000181    ", false},
  };
  for (const auto& c : in127)
    EXPECT_EQ(hasShape(*fieldNamed(l127, c.field), c.text), c.plausible)
        << c.field << " " << c.text;
}

TEST(FileCheck, FindsTheFirstFieldOfAShiftedRecord) {
  test::TempDir dir;
  const std::string good =
      "003100000001"
      "0010050"
      "00"
      "053.500"
      "002"
      "054.500"
      "13/02/2024 15:05:09"
      "13/02/2024 15:05:09"
      "13/02/2025 14:15:00"
      "11.222.333/0001-81"
      "00000000000000";
  ASSERT_EQ(good.size(), 127u);
  // The second record lost its idiom field: everything after moves left.
  std::string shifted = good;
  shifted.erase(19, 2);
  std::ofstream(dir / "f.txt", std::ios::binary) << good << "\r\n" << shifted << "\r\n" << good;

  std::vector<CheckedRecord> seen;
  const int64_t bad = checkFile(dir / "f.txt", layout(LayoutId::Posicoes127),
                                [&](const CheckedRecord& r) { seen.push_back(r); });
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(bad, 2);
  EXPECT_TRUE(seen[0].ok());
  EXPECT_FALSE(seen[1].lengthOk);
  EXPECT_EQ(seen[1].length, 125u);
  ASSERT_GE(seen[1].firstBadField, 0);
  EXPECT_STREQ(seen[1].fields[static_cast<size_t>(seen[1].firstBadField)].field->name,
               "PESO_LIQUIDO");
  EXPECT_TRUE(seen[2].lengthOk);
  EXPECT_FALSE(seen[2].hasLineEnd);
}

// What is not an export file is a failure, never "0 records, 0 not right".
TEST(FileCheck, WhatCannotBeReadFails) {
  test::TempDir dir;
  std::ofstream(dir / "empty.txt");
  const struct {
    std::string path;
    const char* message;
  } cases[] = {
      {dir / "empty.txt", "is empty"},
      {dir.str(), "Is a directory"},
      {dir / "missing.txt", "No such file"},
      {"/proc/self/mem", "Input/output error"},  // reading it at offset 0 fails
  };
  for (const auto& c : cases) {
    int visited = 0;
    try {
      checkFile(c.path, layout(LayoutId::Posicoes127), [&](const CheckedRecord&) { ++visited; });
      ADD_FAILURE() << c.path << " was checked";
    } catch (const IoError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    EXPECT_EQ(visited, 0) << c.path;
  }
}

// A file without CR LF (or /dev/zero) is not read into memory without end.
TEST(FileCheck, ARecordPastTheLimitStopsTheCheck) {
  test::TempDir dir;
  const std::string record(127, '0');
  std::ofstream(dir / "f.txt", std::ios::binary) << record << "\r\n"
                                                 << std::string(kMaxRecordBytes + 1, 'x') << "\r\n"
                                                 << record << "\r\n";
  std::vector<int64_t> seen;
  EXPECT_THROW(checkFile(dir / "f.txt", layout(LayoutId::Posicoes127),
                         [&](const CheckedRecord& r) { seen.push_back(r.number); }),
               IoError);
  EXPECT_EQ(seen, std::vector<int64_t>{1});

  // The longest record allowed is still read.
  std::ofstream(dir / "g.txt", std::ios::binary) << std::string(kMaxRecordBytes, 'x') << "\r\n";
  seen.clear();
  EXPECT_EQ(checkFile(dir / "g.txt", layout(LayoutId::Posicoes127),
                      [&](const CheckedRecord& r) { seen.push_back(r.number); }),
            1);
  EXPECT_EQ(seen, std::vector<int64_t>{1});

  EXPECT_THROW(checkFile("/dev/zero", layout(LayoutId::Posicoes127), [](const CheckedRecord&) {}),
               IoError);
}

TEST(FileCheck, RecordsEndOnlyAtCrLf) {
  test::TempDir dir;
  // A lone LF and a lone CR belong to the record; a CR at the very end
  // without its LF too.
  std::ofstream(dir / "f.txt", std::ios::binary) << "a\nb\r\nc\rd\r\n\r\ne\r";
  std::vector<CheckedRecord> seen;
  checkFile(dir / "f.txt", layout(LayoutId::Posicoes127),
            [&](const CheckedRecord& r) { seen.push_back(r); });
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0].length, 3u);
  EXPECT_EQ(seen[1].length, 3u);
  EXPECT_EQ(seen[2].length, 0u);
  EXPECT_TRUE(seen[2].hasLineEnd);
  EXPECT_EQ(seen[3].length, 2u);
  EXPECT_FALSE(seen[3].hasLineEnd);
}

// Bytes of a file are shown decoded from its code page, and nothing in
// them reaches the terminal as a control character.
TEST(FileText, DecodesTheCodePageAndEscapesControlBytes) {
  const FileText cp1252;
  const FileText latin1("ISO-8859-1");
  const struct {
    const FileText& text;
    std::string bytes;
    std::string shown;
  } cases[] = {
      {cp1252, "Posi\xE7\xF5\x65s", "Posições"},
      {cp1252, "\x80 5", "€ 5"},
      {cp1252, "\x1B]0;title\x07", "\\x1B]0;title\\x07"},
      {cp1252, std::string("a\0b\r\n\t\x7F", 7), "a\\x00b\\x0D\\x0A\\x09\\x7F"},
      {cp1252, "\x81\x8D", "\\x81\\x8D"},  // not defined in Windows-1252
      {cp1252, "\x9B", "›"},
      {latin1,
       "\x9B"
       "31m",
       "\\x9B"
       "31m"},  // a C1 control in ISO-8859-1
      {latin1, "\xE7", "ç"},
      {cp1252, "C:\\x41", "C:\\\\x41"},  // a backslash cannot pass for an escape
  };
  for (const auto& c : cases) EXPECT_EQ(c.text.show(c.bytes), c.shown) << c.bytes;
  EXPECT_THROW(FileText("UTF-16"), Error);
}

TEST(FileCheck, TessaronTailIsChosenByLength) {
  EXPECT_EQ(recordLengths(layout(LayoutId::Tessaron)), (std::vector<size_t>{376, 447}));
  EXPECT_EQ(recordLengths(layout(LayoutId::Posicoes203)), std::vector<size_t>{202});
}

}  // namespace
}  // namespace etq
