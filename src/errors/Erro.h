#pragma once

#include <QDialog>
#include <QString>
#include <deque>
#include <exception>
#include <string>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QToolButton;

namespace etq {

// The error dialog: a small borderless window that shows the server's
// translation of a failure, keeping the raw text as technical information
// the user can copy. Its Translate is the application object's exception
// handler once DBSync has installed it. One instance, F_Erro, from load to
// LibExit, reused for every error; user-interface thread only.
class TF_Erro : public QDialog {
  Q_OBJECT

 public:
  explicit TF_Erro(QWidget* parent = nullptr);
  ~TF_Erro() override;

  QLabel* Image1;             // the background, under everything
  QToolButton* SpeedButton1;  // "&OK"
  QLabel* Image2;             // the error icon
  QPlainTextEdit* Memo1;
  QMenu* PopupMenu1;
  QAction* Copiarinformaestcnicas1;
  QAction* Fechar1;

  // The technical message of the last error shown, secrets masked.
  QString sMensagemTecnica;

  // The exception handler. An accounting-consistency error runs the
  // inconsistency report session instead of the dialog (and leaves
  // sMensagemTecnica alone); a failure of that session is shown like any
  // other. Every other error is translated and shown modally; an error
  // that comes while the dialog is open is shown when it closes.
  void Translate(QObject* Sender, const std::exception& E);
  void SpeedButton1Click();
  void Copiarinformaestcnicas1Click();

 private:
  void buildPictures();
  void buildMemo();
  void buildButton();
  void buildMenu();
  void showError(const std::string& raw);
  void showCentred();

  bool m_inSession = false;
  std::deque<std::string> m_waiting;
};

// The module-wide reference, set from load to LibExit.
extern TF_Erro* F_Erro;

// Makes F_Erro's Translate the application object's exception handler.
void installErrorDialog();

}  // namespace etq
