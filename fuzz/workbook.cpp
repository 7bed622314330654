// The workbook text path: cells written from any bytes through the
// module's own workbook code give a file whose XML parts (the sheet, the
// shared strings, every other) stay well-formed XML. The parts are read
// from the zip in-process (zlib) and checked with expat.
#include "xlsx/Workbook.h"

#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "base/Errors.h"
#include "support/Check.h"
#include "support/XmlCheck.h"
#include "support/ZipEntries.h"
#include "xlsx/CellSniff.h"

namespace etq::fuzz {
namespace {

// A folder of this process's own for the workbook each run writes; gone
// when the process ends normally.
class BookFolder {
 public:
  BookFolder() : m_folder("/tmp/etq-fuzz-workbook-XXXXXX") {
    if (!mkdtemp(m_folder.data())) fail("cannot make a temporary folder");
    m_book = m_folder + "/book.xlsx";
  }
  ~BookFolder() {
    ::unlink(m_book.c_str());
    ::rmdir(m_folder.c_str());
  }
  BookFolder(const BookFolder&) = delete;
  BookFolder& operator=(const BookFolder&) = delete;
  const std::string& book() const { return m_book; }

 private:
  std::string m_folder;
  std::string m_book;
};

std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool isXmlPart(const std::string& name) {
  return name.size() > 4 && (name.ends_with(".xml") || name.ends_with(".rels"));
}

}  // namespace
}  // namespace etq::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace etq;
  using namespace etq::fuzz;
  static const BookFolder folder;
  FuzzedDataProvider in(data, size);
  std::vector<std::string> texts;
  const int cells = in.ConsumeIntegralInRange(1, 3);
  for (int i = 0; i < cells; ++i) texts.push_back(in.ConsumeRandomLengthString(64));
  const double number = in.ConsumeFloatingPoint<double>();

  std::string cellsShown;
  for (const std::string& t : texts) {
    sniffCell(t, SniffSettings{});
    cellsShown += " \"" + escapedBytes(t) + "\"";
  }
  {
    Workbook book(folder.book());
    Worksheet sheet = book.addWorksheet();
    for (size_t i = 0; i < texts.size(); ++i) sheet.text(0, static_cast<uint16_t>(i), texts[i]);
    sheet.number(1, 0, number);
    book.close();
  }
  std::map<std::string, std::string> parts;
  try {
    parts = zipEntries(fileBytes(folder.book()));
  } catch (const std::exception& e) {
    fail(std::string("the workbook is no zip: ") + e.what() + "; cells" + cellsShown);
  }
  check(parts.count("xl/worksheets/sheet1.xml") == 1, "the workbook has no sheet");
  for (const auto& part : parts) {
    if (!isXmlPart(part.first)) continue;
    const std::string problem = xmlProblem(part.second);
    check(problem.empty(), [&] {
      return part.first + " is not well-formed XML (" + problem + "); cells" + cellsShown;
    });
  }
  return 0;
}
