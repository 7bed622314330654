#pragma once

#include <QString>
#include <functional>
#include <vector>

class QWidget;

namespace etq::test {

// Acts on the next modal window (a message box, a dialog run with exec())
// from inside its own event loop: polls until one is shown and is the
// active window (so keys reach its focused widget), then calls `act`. Runs `act` at most once;
// gives up after `timeoutMs`.
void whenModalAppears(std::function<void(QWidget*)> act, int timeoutMs = 5000);

// Runs `action`, handing every modal window it shows, once it is the active
// window, to `onModal`, which must close it.
void duringModals(const std::function<void()>& action,
                  const std::function<void(QWidget*)>& onModal);

// Runs `action`, answering every modal window it shows (each message box
// is answered with the next of `answers`, "OK" when they run out; another
// window is closed). Returns the message boxes' texts in order.
std::vector<QString> answerModals(const std::function<void()>& action,
                                  const std::vector<QString>& answers = {});

// The text of a message box (empty for other widgets).
QString messageText(QWidget* w);
// Clicks the button of a message box whose text is `button` ("OK", "&Yes",
// "&No" and "Cancel" name Qt's standard buttons in any language); closes
// any other widget.
void press(QWidget* w, const QString& button = "OK");

// Runs the application's events until `done` is true or `timeoutMs` passes.
bool waitUntil(const std::function<bool()>& done, int timeoutMs = 5000);

}  // namespace etq::test
