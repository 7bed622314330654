#include "ModalDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>

namespace etq::test {

void whenModalAppears(std::function<void(QWidget*)> act, int timeoutMs) {
  auto* timer = new QTimer;
  auto elapsed = std::make_shared<QElapsedTimer>();
  elapsed->start();
  QObject::connect(timer, &QTimer::timeout, [timer, act, elapsed, timeoutMs] {
    QWidget* modal = QApplication::activeModalWidget();
    // Keys go to the focused widget of the active window: wait until the
    // modal window is that window.
    if (modal && modal->isVisible() && QApplication::activeWindow() != modal)
      modal->activateWindow();
    if (modal && modal->isVisible() && QApplication::activeWindow() == modal) {
      timer->stop();
      timer->deleteLater();
      act(modal);
    } else if (elapsed->elapsed() > timeoutMs) {
      timer->stop();
      timer->deleteLater();
    }
  });
  timer->start(10);
}

void duringModals(const std::function<void()>& action,
                  const std::function<void(QWidget*)>& onModal) {
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible()) return;
    if (QApplication::activeWindow() != modal) {
      modal->activateWindow();
      return;
    }
    onModal(modal);
  });
  poll.start();
  action();
  QApplication::processEvents();
}

std::vector<QString> answerModals(const std::function<void()>& action,
                                  const std::vector<QString>& answers) {
  std::vector<QString> texts;
  duringModals(action, [&](QWidget* modal) {
    const size_t i = texts.size();
    texts.push_back(messageText(modal));
    press(modal, i < answers.size() ? answers[i] : QString("OK"));
  });
  return texts;
}

QString messageText(QWidget* w) {
  if (auto* box = qobject_cast<QMessageBox*>(w)) return box->text();
  return {};
}

namespace {

// Qt's standard buttons by their English texts, so that an answer holds
// whatever language the module's session put Qt's texts in.
QMessageBox::StandardButton standardButton(const QString& text) {
  if (text == "OK") return QMessageBox::Ok;
  if (text == "&Yes") return QMessageBox::Yes;
  if (text == "&No") return QMessageBox::No;
  if (text == "Cancel") return QMessageBox::Cancel;
  return QMessageBox::NoButton;
}

}  // namespace

void press(QWidget* w, const QString& button) {
  if (auto* box = qobject_cast<QMessageBox*>(w)) {
    if (QAbstractButton* b = box->button(standardButton(button))) {
      b->click();
      return;
    }
    for (QAbstractButton* b : box->buttons()) {
      if (b->text() == button) {
        b->click();
        return;
      }
    }
  }
  w->close();
}

bool waitUntil(const std::function<bool()>& done, int timeoutMs) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > timeoutMs) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

}  // namespace etq::test
