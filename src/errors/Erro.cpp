#include "errors/Erro.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QScreen>
#include <QToolButton>
#include <cstdio>
#include <utility>

#include "app/ModuleApplication.h"
#include "base/Errors.h"
#include "base/TerminalText.h"
#include "errors/ErrorPictures.h"
#include "errors/ErrorTranslation.h"
#include "errors/InconsistencySession.h"

namespace etq {

TF_Erro* F_Erro = nullptr;

namespace {

constexpr QSize kSize(479, 208);
const QColor kNavy(0, 0, 0x80);

}  // namespace

TF_Erro::TF_Erro(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      Image1(new QLabel(this)),
      SpeedButton1(new QToolButton(this)),
      Image2(new QLabel(this)),
      Memo1(new QPlainTextEdit(this)),
      PopupMenu1(new QMenu(this)),
      Copiarinformaestcnicas1(new QAction(QStringLiteral("Copiar informações técnicas"), this)),
      Fechar1(new QAction(QStringLiteral("Fechar"), this)) {
  setObjectName(QStringLiteral("F_Erro"));
  setWindowTitle(QStringLiteral("Mensagem"));
  setFixedSize(kSize);
  setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  setAutoFillBackground(true);
  buildPictures();
  buildMemo();
  buildButton();
  buildMenu();
}

TF_Erro::~TF_Erro() = default;

void TF_Erro::buildPictures() {
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(QRect(QPoint(0, 0), kSize));
  Image1->setPixmap(QPixmap::fromImage(errorBackground(kSize)));
  Image1->lower();
  Image2->setObjectName(QStringLiteral("Image2"));
  Image2->setGeometry(164, 14, 53, 57);
  Image2->setPixmap(QPixmap::fromImage(errorIcon(QSize(53, 57))));
}

void TF_Erro::buildMemo() {
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setGeometry(159, 71, 305, 90);
  Memo1->setReadOnly(true);
  // Selecting by keyboard would give the read-only text a blinking caret,
  // which tells the user it can be typed into.
  Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse);
  Memo1->setFrameShape(QFrame::NoFrame);
  Memo1->setTabChangesFocus(true);
  QPalette navy = Memo1->palette();
  navy.setColor(QPalette::Text, kNavy);
  Memo1->setPalette(navy);
}

// A framed button, so that it reads as one on the white ground; like the
// original speed button it never takes the focus, so the message stays the
// one control of the tab order.
void TF_Erro::buildButton() {
  SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
  SpeedButton1->setText(QStringLiteral("&OK"));
  SpeedButton1->setGeometry(270, 169, 100, 25);
  SpeedButton1->setFocusPolicy(Qt::NoFocus);
  SpeedButton1->setStyleSheet(QStringLiteral(
      "QToolButton { color: #000080; border: 1px solid #7a8bbd; border-radius: 3px;"
      " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #dde4f3); }"
      "QToolButton:hover { border-color: #000080;"
      " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #c9d5ef); }"
      "QToolButton:pressed { background: #c0cce8; }"));
  SpeedButton1->setCursor(Qt::PointingHandCursor);
  QFont bold = SpeedButton1->font();
  bold.setBold(true);
  SpeedButton1->setFont(bold);
  QPalette navy = SpeedButton1->palette();
  navy.setColor(QPalette::ButtonText, kNavy);
  SpeedButton1->setPalette(navy);
  connectGuarded(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
}

void TF_Erro::buildMenu() {
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  Copiarinformaestcnicas1->setObjectName(QStringLiteral("Copiarinformaestcnicas1"));
  Fechar1->setObjectName(QStringLiteral("Fechar1"));
  // Both Enter keys close; the menu names the first, as keyboards label it.
  Fechar1->setShortcuts({QKeySequence(Qt::Key_Enter), QKeySequence(Qt::Key_Return)});
  Fechar1->setShortcutContext(Qt::WindowShortcut);
  PopupMenu1->addAction(Copiarinformaestcnicas1);
  PopupMenu1->addAction(Fechar1);
  addAction(Fechar1);  // Enter works while the menu is closed
  // The menu belongs to the whole dialog: the pictures and the button pass
  // a right click on to it, and the message (which reports where in its
  // viewport it was clicked) has it as its own.
  const std::pair<QWidget*, QWidget*> owners[] = {{this, this}, {Memo1, Memo1->viewport()}};
  for (const auto& [owner, origin] : owners) {
    owner->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(owner, &QWidget::customContextMenuRequested, PopupMenu1,
            [this, origin](const QPoint& at) { PopupMenu1->popup(origin->mapToGlobal(at)); });
  }
  connectGuarded(Copiarinformaestcnicas1, &QAction::triggered, this,
                 [this] { Copiarinformaestcnicas1Click(); });
  connectGuarded(Fechar1, &QAction::triggered, this, [this] { SpeedButton1Click(); });
}

void TF_Erro::Translate(QObject*, const std::exception& E) {
  const std::string message = E.what();
  // A failure inside the session's own window is no reason for another
  // session: it is shown like any other.
  if (isAccountingError(message) && !m_inSession) {
    try {
      const QScopedValueRollback<bool> inSession(m_inSession, true);
      runInconsistencySession();
      return;
    } catch (const SilentAbort&) {
      return;
    } catch (const std::exception& failure) {
      showError(failure.what());
      return;
    }
  }
  showError(message);
}

void TF_Erro::showError(const std::string& raw) {
  if (isVisible()) {
    m_waiting.push_back(raw);
    return;
  }
  const ErrorDescription description = describeError(raw);
  sMensagemTecnica = QString::fromStdString(description.technical);
  Memo1->setPlainText(QString::fromStdString(description.shown));
  Memo1->moveCursor(QTextCursor::Start);
  showCentred();
  if (m_waiting.empty()) return;
  const std::string next = m_waiting.front();
  m_waiting.pop_front();
  showError(next);
}

void TF_Erro::showCentred() {
  const QWidget* over = QApplication::activeWindow();
  const QScreen* screen = over ? over->screen() : QGuiApplication::primaryScreen();
  if (screen) move(screen->availableGeometry().center() - rect().center());
  Memo1->setFocus();
  exec();
}

void TF_Erro::SpeedButton1Click() { done(QDialog::Accepted); }

void TF_Erro::Copiarinformaestcnicas1Click() {
  QGuiApplication::clipboard()->setText(
      technicalInformation(Memo1->toPlainText(), sMensagemTecnica));
}

void installErrorDialog() {
  ModuleApplication::instance().setExceptionHandler([](const std::exception& e) {
    if (F_Erro) {
      F_Erro->Translate(nullptr, e);
      return;
    }
    // Released already (after LibExit): nobody is left to show it.
    std::fprintf(stderr, "etiquetas: %s\n", terminalText(redactSecrets(e.what())).c_str());
    std::fflush(stderr);
  });
}

}  // namespace etq
