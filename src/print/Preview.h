#pragma once

#include "forms/GlobalForm5.h"

class QAction;
class QComboBox;
class QKeyEvent;
class QLabel;
class QMenu;
class QShowEvent;
class QToolButton;

namespace etq {

class ReportViewer;
class TNumEdit;
struct Report;

// "Visualização": a report on screen, page by page, with page navigation,
// a zoom list, direct entry of a page number, keyboard scrolling and
// printing. A caller makes a window per use, runs Execute with the report
// and releases the window when Execute returns.
//
// The report is generated into the viewer when the page box first takes
// the focus in a showing (it is first in the tab order, so that is at
// once); later focus does not generate it again. The page box always shows
// the viewer's page. Handlers run guarded: failures (a page number that is
// not a whole number, an error of the report engine) go to the
// application object's exception handler and the window stays as it was.
class TF_Preview : public TF_Global_Form5 {
  Q_OBJECT

 public:
  explicit TF_Preview(QWidget* parent = nullptr);
  ~TF_Preview() override;

  ReportViewer* ppViewer1;
  QToolButton* B_Sair;
  QToolButton* B_Imprime;
  QWidget* ToolButton1;
  QToolButton* SpeedButton3;
  QToolButton* SpeedButton4;
  TNumEdit* NumEdit1;
  QToolButton* SpeedButton5;
  QToolButton* SpeedButton6;
  QComboBox* AdrockComboBox1;
  QLabel* L_Status;
  QMenu* PopupMenu1;
  QAction* Imprime1;
  QAction* Irparapgina1;
  QAction* Zoom1;
  QAction* Sair1;

  // True once the report has been generated during the current showing.
  bool Executed = false;

  // Shows `report` modally, maximised; returns when the window closes.
  // The window keeps no reference to the report afterwards.
  void Execute(Report& report);

  void FormShow();
  void NumEdit1Enter();
  void NumEdit1Exit();
  // Keys of the page box that move over the report; true when handled.
  bool NumEdit1KeyDown(int key, Qt::KeyboardModifiers modifiers);
  void SpeedButton3Click();
  void SpeedButton4Click();
  void SpeedButton5Click();
  void SpeedButton6Click();
  void ppViewer1PageChange();
  void ppViewer1StatusChange();
  void AdrockComboBox1Change();
  void B_ImprimeClick();
  void B_SairClick();
  void Imprime1Click();
  void Irparapgina1Click();
  void Zoom1Click();
  void Sair1Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void buildToolBar();
  void buildViewer();
  void buildMenu();
  void connectHandlers();
  void goToBoxPage();
};

}  // namespace etq
