/*
 * Tests the preview window against SampleReport. It covers the toolbar's controls, hints, order
 * and captions, the starting state of the page box, status label and zoom list, and the context
 * menu's shortcuts. It also checks that a showing generates the report once, that page buttons and
 * page box stay in step, that a non-integer page is reported, and what the status strip shows.
 * Further cases are closing by Escape or Sair, and printing through a replaceable print dialog
 * runner, including the default PDF path on a fresh home.
 */
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "ModalDriver.h"
#include "PdfReadBack.h"
#include "PreviewFixture.h"
#include "TempDir.h"
#include "forms/NumEdit.h"
#include "forms/ToolBar.h"
#include "report_viewer/PrinterOutput.h"
#include "report_viewer/ReportViewer.h"

namespace etq {
namespace {

using test::PreviewTest;
using test::runPreview;
using test::SampleReport;

// A toolbar control found by object name; a null caption skips the text check, while an empty one
// requires empty text.
struct Hint {
  const char* name;
  const char* caption;
  const char* hint;
};

TEST_F(PreviewTest, ToolbarHoldsItsButtonsInOrderWithTheirHints) {
  EXPECT_EQ(w.windowTitle(), "Visualização");
  const Hint hints[] = {{"B_Sair", "&Sair", "Fechar a janela"},
                        {"B_Imprime", "&Imprime", "Imprimir o relatório"},
                        {"SpeedButton3", "", "Primeira página"},
                        {"SpeedButton4", "", "Página anterior"},
                        {"NumEdit1", nullptr, "Ir para a página ..."},
                        {"SpeedButton5", "", "Próxima página"},
                        {"SpeedButton6", "", "Última página"},
                        {"AdrockComboBox1", nullptr, "Zoom"}};
  SampleReport sample(2);
  runPreview(w, sample.report, [&] {
    EXPECT_TRUE(w.isMaximized());
    // Starts below zero so that a first control at x = 0 still counts as right of the one before.
    int lastX = -1;
    for (const Hint& h : hints) {
      auto* control = w.findChild<QWidget*>(h.name);
      ASSERT_NE(control, nullptr) << h.name;
      EXPECT_EQ(control->toolTip(), QString::fromUtf8(h.hint)) << h.name;
      // The caption is compared only when the control is a tool button and a caption is given.
      if (auto* button = qobject_cast<QToolButton*>(control); button && h.caption) {
        EXPECT_EQ(button->text(), QString::fromUtf8(h.caption)) << h.name;
      }
      // The position is mapped into window coordinates so controls inside different group boxes
      // compare on one axis.
      const int x = control->mapTo(&w, QPoint(0, 0)).x();
      EXPECT_GT(x, lastX) << h.name << " is not right of the one before";
      lastX = x;
      if (std::string(h.name) == "B_Imprime") {
        // ToolButton1 must sit right of B_Imprime and is the divider between it and the paging
        // buttons.
        EXPECT_LT(lastX, w.ToolButton1->mapTo(&w, QPoint(0, 0)).x())
            << "the divider follows Imprime";
      }
    }
    // The ASSERT stops the test before the two lookups below could dereference a null label.
    for (const char* group : {"GB_PaginacaoCaption", "GB_ZoomCaption"})
      ASSERT_NE(w.findChild<QLabel*>(group), nullptr) << group;
    EXPECT_EQ(w.findChild<QLabel*>("GB_PaginacaoCaption")->text(), "Paginação");
    EXPECT_EQ(w.findChild<QLabel*>("GB_ZoomCaption")->text(), "Zoom");
  });
}

TEST_F(PreviewTest, PageBoxAndStatusStartAsTheWindowDescribes) {
  // Read before any showing, so these are the values the window is constructed with.
  EXPECT_EQ(w.NumEdit1->Alignment(), TNumEdit::taCenter);
  EXPECT_EQ(w.NumEdit1->Decimals(), 0);
  EXPECT_TRUE(w.NumEdit1->ShowSeparator());
  EXPECT_TRUE(w.NumEdit1->font().bold());
  EXPECT_EQ(w.NumEdit1->Value(), 1);
  EXPECT_EQ(w.L_Status->text(), "...");
  EXPECT_TRUE(w.L_Status->font().bold());
  EXPECT_EQ(w.ppViewer1->zoomMode(), ReportViewer::ZoomMode::PageWidth);
}

TEST_F(PreviewTest, ZoomListHoldsItsNineItemsAndShowsTheFirst) {
  const QStringList expected{"Largura da Página",
                             "Página Inteira",
                             "Tamanho Normal",
                             "10%",
                             "25%",
                             "50%",
                             "75%",
                             "100%",
                             "150%"};
  QStringList items;
  for (int i = 0; i < w.AdrockComboBox1->count(); ++i) items << w.AdrockComboBox1->itemText(i);
  EXPECT_EQ(items, expected);
  // Index 5 is chosen before the window opens; the showing must reset the list to its first item.
  w.AdrockComboBox1->setCurrentIndex(5);
  SampleReport sample(2);
  runPreview(w, sample.report, [&] { EXPECT_EQ(w.AdrockComboBox1->currentIndex(), 0); });
}

TEST_F(PreviewTest, ContextMenuCarriesItsItemsAndKeys) {
  const std::pair<const char*, QKeySequence> items[] = {
      {"Imprime", QKeySequence(Qt::CTRL | Qt::Key_P)},
      {"Ir para página ...", QKeySequence(Qt::CTRL | Qt::Key_G)},
      {"Zoom", QKeySequence(Qt::CTRL | Qt::Key_Z)},
      {"Sair", QKeySequence(Qt::Key_Escape)}};
  const QList<QAction*> actions = w.PopupMenu1->actions();
  // Asserting the count first keeps the indexing below within the four entries.
  ASSERT_EQ(actions.size(), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(actions[i]->text(), QString::fromUtf8(items[i].first));
    EXPECT_EQ(actions[i]->shortcut(), items[i].second);
  }
}

// Opening generates the report once; a zoom choice, Ctrl+G and Ctrl+Z
// move the focus back to the page box without generating it again.
TEST_F(PreviewTest, TheReportIsGeneratedOncePerShowing) {
  SampleReport sample(4);
  runPreview(w, sample.report, [&] {
    // At opening, the page box has focus and page 1 is shown after exactly one generation.
    EXPECT_TRUE(w.NumEdit1->hasFocus());
    EXPECT_TRUE(w.Executed);
    EXPECT_EQ(sample.generations, 1);
    EXPECT_EQ(w.ppViewer1->absolutePageNo(), 1);

    // Ctrl+Z moves focus to the zoom list; Down picks the next item, and the choice returns focus
    // to the page box.
    QTest::keyClick(w.NumEdit1, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(w.AdrockComboBox1->hasFocus());
    QTest::keyClick(w.AdrockComboBox1, Qt::Key_Down);
    EXPECT_EQ(w.AdrockComboBox1->currentText(), "Página Inteira");
    EXPECT_TRUE(w.NumEdit1->hasFocus());
    QTest::keyClick(w.NumEdit1, Qt::Key_Z, Qt::ControlModifier);
    // Ctrl+G from the zoom list also returns focus, and none of these steps may raise generations
    // above 1.
    QTest::keyClick(w.AdrockComboBox1, Qt::Key_G, Qt::ControlModifier);
    EXPECT_TRUE(w.NumEdit1->hasFocus());
    EXPECT_EQ(sample.generations, 1);
  });
  // The next showing generates it anew.
  runPreview(w, sample.report, [&] { EXPECT_EQ(sample.generations, 2); });
}

TEST_F(PreviewTest, TheBoxFollowsThePageButtonsAndTypedPagesFollowTheBox) {
  SampleReport sample(8);
  runPreview(w, sample.report, [&] {
    QTest::keyClick(w.NumEdit1, Qt::Key_5);
    QTest::keyClick(w.NumEdit1, Qt::Key_Return);
    EXPECT_EQ(w.ppViewer1->absolutePageNo(), 5);
    EXPECT_EQ(w.NumEdit1->Value(), 5);

    // Starting from page 5: next gives 6, previous gives 5, last gives 8, next at the end stays 8,
    // first gives 1, previous at the start stays 1.
    const std::pair<QToolButton*, int> clicks[] = {{w.SpeedButton5, 6}, {w.SpeedButton4, 5},
                                                   {w.SpeedButton6, 8}, {w.SpeedButton5, 8},
                                                   {w.SpeedButton3, 1}, {w.SpeedButton4, 1}};
    for (const auto& [button, page] : clicks) {
      QTest::mouseClick(button, Qt::LeftButton);
      EXPECT_EQ(w.ppViewer1->absolutePageNo(), page) << button->objectName().toStdString();
      EXPECT_EQ(w.NumEdit1->Value(), page) << button->objectName().toStdString();
    }
    // Leaving the box goes to its page too.
    w.NumEdit1->selectAll();
    QTest::keyClick(w.NumEdit1, Qt::Key_3);
    // Tab moves focus away, and leaving the box commits the typed page 3.
    QTest::keyClick(w.NumEdit1, Qt::Key_Tab);
    EXPECT_FALSE(w.NumEdit1->hasFocus());
    EXPECT_EQ(w.ppViewer1->absolutePageNo(), 3);
    // A page past the end shows the last page, and the box says so.
    w.NumEdit1->setFocus();
    QTest::keyClicks(w.NumEdit1, "99");
    QTest::keyClick(w.NumEdit1, Qt::Key_Return);
    // Page 99 of 8 clamps to 8, and the box is rewritten to show it.
    EXPECT_EQ(w.ppViewer1->absolutePageNo(), 8);
    EXPECT_EQ(w.NumEdit1->Value(), 8);
  });
}

TEST_F(PreviewTest, APageNumberThatIsNotWholeGoesToTheErrorHandler) {
  test::CaughtErrors errors;
  SampleReport sample(4);
  runPreview(w, sample.report, [&] {
    QTest::mouseClick(w.SpeedButton5, Qt::LeftButton);
    ASSERT_EQ(w.ppViewer1->absolutePageNo(), 2);
    // The value enters by paste, and the text check confirms the box really holds 2.5 before
    // Return.
    QApplication::clipboard()->setText("2.5");
    w.NumEdit1->selectAll();
    QTest::keyClick(w.NumEdit1, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(w.NumEdit1->text(), "2.5");
    // Return with a non-integer reaches the handler; the viewer stays on page 2, the box shows 2
    // again, and the window stays open.
    QTest::keyClick(w.NumEdit1, Qt::Key_Return);
    EXPECT_EQ(w.ppViewer1->absolutePageNo(), 2);
    EXPECT_EQ(w.NumEdit1->Value(), 2);
    EXPECT_TRUE(w.isVisible());
  });
  ASSERT_EQ(errors.messages().size(), 1u);
  EXPECT_EQ(errors.messages()[0], "'2.5' is not a valid integer value");
}

TEST_F(PreviewTest, StatusStripShowsTheViewersStatus) {
  SampleReport sample(3);
  runPreview(w, sample.report, [&] {
    // Waiting first makes the total in the status final, so it reads 1 of 3 and not a partial
    // count.
    ASSERT_TRUE(test::waitForAllPages(w));
    EXPECT_EQ(w.L_Status->text(), "Página 1 de 3");
    QTest::keyClick(w.NumEdit1, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(w.L_Status->text(), "Página 3 de 3");
    // The label must show exactly the viewer's own status string.
    EXPECT_EQ(w.L_Status->text(), w.ppViewer1->status());
  });
}

// The parameter is the object name of the control that holds focus when Escape is pressed.
class EscapeCloses : public PreviewTest, public testing::WithParamInterface<const char*> {};

TEST_P(EscapeCloses, FromAnyControl) {
  SampleReport sample(2);
  bool closed = false;
  // Drives the modal by hand instead of through runPreview, so visibility is read right after
  // Escape, before anything rejects the window.
  test::whenModalAppears([&](QWidget*) {
    auto* control = w.findChild<QWidget*>(GetParam());
    control->setFocus();
    // The key goes to whatever widget actually took focus.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    closed = !w.isVisible();
    // Rejects only when Escape left the window open, so Execute still returns and the failure
    // shows through closed.
    if (!closed) w.reject();
  });
  w.Execute(sample.report);
  EXPECT_TRUE(closed);
}

INSTANTIATE_TEST_SUITE_P(Controls, EscapeCloses, testing::Values("NumEdit1", "AdrockComboBox1"));

TEST_F(PreviewTest, SairClosesTheWindow) {
  SampleReport sample(2);
  bool closed = false;
  runPreview(w, sample.report, [&] {
    QTest::mouseClick(w.B_Sair, Qt::LeftButton);
    closed = !w.isVisible();
  });
  EXPECT_TRUE(closed);
}

// Ctrl+P runs "&Imprime": the print dialog the report asks for, over the
// pages already generated; printing to a file writes the chosen pages.
TEST_F(PreviewTest, PrintingGoesThroughThePrintDialog) {
  test::TempDir dir;
  const QString target = QString::fromStdString(dir / "impresso.pdf");
  SampleReport sample(5);
  // Enables the print-to-file option the runner checks below.
  sample.report.allowPrintToFile = true;
  int dialogs = 0;
  // Replaces running the print dialog: it checks the offered options, steers the printer to a PDF
  // of the current page, and returns Accepted without showing anything.
  setPrintDialogRunner([&](QPrintDialog& dialog) {
    ++dialogs;
    EXPECT_TRUE(dialog.testOption(QAbstractPrintDialog::PrintToFile));
    EXPECT_TRUE(dialog.testOption(QAbstractPrintDialog::PrintPageRange));
    EXPECT_TRUE(dialog.testOption(QAbstractPrintDialog::PrintCurrentPage));
    // maxPage equals the sample's five pages.
    EXPECT_EQ(dialog.maxPage(), 5);
    QPrinter* printer = dialog.printer();
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(target);
    printer->setPrintRange(QPrinter::CurrentPage);
    return int(QDialog::Accepted);
  });
  runPreview(w, sample.report, [&] {
    QTest::mouseClick(w.SpeedButton5, Qt::LeftButton);
    // Two clicks from page 1 reach page 3, the page the one-page PDF must contain.
    QTest::mouseClick(w.SpeedButton5, Qt::LeftButton);
    QTest::keyClick(w.NumEdit1, Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(w.isVisible());
  });
  // Restores the default runner so later tests get the real dialog.
  setPrintDialogRunner(nullptr);
  EXPECT_EQ(dialogs, 1);
  // Printing reuses the pages already generated, so generations stays 1.
  EXPECT_EQ(sample.generations, 1);
  ASSERT_EQ(test::pdfPageCount(target.toStdString()), 1);
  EXPECT_NE(test::pdfPageText(target.toStdString(), 1).find("Página de teste 3"),
            std::string::npos);
}

// With no printer, the print dialog offers the report's PDF file in the
// documents folder; on a fresh account that folder does not exist yet, and
// the dialog's own check of the file must pass at the first try.
TEST_F(PreviewTest, TheDefaultPdfGoesToTheDocumentsFolderEvenBeforeItExists) {
  // The test is meant for a system without printers; with one installed, it is skipped.
  if (printersInstalled()) GTEST_SKIP() << "a printer is installed";
  test::TemporaryHome home;
  SampleReport sample(2);
  // ($MyDocuments) must resolve under the temporary HOME to Documents/Report.pdf, as checked
  // below.
  sample.report.pdfFileName = QStringLiteral("($MyDocuments)\\Report.pdf");
  std::vector<QString> warnings;
  QString offered;
  setPrintDialogRunner([&](QPrintDialog& dialog) {
    offered = dialog.printer()->outputFileName();
    // The user presses the dialog's own OK, which checks the file first.
    dialog.show();
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    EXPECT_NE(buttons, nullptr);
    if (!buttons) return int(QDialog::Rejected);
    // Clicks OK and answers every message box raised while the click runs.
    test::duringModals([&] { buttons->button(QDialogButtonBox::Ok)->click(); },
                       [&](QWidget* modal) {
                         // The preview itself is modal too: only the
                         // dialog's warnings are answered.
                         if (!qobject_cast<QMessageBox*>(modal)) return;
                         warnings.push_back(test::messageText(modal));
                         test::press(modal);
                       });
    // If a warning kept the dialog open, rejecting it lets the runner return its result.
    if (dialog.isVisible()) dialog.reject();
    return dialog.result();
  });
  runPreview(w, sample.report, [&] { QTest::mouseClick(w.B_Imprime, Qt::LeftButton); });
  setPrintDialogRunner(nullptr);

  const std::string expected = home / "Documents/Report.pdf";
  EXPECT_EQ(offered.toStdString(), expected);
  // gtest builds the message only when the expectation fails, so front() is read only when a
  // warning exists.
  EXPECT_TRUE(warnings.empty()) << warnings.front().toStdString();
  // Two pages in the file show that the missing Documents folder was created and written.
  EXPECT_EQ(test::pdfPageCount(expected), 2);
}

}  // namespace
}  // namespace etq
