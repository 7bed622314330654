#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "KeysFormFixture.h"
#include "base/Errors.h"

namespace etq {
namespace {

using Fixture = test::ShownFormFixture<test::KeysForm>;

// ---- Enter in fields other than a grid ----

struct EnterCase {
  const char* name;
  const char* start;  // focused widget
  Qt::Key key;
  const char* focusAfter;
  const char* textAfter;  // of the start widget
  int caretAfter;
};

void PrintTo(const EnterCase& c, std::ostream* os) { *os << c.name; }

class EnterInField : public Fixture, public ::testing::WithParamInterface<EnterCase> {};

QString textOf(QWidget* w) {
  if (auto* line = qobject_cast<QLineEdit*>(w)) return line->text();
  return qobject_cast<QPlainTextEdit*>(w)->toPlainText();
}
int caretOf(QWidget* w) {
  if (auto* line = qobject_cast<QLineEdit*>(w)) return line->cursorPosition();
  return qobject_cast<QPlainTextEdit*>(w)->textCursor().position();
}

TEST_P(EnterInField, FollowsTheEnterRule) {
  const EnterCase& c = GetParam();
  QWidget* start = form->findChild<QWidget*>(c.start);
  ASSERT_TRUE(start);
  start->setFocus(Qt::TabFocusReason);
  QSignalSpy returns1(form->edit1, &QLineEdit::returnPressed);
  QSignalSpy returns2(form->edit2, &QLineEdit::returnPressed);
  QSignalSpy exits(form->numEdit, &TNumEdit::exited);
  // Type something first, so the caret and text show what Enter did.
  QTest::keyClicks(start, "12");
  if (auto* line = qobject_cast<QLineEdit*>(start)) line->setCursorPosition(1);

  press(c.key);

  EXPECT_EQ(focusedName(), c.focusAfter);
  EXPECT_EQ(textOf(start), c.textAfter);
  EXPECT_EQ(caretOf(start), c.caretAfter);
  EXPECT_EQ(returns1.size() + returns2.size(), 0) << "the edit received the Enter";
  EXPECT_EQ(exits.size(), start == form->numEdit ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    SingleForm, EnterInField,
    ::testing::Values(EnterCase{"EditMovesOn", "edit1", Qt::Key_Return, "numEdit", "12", 1},
                      EnterCase{"KeypadEnterToo", "edit1", Qt::Key_Enter, "numEdit", "12", 1},
                      EnterCase{"NumericEditIsLeft", "numEdit", Qt::Key_Return, "memo", "12", 1},
                      EnterCase{"MemoTakesALineBreak", "memo", Qt::Key_Return, "memo", "12\n", 3},
                      EnterCase{"LastFieldWrapsLikeTab", "edit2", Qt::Key_Return, "edit1", "12",
                                1}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// ---- Enter in a grid ----

struct GridEnterCase {
  const char* name;
  int startColumn;
  const char* hiddenField;  // "" for none
  bool gridPackGrid;        // Enter handled like any other field
  int columnAfter;
  const char* focusAfter;
};

void PrintTo(const GridEnterCase& c, std::ostream* os) { *os << c.name; }

class EnterInGrid : public Fixture, public ::testing::WithParamInterface<GridEnterCase> {};

TEST_P(EnterInGrid, SelectsTheNextColumn) {
  const GridEnterCase& c = GetParam();
  DataGrid* grid = form->grid;
  if (*c.hiddenField) grid->setFieldVisible(c.hiddenField, false);
  grid->setEnterSelectsNextColumn(!c.gridPackGrid);
  grid->refresh();
  grid->setFocus(Qt::TabFocusReason);
  grid->setCurrentIndex(grid->model()->index(1, c.startColumn));
  QSignalSpy activated(grid, &QAbstractItemView::activated);

  press(Qt::Key_Return);

  EXPECT_EQ(focusedName(), c.focusAfter);
  EXPECT_EQ(grid->currentColumn(), c.columnAfter);
  EXPECT_EQ(grid->currentRow(), 1);
  // Passed on to the grid, unchanged, only when the grid handles Enter.
  EXPECT_EQ(activated.size(), c.gridPackGrid ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    SingleForm, EnterInGrid,
    ::testing::Values(GridEnterCase{"NextColumn", 0, "", false, 1, "grid"},
                      GridEnterCase{"LastColumnWrapsToTheFirst", 3, "", false, 0, "grid"},
                      GridEnterCase{"HiddenColumnIsSkipped", 1, "PESO", false, 3, "grid"},
                      GridEnterCase{"HiddenFirstColumnIsSkippedOnWrap", 3, "ID", false, 1, "grid"},
                      GridEnterCase{"GridPackGridMovesOn", 1, "", true, 1, "edit2"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// ---- Escape and "&Sair" ----

// Shows `form` modally, runs `act` once it is active, and returns the
// session's result.
int execWhile(QDialog& form, const std::function<void()>& act) {
  QTimer::singleShot(0, &form, [&] {
    form.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    act();
    // A session the action did not end is ended here, as accepted.
    QTimer::singleShot(0, &form, [&] {
      if (form.isVisible()) form.accept();
    });
  });
  return form.exec();
}

using ModalFixture = test::ShownFormFixture<test::KeysForm, false>;

class EscapeCloses : public ModalFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(EscapeCloses, FromAnyField) {
  const int result = execWhile(*form, [&] {
    form->findChild<QWidget*>(GetParam())->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(focusedName(), GetParam());
    press(Qt::Key_Escape);
  });
  EXPECT_EQ(result, QDialog::Rejected);
  EXPECT_FALSE(form->isVisible());
}

INSTANTIATE_TEST_SUITE_P(SingleForm, EscapeCloses,
                         ::testing::Values("edit1", "numEdit", "memo", "grid"));

TEST_F(ModalFixture, SairButtonClosesWithCancel) {
  EXPECT_EQ(form->B_Sair->text(), "&Sair");
  EXPECT_EQ(form->B_Sair->toolTip(), "Fechar a tela");
  const int result = execWhile(*form, [&] { QTest::mouseClick(form->B_Sair, Qt::LeftButton); });
  EXPECT_EQ(result, QDialog::Rejected);
}

TEST_F(Fixture, ClickOnSairLeavesTheFocusInTheField) {
  QString focusWhenClicked;
  form->B_Sair->disconnect(form.get());
  QObject::connect(form->B_Sair, &QToolButton::clicked, form.get(),
                   [&] { focusWhenClicked = focusedName(); });
  form->memo->setFocus();
  QTest::mouseClick(form->B_Sair, Qt::LeftButton);
  EXPECT_EQ(focusWhenClicked, "memo");
}

// A window with its own B_Sair handler, which keeps the window open.
class OwnExitForm : public test::KeysForm {
 public:
  using KeysForm::KeysForm;
  void B_SairClick() override { ++exits; }
  int exits = 0;
};

using OwnExitFixture = test::ShownFormFixture<OwnExitForm, false>;

TEST_F(OwnExitFixture, EscapeRunsTheOverriddenHandler) {
  const int result = execWhile(*form, [&] {
    form->edit1->setFocus();
    press(Qt::Key_Escape);
    EXPECT_TRUE(form->isVisible());
  });
  EXPECT_EQ(form->exits, 1);
  EXPECT_EQ(result, QDialog::Accepted);  // ended by the helper, not by Escape
}

TEST_F(Fixture, EscapeRunsAHandlerConnectedInstead) {
  int ownClicks = 0;
  form->B_Sair->disconnect(form.get());
  QObject::connect(form->B_Sair, &QToolButton::clicked, form.get(), [&] { ++ownClicks; });
  form->B_Sair->setEnabled(false);  // a programmatic click runs it all the same
  form->memo->setFocus();
  press(Qt::Key_Escape);
  EXPECT_EQ(ownClicks, 1);
  EXPECT_TRUE(form->isVisible());
}

// ---- Key preview ----

// Swallows "x" and types "b" for "a", after the base rules.
class ReplacingForm : public test::KeysForm {
 public:
  using KeysForm::KeysForm;
  void FormKeyPress(QChar& Key) override {
    KeysForm::FormKeyPress(Key);
    seen += Key;
    if (Key == u'x') Key = QChar();
    if (Key == u'a') Key = u'b';
  }
  QString seen;
};

using ReplacingFixture = test::ShownFormFixture<ReplacingForm>;

TEST_F(ReplacingFixture, FormSeesEveryCharacterFirstAndMayChangeIt) {
  form->edit1->setFocus();
  QTest::keyClicks(form->edit1, "axc");
  EXPECT_EQ(form->edit1->text(), "bc");
  EXPECT_EQ(form->seen, "axc");
  QTest::keyClick(form->edit1, Qt::Key_Left);  // no character: not previewed
  EXPECT_EQ(form->seen, "axc");
}

// ---- Create and show ----

class LifecycleForm : public test::KeysForm {
 public:
  explicit LifecycleForm(Database& db, bool* posted = nullptr, bool failCreate = false)
      : KeysForm(db), m_posted(posted), m_failCreate(failCreate) {}
  void FormCreate() override {
    KeysForm::FormCreate();
    ++creates;
    sawPostedEvent = m_posted && *m_posted;
    if (m_failCreate) throw Error("create failed");
  }
  void FormShow() override {
    KeysForm::FormShow();
    ++shows;
  }
  int creates = 0;
  int shows = 0;
  bool sawPostedEvent = false;

 private:
  bool* m_posted;
  bool m_failCreate;
};

TEST(SingleFormLifecycle, CreateRunsOnceAfterPendingEventsAndShowOnEveryShow) {
  test::GridDatabase data;
  bool posted = false;
  QTimer::singleShot(0, [&] { posted = true; });
  auto form = createForm<LifecycleForm>(data.db(), &posted);
  EXPECT_EQ(form->creates, 1);
  EXPECT_TRUE(form->sawPostedEvent);
  EXPECT_EQ(form->shows, 0);
  form->show();
  form->hide();
  form->show();
  EXPECT_EQ(form->shows, 2);
}

TEST(SingleFormLifecycle, FailingCreateGoesToTheHandlerAndTheWindowStays) {
  test::GridDatabase data;
  std::vector<std::string> failures;
  ModuleApplication::instance().setExceptionHandler(
      [&](const std::exception& e) { failures.push_back(e.what()); });
  auto form = createForm<LifecycleForm>(data.db(), nullptr, true);
  ModuleApplication::instance().setExceptionHandler(nullptr);
  ASSERT_TRUE(form);
  EXPECT_EQ(failures, std::vector<std::string>{"create failed"});
}

}  // namespace
}  // namespace etq
