// The period's dates: a date that does not exist is refused where it is
// typed and named by the checks, and the period guards both searches.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDialog>
#include <QRadioButton>

#include "ExportWindowFixture.h"
#include "export_window/DateEdit.h"
#include "forms/DataGrid.h"
#include "forms/NumEdit.h"

namespace etq {
namespace {

// The message of a period without a start date, compared when a search is tried with both dates
// empty.
const char* kNeedStart = "ATENÇÃO! É necessário informar a Data Inicial. Por favor verifique.";

// The refusal text names the date as the field shows it, mask included.
QString impossible(const char* shown) {
  return QString::fromUtf8("ATENÇÃO! %1 não é uma data válida. Por favor verifique.").arg(shown);
}

class ExportWindowPeriod : public test::ExportWindowFixture {
 protected:
  // The date is typed key by key with tab focus into an emptied field from its start, so the mask
  // and the leave check work as they do for a user.
  void typeDate(DateEdit* edit, const char* digits) {
    activate();
    edit->setFocus(Qt::TabFocusReason);
    edit->clear();
    edit->setCursorPosition(0);
    QTest::keyClicks(edit, digits);
  }
};

TEST_P(ExportWindowPeriod, ADateThatDoesNotExistKeepsTheFocus) {
  struct Case {
    const char* typed;
    const char* shown;
  };
  // Typed digits and the text the field shows: 31 February, 29 February of 2023 (not a leap year),
  // month 13, day 0, year 0, and a date with day and month only, its year blank.
  const Case refused[] = {
      {"31022024", "31/02/2024"}, {"29022023", "29/02/2023"}, {"12132024", "12/13/2024"},
      {"00012024", "00/01/2024"}, {"01010000", "01/01/0000"}, {"1202", "12/02/____"},
  };
  for (const Case& c : refused) {
    typeDate(w().edtDataInicial, c.typed);
    // Tab tries to leave the field; a refused date gives exactly one message.
    const auto texts = answering([&] { QTest::keyClick(w().edtDataInicial, Qt::Key_Tab); });
    ASSERT_EQ(texts.size(), 1u) << c.shown;
    EXPECT_EQ(texts[0], impossible(c.shown));
    // Focus stays in the start date and the text is kept for the user to mend.
    EXPECT_EQ(w().focusWidget(), w().edtDataInicial) << c.shown;
    EXPECT_EQ(w().edtDataInicial->displayText(), c.shown);
  }
  // A real date, and an empty field, may be left.
  for (const char* typed : {"29022024", ""}) {
    typeDate(w().edtDataInicial, typed);
    EXPECT_TRUE(answering([&] { QTest::keyClick(w().edtDataInicial, Qt::Key_Tab); }).empty());
    EXPECT_EQ(w().focusWidget(), w().edtDataFinal) << typed;
  }
  // The empty case runs last, so the start date ends empty.
  EXPECT_EQ(w().edtDataInicial->isEmptyDate(), true);
}

TEST_P(ExportWindowPeriod, AClickElsewhereIsRefusedAndDoesNotAct) {
  typeDate(w().edtDataFinal, "31042024");
  // The mouse click on another control is what takes the focus from the final date, so the check
  // runs then.
  const auto texts = answering([&] { QTest::mouseClick(w().RB_Leiaute203, Qt::LeftButton); });
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], impossible("31/04/2024"));
  EXPECT_EQ(w().focusWidget(), w().edtDataFinal);
  // The refused focus change keeps the click from acting: the layout stays on Tessaron.
  EXPECT_FALSE(w().RB_Leiaute203->isChecked());
  EXPECT_TRUE(w().RB_LeiauteTessaron->isChecked());
}

// "&Localizar" and the search buttons take no focus: a date typed and not
// left is named by the period check, not taken for a missing one.
TEST_P(ExportWindowPeriod, TheCheckNamesADateThatDoesNotExist) {
  typeNumber(w().edtRomaneio, "1234");
  // setText does not run the field's leave check, so only the period check can catch 31/02/2024.
  w().edtDataInicial->setText("01/02/2024");
  w().edtDataFinal->setText("31/02/2024");
  auto texts = answering([&] { click(w().SpeedButton1); });
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], impossible("31/02/2024"));
  EXPECT_EQ(w().focusWidget(), w().edtDataFinal);
  // The search stops before listing anything.
  EXPECT_EQ(rows(), 0);

  // Both dates are now impossible, yet the one message names the start date: the check stops at
  // the first bad date.
  w().edtDataInicial->setText("30/02/2024");
  texts = answering([&] { click(w().btnRomaneio); });
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], impossible("30/02/2024"));
}

// Both searches stop at the period check before any dialog opens, and a
// period limits what they list.
TEST_P(ExportWindowPeriod, GuardsAndLimitsBothSearches) {
  struct Case {
    bool notas;
    // A pointer to the export window's button member, so one loop drives both searches.
    QToolButton* TF_ExpotarEtiquetasSisAtak::*button;
    const char* dateColumn;
  };
  const Case cases[] = {
      {false, &TF_ExpotarEtiquetasSisAtak::btnRomaneio, "Data Faturamento"},
      {true, &TF_ExpotarEtiquetasSisAtak::btnNota, "Emissão"},
  };
  // A four-day period, 13 to 16 February 2024.
  const QDate from(2024, 2, 13), to(2024, 2, 16);
  for (const Case& c : cases) {
    chooseKind(c.notas);
    w().edtDataInicial->clear();
    w().edtDataFinal->clear();
    const auto texts = answering([&] { click(w().*c.button); });
    ASSERT_EQ(texts.size(), 1u) << "no search dialog opens";
    EXPECT_EQ(texts[0], QString::fromUtf8(kNeedStart));

    // setDate takes a count of days from 30/12/1899: 13/02/2024 is 45335 and 16/02/2024 is 45338.
    w().edtDataInicial->setDate(QDate(1899, 12, 30).daysTo(from));
    w().edtDataFinal->setDate(QDate(1899, 12, 30).daysTo(to));
    QStringList dates;
    test::whenModalAppears([&](QWidget* dialog) {
      const DataGrid* g = m_search.DBGrid1;
      const int column = g->columnOfField(QString::fromUtf8(c.dateColumn));
      for (int r = 0; r < g->model()->rowCount(); ++r)
        dates << g->model()->index(r, column).data().toString().left(10);
      static_cast<QDialog*>(dialog)->reject();
    });
    click(w().*c.button);
    // An empty list would let the range check below pass with nothing checked.
    ASSERT_FALSE(dates.isEmpty()) << c.dateColumn;
    for (const QString& shown : dates) {
      const QDate d = QDate::fromString(shown, "dd/MM/yyyy");
      EXPECT_TRUE(d >= from && d <= to) << c.dateColumn << " " << shown.toStdString();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, ExportWindowPeriod, testing::ValuesIn(test::testEngines()),
                         test::engineParamName);

}  // namespace
}  // namespace etq
