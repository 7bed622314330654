#pragma once

#include <QFont>
#include <QString>

namespace etq {

// A font as report definitions name it: the name a Windows report used, a
// size in points, bold and italic.
struct ReportFont {
  QString name = QStringLiteral("Arial");
  double size = 10;
  bool bold = false;
  bool italic = false;
  bool underline = false;

  friend bool operator==(const ReportFont&, const ReportFont&) = default;
};

// The free font family that stands in for a Windows font name: Arial and
// Helvetica become Liberation Sans, Times New Roman Liberation Serif,
// Courier New Liberation Mono (the three metric-compatible), Tahoma,
// Verdana and MS Sans Serif DejaVu Sans. Names are matched ignoring case;
// any other name is kept for fontconfig to resolve.
QString freeFontFamily(const QString& name);

// The QFont a report draws with. Hinting is off, so a text measures the
// same on the screen, on paper and in a PDF, and lines break alike
// everywhere. Latin text is not shaped (no ligatures), so the text a PDF
// gives back is the text printed.
QFont toQFont(const ReportFont& font);

}  // namespace etq
