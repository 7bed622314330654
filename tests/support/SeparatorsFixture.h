#pragma once

#include <gtest/gtest.h>

#include "QtPrinters.h"
#include "text/FormatSettings.h"

namespace etq::test {

// Runs a test with "," as decimal and "." as thousands separator (the
// Brazilian settings the module is used with), restoring the module's
// settings afterwards.
class WithBrazilianSeparators : public virtual ::testing::Test {
 protected:
  void SetUp() override {
    m_saved = formatSettings();
    formatSettings().decimalSeparator = QLatin1Char(',');
    formatSettings().thousandSeparator = QLatin1Char('.');
  }
  void TearDown() override { formatSettings() = m_saved; }

 private:
  FormatSettings m_saved;
};

}  // namespace etq::test
