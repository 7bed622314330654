#include <gtest/gtest.h>

#include <string>

#include "base/Errors.h"

namespace etq {
namespace {

class RegisteredSecrets : public testing::Test {
 protected:
  void TearDown() override { forgetSecrets(); }
};

struct MaskCase {
  const char* text;
  const char* shown;
};

// The registered secrets are "S3cr3t", "it's" and "S3cr3t-long" (which
// holds the first).
TEST_F(RegisteredSecrets, AreMaskedWhereverTheyOccur) {
  registerSecret("S3cr3t");
  registerSecret("it's");
  registerSecret("S3cr3t-long");
  registerSecret("");  // no secret: nothing is masked for it
  const MaskCase cases[] = {
      {"login failed: S3cr3t", "login failed: ***"},
      {"S3cr3tS3cr3t and S3cr3t", "****** and ***"},
      {"the longer one S3cr3t-long goes whole", "the longer one *** goes whole"},
      {"quoted as SQL: 'it''s'", "quoted as SQL: '***'"},
      {"as it is: it's", "as it is: ***"},
      // Registered values and the patterns together.
      {"host=db password=S3cr3t user=x", "host=db password=*** user=x"},
      {"SET ROLE VELOR_USER IDENTIFIED BY S3cr3t;", "SET ROLE VELOR_USER IDENTIFIED BY ***;"},
      {"case matters: s3cr3t", "case matters: s3cr3t"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(redactSecrets(c.text), c.shown) << c.text;
}

TEST_F(RegisteredSecrets, EveryErrorMadeAfterwardsIsMasked) {
  registerSecret("pw-42");
  EXPECT_STREQ(DatabaseError("connection refused (pw-42)").what(), "connection refused (***)");
  forgetSecrets();
  EXPECT_EQ(redactSecrets("pw-42"), "pw-42");
}

}  // namespace
}  // namespace etq
