// The invoice side of the export window: its search, its check and its
// messages, F3 in both number fields, and what a change of kind keeps.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "ExportWindowFixture.h"
#include "engine/Query.h"
#include "forms/DataGrid.h"
#include "forms/NumEdit.h"

namespace etq {
namespace {

const char* kBadInvoice = "Nota Fiscal Inválida ou não cadastrada.";

// What the search dialog showed when it opened.
struct SearchSeen {
  QString notice;  // empty when none was shown
  QString box;
  QStringList seriesOf2001;
};

class ExportWindowInvoice : public test::ExportWindowFixture {
 protected:
  void SetUp() override {
    ExportWindowFixture::SetUp();
    periodOff();
    w().rdgTipoNotas->setChecked(true);
  }

  // The open search dialog's notice, search box, and the series of the
  // invoices numbered 2001.
  SearchSeen searchSeen() {
    SearchSeen seen;
    seen.notice = m_search.lblAviso->isVisible() ? m_search.lblAviso->text() : QString();
    seen.box = m_search.Word_Search->text();
    const DataGrid* g = m_search.DBGrid1;
    const int number = g->columnOfField(QString::fromUtf8("Nota Saída"));
    const int series = g->columnOfField(QString::fromUtf8("Série"));
    for (int r = 0; r < g->model()->rowCount(); ++r)
      if (g->model()->index(r, number).data().toString() == "2.001")
        seen.seriesOf2001 << g->model()->index(r, series).data().toString();
    return seen;
  }

  // In the open search dialog: makes the invoice numbered `number` current
  // and accepts it with Enter; returns its key (the "Nota" column).
  double chooseInvoice(const QString& number) {
    DataGrid* g = m_search.DBGrid1;
    const int column = g->columnOfField(QString::fromUtf8("Nota Saída"));
    for (int r = 0; r < g->model()->rowCount(); ++r) {
      if (g->model()->index(r, column).data().toString().remove('.') != number) continue;
      g->setCurrentRow(r);
      const double key = g->currentValue("Nota").asFloat();
      g->setFocus();
      QTest::keyClick(g, Qt::Key_Return);
      return key;
    }
    ADD_FAILURE() << "invoice " << number.toStdString() << " is not listed";
    static_cast<QDialog*>(QApplication::activeModalWidget())->reject();
    return 0;
  }
};

TEST_P(ExportWindowInvoice, TheSearchFillsTheNumberTheCustomerAndTheKey) {
  QString column, op;
  double chosen = 0;
  test::whenModalAppears([&](QWidget*) {
    column = m_search.ComboBox1->currentText();
    op = m_search.ComboBox2->currentText();
    chosen = chooseInvoice("123456");
  });
  click(w().btnNota);
  EXPECT_EQ(column, "Cliente");
  EXPECT_EQ(op, "Contendo");
  EXPECT_EQ(w().edtNota->Value(), 123456);
  EXPECT_EQ(w().lblRomaneioNota->text(), "PAULISTA");
  ASSERT_FALSE(w().SequencialNotaSaida.isNull());
  EXPECT_EQ(w().SequencialNotaSaida.asFloat(), chosen);
  EXPECT_EQ(w().focusWidget(), w().edtNota);

  EXPECT_TRUE(answering([&] { click(w().SpeedButton1); }).empty());
  EXPECT_EQ(rows(), 9);
}

// The chosen invoice is checked again by its number: a number of two
// series opens the search once more, saying why, and cancelling it leaves
// no key. The user's own search says nothing.
TEST_P(ExportWindowInvoice, ChoosingANumberOfTwoSeriesAsksAgainSayingWhy) {
  std::vector<SearchSeen> seen;
  test::whenModalAppears([&](QWidget*) {
    seen.push_back(searchSeen());
    test::whenModalAppears([&](QWidget* again) {
      seen.push_back(searchSeen());
      static_cast<QDialog*>(again)->reject();
    });
    chooseInvoice("2001");
  });
  click(w().btnNota);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].notice, "");
  EXPECT_EQ(seen[1].notice,
            QString::fromUtf8("A nota 2.001 existe em 2 séries: escolha na lista a nota da "
                              "série desejada."));
  EXPECT_EQ(w().edtNota->Value(), 2001);
  EXPECT_TRUE(w().SequencialNotaSaida.isNull());
}

// Typing a number of two series and leaving the field opens the search:
// it says why, shows each invoice's series, and starts with an empty box
// whatever an earlier search left in it.
TEST_P(ExportWindowInvoice, ATypedNumberOfTwoSeriesOpensTheSearchSayingWhy) {
  test::whenModalAppears([&](QWidget* dialog) {
    m_search.Word_Search->setText("1237");
    static_cast<QDialog*>(dialog)->reject();
  });
  click(w().btnNota);
  typeNumber(w().edtNota, "2001");
  SearchSeen seen;
  test::whenModalAppears([&](QWidget* dialog) {
    seen = searchSeen();
    static_cast<QDialog*>(dialog)->reject();
  });
  QTest::keyClick(w().edtNota, Qt::Key_Tab);
  EXPECT_EQ(seen.notice, QString::fromUtf8("A nota 2.001 existe em 2 séries: escolha na lista a "
                                           "nota da série desejada."));
  EXPECT_EQ(seen.box, "");
  seen.seriesOf2001.sort();
  EXPECT_EQ(seen.seriesOf2001, (QStringList{"1", "2"}));
  EXPECT_TRUE(w().SequencialNotaSaida.isNull());
}

TEST_P(ExportWindowInvoice, F3InEitherNumberFieldOpensItsSearch) {
  struct Case {
    bool notas;
    TNumEdit* TF_ExpotarEtiquetasSisAtak::*field;
    const char* searchColumn;
  };
  const Case cases[] = {
      {false, &TF_ExpotarEtiquetasSisAtak::edtRomaneio, "Romaneio"},
      {true, &TF_ExpotarEtiquetasSisAtak::edtNota, "Cliente"},
  };
  for (const Case& c : cases) {
    activate();
    chooseKind(c.notas);
    QString column;
    test::whenModalAppears([&](QWidget* dialog) {
      column = m_search.ComboBox1->currentText();
      static_cast<QDialog*>(dialog)->reject();
    });
    TNumEdit* field = w().*c.field;
    field->setFocus();
    QTest::keyClick(field, Qt::Key_F3);
    EXPECT_EQ(column, c.searchColumn);
    EXPECT_EQ(w().focusWidget(), field);
  }
}

TEST_P(ExportWindowInvoice, AnUnknownOrCancelledInvoiceIsRefusedInTheField) {
  for (const char* number : {"99999", "1004"}) {  // no such invoice; a cancelled one
    typeNumber(w().edtNota, number);
    const auto texts = answering([&] { QTest::keyClick(w().edtNota, Qt::Key_Tab); });
    ASSERT_EQ(texts.size(), 1u) << number;
    EXPECT_EQ(texts[0], QString::fromUtf8(kBadInvoice));
    EXPECT_EQ(w().lblRomaneioNota->text(), "");
    EXPECT_EQ(w().focusWidget(), w().edtNota);
    EXPECT_TRUE(w().SequencialNotaSaida.isNull());
  }
  // "&Localizar" checks a number it has no key for, with the same message.
  const auto texts = answering([&] { click(w().SpeedButton1); });
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], QString::fromUtf8(kBadInvoice));
  EXPECT_EQ(rows(), 0);
}

TEST_P(ExportWindowInvoice, AllCompaniesFindNoInvoice) {
  w().selectCompany(0);
  typeNumber(w().edtNota, "123456");
  auto texts = answering([&] { QTest::keyClick(w().edtNota, Qt::Key_Tab); });
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], QString::fromUtf8(kBadInvoice));

  int listed = -1;
  test::whenModalAppears([&](QWidget* dialog) {
    listed = m_search.DBGrid1->model()->rowCount();
    static_cast<QDialog*>(dialog)->reject();
  });
  click(w().btnNota);
  EXPECT_EQ(listed, 0);
  EXPECT_TRUE(w().SequencialNotaSaida.isNull());
}

TEST_P(ExportWindowInvoice, ChangingTheKindDropsTheKeyAndKeepsNumbersAndRows) {
  w().rdgTipoRomaneio->setChecked(true);
  typeNumber(w().edtRomaneio, "1234");
  QTest::keyClick(w().edtRomaneio, Qt::Key_Tab);
  w().rdgTipoNotas->setChecked(true);
  typeNumber(w().edtNota, "123456");
  QTest::keyClick(w().edtNota, Qt::Key_Tab);
  ASSERT_FALSE(w().SequencialNotaSaida.isNull());
  answering([&] { click(w().SpeedButton1); });
  ASSERT_EQ(rows(), 9);

  w().rdgTipoRomaneio->setChecked(true);
  EXPECT_TRUE(w().SequencialNotaSaida.isNull());
  EXPECT_EQ(w().lblRomaneioNota->text(), "<Todos>");
  EXPECT_EQ(w().edtRomaneio->Value(), 1234);
  EXPECT_EQ(w().edtNota->Value(), 123456);
  EXPECT_EQ(rows(), 9);

  w().rdgTipoNotas->setChecked(true);
  EXPECT_TRUE(w().SequencialNotaSaida.isNull());
  EXPECT_EQ(w().lblRomaneioNota->text(), "<Todas>");
  EXPECT_EQ(w().edtNota->Value(), 123456);
  EXPECT_EQ(rows(), 9);
  // The list then finds the invoice again by its number.
  EXPECT_TRUE(answering([&] { click(w().SpeedButton1); }).empty());
  EXPECT_EQ(rows(), 9);
  EXPECT_FALSE(w().SequencialNotaSaida.isNull());
}

INSTANTIATE_TEST_SUITE_P(Engines, ExportWindowInvoice, testing::ValuesIn(test::testEngines()),
                         test::engineParamName);

}  // namespace
}  // namespace etq
