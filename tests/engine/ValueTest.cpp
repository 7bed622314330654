#include <gtest/gtest.h>

#include "base/Errors.h"
#include "engine/Value.h"

namespace etq {
namespace {

TEST(Value, ConvertsLikeTheOriginalVariants) {
  EXPECT_EQ(Value().asText(), "");
  EXPECT_EQ(Value().asFloat(), 0.0);
  EXPECT_EQ(Value::number(53.5).asText(), "53.5");
  EXPECT_EQ(Value::number(7.0).asText(), "7");
  EXPECT_EQ(Value::integer(123456).asFloat(), 123456.0);
  EXPECT_EQ(Value::text(" 12.5 ").asFloat(), 12.5);
  EXPECT_EQ(Value::number(2.5).asInteger(), 3);
  EXPECT_THROW(Value::text("12a").asFloat(), ConversionError);
  EXPECT_THROW(Value::text("").asFloat(), ConversionError);
}

}  // namespace
}  // namespace etq
