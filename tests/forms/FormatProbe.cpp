// A process of its own, as a host is: prints how the module shows a manifest
// number (1234) and a weight (1235.567) under the regional settings of its
// environment, after the module's start-up.
#include <QApplication>
#include <cstdio>

#include "app/WidgetLayer.h"
#include "forms/NumEdit.h"
#include "text/FormatFloat.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  etq::WidgetLayer::startUp();
  etq::TNumEdit number;
  number.setDecimals(0);
  number.setShowSeparator(true);
  number.setValue(1234);
  const QString weight = etq::formatFloat("###,###,###,##0.000", 1235.567L);
  std::printf("%s %s\n", number.formattedText().toUtf8().constData(), weight.toUtf8().constData());
  return 0;
}
