// Escape closes what is open on top first: a drop-down list, a menu or a
// completer's list. Only an Escape that nothing else takes closes the
// window.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <memory>

#include "ModalDriver.h"
#include "forms/SingleForm5.h"

namespace etq {
namespace {

class FormWithLists : public TF_Single_Form5 {
 public:
  FormWithLists() {
    combo->setObjectName("combo");
    combo->addItems({"( 01) Um", "( 02) Dois", "( 03) Três"});
    edit->setObjectName("edit");
    edit->setCompleter(new QCompleter(QStringList{"Romaneio", "Rota", "Roda"}, edit));
    dockLayout()->addWidget(combo);
    dockLayout()->addWidget(edit);
  }
  QComboBox* combo = new QComboBox(this);
  QLineEdit* edit = new QLineEdit(this);
};

// Escape as the keyboard gives it: to the focused widget of what is on top.
void pressEscape(QWidget* window) {
  QWidget* top = QApplication::activePopupWidget();
  if (!top) top = window;
  QWidget* target = top->focusWidget() ? top->focusWidget() : top;
  QTest::keyClick(target, Qt::Key_Escape);
}

TEST(Escape, ClosesWhatIsOpenOnTopBeforeTheWindow) {
  const struct {
    const char* what;
    std::function<QWidget*(FormWithLists&)> open;  // returns what opened
  } cases[] = {
      {"the drop-down list",
       [](FormWithLists& f) {
         f.combo->setFocus();
         f.combo->showPopup();
         return f.combo->view()->window();
       }},
      {"the context menu",
       [](FormWithLists& f) {
         f.PopupMenu3->popup(f.mapToGlobal(QPoint(20, 60)));
         return static_cast<QWidget*>(f.PopupMenu3);
       }},
      {"the completer's list",
       [](FormWithLists& f) {
         f.edit->setFocus();
         QTest::keyClicks(f.edit, "Ro");
         return f.edit->completer()->popup();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto form = createForm<FormWithLists>();
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QWidget* opened = c.open(*form);
    ASSERT_TRUE(test::waitUntil([&] { return opened->isVisible(); }));

    pressEscape(form.get());
    EXPECT_TRUE(test::waitUntil([&] { return !opened->isVisible(); }));
    QApplication::processEvents();
    EXPECT_TRUE(form->isVisible()) << "the window closed with the list";

    pressEscape(form.get());
    EXPECT_TRUE(test::waitUntil([&] { return !form->isVisible(); }))
        << "then Escape closes the window";
  }
}

}  // namespace
}  // namespace etq
