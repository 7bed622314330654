// Which document "&Gerar Arquivo" writes: the list says which one it holds,
// a file of another document than the fields name is asked for first, and
// the success message says what was written where.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <filesystem>
#include <functional>

#include "ExportTestUtil.h"
#include "ExportWindowFixture.h"
#include "ModalDriver.h"
#include "export/Exporter.h"
#include "forms/NumEdit.h"

namespace etq {
namespace {

namespace fs = std::filesystem;

// Each helper here drives real widgets and modal boxes, so every call leaves the window in the
// state the next call starts from.
class ExportWindowDocument : public test::ExportWindowFixture {
 protected:
  // Lists one document. The period filter is turned off so that only the document number selects
  // rows. Because ASSERT_GT inside a void helper only returns from the helper, the calling test
  // keeps running after an empty list.
  void list(bool notas, const QString& number) {
    periodOff();
    chooseKind(notas);
    typeNumber(notas ? w().edtNota : w().edtRomaneio, number);
    answering([&] { click(w().SpeedButton1); });
    ASSERT_GT(rows(), 0);
  }

  // Finds the combo entry whose item data equals the company code. The expected labels are built
  // from this text, so they follow whatever name the demo database gives that company.
  QString companyText(double code) {
    return w().cmbEmpresa->itemText(w().cmbEmpresa->findData(code));
  }

  // "&Gerar Arquivo"; the first box is answered by pressing Enter, the
  // others as `answers` say. Returns the texts and whether Enter's button
  // was "Não".
  std::vector<QString> generate(const std::vector<QString>& answers, bool* enterSaidNo = nullptr) {
    std::vector<QString> texts;
    test::duringModals([&] { click(w().SpeedButton2); },
                       [&](QWidget* modal) {
                         texts.push_back(test::messageText(modal));
                         // This is the zero-based position of the box just recorded, so 0 is the
                         // first box the click opens.
                         const size_t i = texts.size() - 1;
                         // Enter is used only when the caller asks for the flag. Otherwise the
                         // first box is answered from answers[0], like the others.
                         if (i == 0 && enterSaidNo) {
                           // A modal that is not a QMessageBox gives null here, so the flag stays
                           // false.
                           auto* box = qobject_cast<QMessageBox*>(modal);
                           *enterSaidNo =
                               box && static_cast<QAbstractButton*>(box->defaultButton()) ==
                                          box->button(QMessageBox::No);
                           // Enter triggers the default button, so whatever the box does next
                           // follows its default choice.
                           QTest::keyClick(modal, Qt::Key_Return);
                           return;
                         }
                         // Boxes beyond the given answers get "OK", as happens with the success
                         // message.
                         test::press(modal, i < answers.size() ? answers[i] : QString("OK"));
                       });
    return texts;
  }
};

TEST_P(ExportWindowDocument, TheListNamesItsDocumentAndCompany) {
  // The 1.234 in the expected label comes from the fixture's dot thousands separator.
  list(false, "1234");
  EXPECT_EQ(w().lblDocumentoListado->text(),
            QString::fromUtf8("Lista: Romaneio 1.234 — ") + companyText(1));
  // When an invoice has no series, the label leaves out the "Série" part, unlike 1001 below.
  list(true, "1002");  // an invoice without a series
  EXPECT_EQ(w().lblDocumentoListado->text(),
            QString::fromUtf8("Lista: Nota 1.002 — ") + companyText(1));
  list(true, "1001");
  EXPECT_EQ(w().lblDocumentoListado->text(),
            QString::fromUtf8("Lista: Nota 1.001 Série 1 — ") + companyText(1));
  // Typing another number changes nothing under the grid.
  typeNumber(w().edtNota, "1003");
  EXPECT_TRUE(w().lblDocumentoListado->text().contains("Nota 1.001"));

  // This path is what the save-dialog stub returns when the window asks where to write.
  m_savePath = QString::fromStdString(m_dir / "nota.txt");
  chooseKind(true);
  typeNumber(w().edtNota, "1001");
  answering([&] { click(w().SpeedButton1); });
  // Only one "&Yes" is needed here because the fields still name the listed invoice, so no extra
  // question is asked.
  answering([&] { click(w().SpeedButton2); }, {"&Yes"});
  EXPECT_EQ(w().lblDocumentoListado->text(), "") << "the generation closes the list";
  screenshot("export-window-listed-document");
}

// Each way the fields can come to name another document than the listed one.
TEST_P(ExportWindowDocument, AnotherDocumentInTheFieldsIsAskedForWithNoAsTheDefault) {
  const struct {
    const char* what;
    bool listNotas;
    const char* listed;
    std::function<void()> change;
    const char* named;
  } cases[] = {
      {"another manifest", false, "1237", [&] { typeNumber(w().edtRomaneio, "1234"); },
       "Romaneio 1.234"},
      {"the other kind", false, "1237", [&] { chooseKind(true); }, "Nota não informada"},
      {"another invoice, not yet checked", true, "1001", [&] { typeNumber(w().edtNota, "1003"); },
       "Nota 1.003"},
      {"another company", false, "1237", [&] { w().selectCompany(2); }, "Romaneio 1.237"},
  };
  // Each case selects company 1 and lists again, so no case starts from the previous case's
  // change.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    w().selectCompany(1);
    list(c.listNotas, c.listed);
    // Dropping the "Lista: " prefix leaves text such as "Romaneio 1.237 — " plus the company name,
    // which both the question and the success message must contain.
    const QString listedText = w().lblDocumentoListado->text().mid(QString("Lista: ").size());
    c.change();

    bool enterSaidNo = false;
    m_savePath = QString::fromStdString(m_dir / "refused.txt");
    // With no answers given, the only box is answered with Enter, which shows that "Não" is its
    // default.
    auto texts = generate({}, &enterSaidNo);
    ASSERT_EQ(texts.size(), 1u) << "Enter answers the question, and nothing else is asked";
    EXPECT_TRUE(enterSaidNo);
    EXPECT_TRUE(texts[0].contains(listedText)) << texts[0].toStdString();
    EXPECT_TRUE(texts[0].contains(QString::fromUtf8(c.named))) << texts[0].toStdString();
    EXPECT_FALSE(fs::exists(m_dir / "refused.txt"));
    EXPECT_GT(rows(), 0) << "the list stays";

    // Yes: the file holds the listed boxes, under the listed document's name.
    const std::string path = m_dir / (std::string(c.what) + ".txt");
    m_savePath = QString::fromStdString(path);
    // The row count is read before generating, because a generation clears the list.
    const int listedRows = rows();
    texts = answering([&] { click(w().SpeedButton2); }, {"&Yes", "&Yes"});
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[1], QString::fromUtf8("Deseja gerar o Arquivo de Etiquetas?"));
    EXPECT_TRUE(texts[2].contains(listedText)) << texts[2].toStdString();
    ASSERT_TRUE(fs::exists(path));
    // Each record matches one listed row, which shows the file holds the listed document and not
    // the one in the fields.
    EXPECT_EQ(test::records(test::readAll(path)).size(), static_cast<size_t>(listedRows));
    if (!c.listNotas) {
      // All manifest cases list 1237 under company 1, so the suggested name follows the listed
      // manifest, not 1234 from the first case's fields.
      EXPECT_EQ(m_suggested.second, "ROS-1-001237.TXT");
    }
  }
}

TEST_P(ExportWindowDocument, TheSuccessMessageNamesTheFileAndTheDocument) {
  list(false, "1234");
  const std::string path = m_dir / "ROS-1-001234.TXT";
  m_savePath = QString::fromStdString(path);
  const auto texts = answering([&] { click(w().SpeedButton2); }, {"&Yes"});
  // Since the fields still name the listed manifest, only the confirmation and the success message
  // appear.
  ASSERT_EQ(texts.size(), 2u) << "the same document: no further question";
  const QStringList lines = texts[1].split('\n');
  ASSERT_GE(lines.size(), 4);
  EXPECT_EQ(lines[0], QString::fromUtf8("Arquivo Gerado com Sucesso!"));
  EXPECT_EQ(lines[2], QString::fromStdString(path));
  EXPECT_EQ(lines[3], QString::fromUtf8("Romaneio 1.234 — ") + companyText(1) + ": 13 caixas");

  // Running the exporter with the same company and manifest should give a file identical byte for
  // byte to the window's file.
  ExportJob job;
  job.selection.company = 1;
  job.selection.romaneio = 1234;
  job.path = m_dir / "batch.txt";
  runExport(m_db, job);
  EXPECT_EQ(test::readAll(path), test::readAll(m_dir / "batch.txt"));
}

// Every test in this suite runs once for each engine that testEngines returns.
INSTANTIATE_TEST_SUITE_P(Engines, ExportWindowDocument, testing::ValuesIn(test::testEngines()),
                         test::engineParamName);

}  // namespace
}  // namespace etq
