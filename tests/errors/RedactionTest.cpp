#include <gtest/gtest.h>

#include <chrono>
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
// holds the first), in any letter case.
TEST_F(RegisteredSecrets, AreMaskedWhereverTheyOccur) {
  registerSecret("S3cr3t");
  registerSecret("it's");
  registerSecret("S3cr3t-long");
  registerSecret("");  // no secret: nothing is masked for it
  const MaskCase cases[] = {
      {"login failed: S3cr3t", "login failed: ***"},
      {"S3cr3tS3cr3t and S3cr3t", "****** and ***"},
      {"the longer one S3cr3t-long goes whole", "the longer one *** goes whole"},
      {"case does not matter: s3cr3t", "case does not matter: ***"},
      {"quoted as SQL: 'it''s'", "quoted as SQL: '***'"},
      {"as it is: it's", "as it is: ***"},
      // Registered values and the patterns together.
      {"host=db password=S3cr3t user=x", "host=db password=*** user=x"},
      {"SET ROLE VELOR_USER IDENTIFIED BY S3cr3t;", "SET ROLE VELOR_USER IDENTIFIED BY ***;"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(redactSecrets(c.text), c.shown) << c.text;
}

// However a message writes it: another letter case, broken over lines,
// percent-encoded, hex, base64. "S3cr3t-Pw" is long enough to be found
// inside longer runs; "Qz" only as a word of its own, for two hex digits
// or three base64 letters turn up by chance.
TEST_F(RegisteredSecrets, AreMaskedInEverySpelling) {
  registerSecret("S3cr3t-Pw");
  registerSecret("pw 1");
  registerSecret("Qz");
  const MaskCase cases[] = {
      {"erro: s3CR3T-pW.", "erro: ***."},
      {"erro: S3cr3\nt-Pw fim", "erro: *** fim"},
      {"erro: S3c\r\nr3t-Pw", "erro: ***"},
      {"url /x?u=%53%33%63%72%33%74%2D%50%77&y=1", "url /x?u=***&y=1"},
      {"url /x?u=S3cr3t%2dpw", "url /x?u=***"},
      {"form q=pw+1&x=2 and q=pw%201&x=3", "form q=***&x=2 and q=***&x=3"},
      {"hex 5333637233742d5077 and 5333637233742D5077", "hex *** and ***"},
      {"dump 00ff5333637233742d5077ee", "dump 00ff***ee"},
      {"hex 7077\n2031 broken", "hex *** broken"},
      {"b64 UzNjcjN0LVB3 and cHcgMQ== and cHcgMQ", "b64 *** and *** and ***"},
      {"Basic dmVsb3I6UzNjcjN0LVB3 (velor:S3cr3t-Pw)", "Basic *** (velor:***)"},
      {"wrapped dmVsb3I6UzNj\ncjN0LVB3 end", "wrapped *** end"},
      {"short: qz 517a UXo= x", "short: *** *** *** x"},
      // Glued to other hex digits or base64 letters, the short one's
      // encodings are no secret.
      {"0x1517a9 UXoption", "0x1517a9 UXoption"},
  };
  for (const auto& c : cases) EXPECT_EQ(redactSecrets(c.text), c.shown) << c.text;
}

// No reading of the text keeps its line breaks: a secret that is nothing
// else is looked for as it is.
TEST_F(RegisteredSecrets, OfLineBreaksAloneAreMaskedAsTheyAre) {
  registerSecret("\r\n");
  EXPECT_EQ(redactSecrets("linha\r\noutra\nfim"), "linha***outra\nfim");
}

// A registered secret that happens to be part of a key ("pw" of "pwd")
// leaves the key's value found: both are looked for in the text as it is.
TEST_F(RegisteredSecrets, InsideAKeyLeaveItsValueMasked) {
  registerSecret("pw");
  EXPECT_EQ(redactSecrets("ODBC: pwd=hunter2;uid=u"), "ODBC: ***d=***;uid=u");
}

// What a connection string holds is registered before it is used, without
// its quotes and percent-decoded too: libpq quotes a value it refuses
// alone, where no form says it is a password.
TEST_F(RegisteredSecrets, AConnectionStringsSecretsAreRegisteredForLaterMessages) {
  registerSecretsIn("postgresql://velor:s3cr3t%00@db/erp");
  registerSecretsIn("host=db password='it''s a pw' user=x");
  EXPECT_EQ(redactSecrets("forbidden value %00 in percent-encoded value: \"s3cr3t%00\""),
            "forbidden value %00 in percent-encoded value: \"***\"");
  EXPECT_EQ(redactSecrets("falha: it's a pw"), "falha: ***");
  EXPECT_EQ(redactSecrets("velor db erp host user"), "velor db erp host user");
}

TEST_F(RegisteredSecrets, EveryErrorMadeAfterwardsIsMasked) {
  registerSecret("pw-42");
  EXPECT_STREQ(DatabaseError("connection refused (pw-42)").what(), "connection refused (***)");
  forgetSecrets();
  EXPECT_EQ(redactSecrets("pw-42"), "pw-42");
}

}  // namespace
}  // namespace etq

namespace etq {
namespace {

// Each form of a secret that no one registered, beside texts of the same
// look that hold none and stay as they are.
TEST(SecretForms, AreMaskedExactly) {
  const MaskCase cases[] = {
      // An authorization's credentials; the scheme stays.
      {"Authorization: Bearer eyJhbGciOi.x-y_z", "Authorization: Bearer ***"},
      {"authorization=Basic dXNlcjpwdw==", "authorization=Basic ***"},
      {"Proxy-Authorization: Negotiate YII=\nHost: h",
       "Proxy-Authorization: Negotiate ***\nHost: h"},
      {"{\"Authorization\": \"Bearer abc\"}", "{\"Authorization\": ***}"},
      {"Basic authentication failed for user velor", "Basic authentication failed for user velor"},
      {"send a Bearer token; Authorization failed", "send a Bearer token; Authorization failed"},
      // Keys of API keys and other credentials.
      {"GET /v1?api_key=abc123&x=1", "GET /v1?api_key=***&x=1"},
      {"apikey: abc123", "apikey: ***"},
      {"X-API-Key: abc123", "X-API-Key: ***"},
      {"private_key=-----BEGIN KEY-----", "private_key=***"},
      {"credentials=velor:pw, host=h", "credentials=***, host=h"},
      {"oauth=abc auth: def", "oauth=*** auth: ***"},
      {"sslpassphrase='a b' host=h", "sslpassphrase=*** host=h"},
      {"author=Ana authority: x auth_method=scram", "author=Ana authority: x auth_method=scram"},
      {"private_key_file=/etc/k.pem apikeys=2", "private_key_file=/etc/k.pem apikeys=2"},
      // PostgreSQL's role statements.
      {"ALTER ROLE velor PASSWORD 'hunter2' VALID UNTIL 'infinity'",
       "ALTER ROLE velor PASSWORD *** VALID UNTIL 'infinity'"},
      {"CREATE USER u WITH ENCRYPTED PASSWORD 'it''s';",
       "CREATE USER u WITH ENCRYPTED PASSWORD ***;"},
      {"alter user u password E'a\\'b' login", "alter user u password *** login"},
      {"ALTER ROLE u PASSWORD $p$x'y$p$;", "ALTER ROLE u PASSWORD ***;"},
      {"ALTER ROLE u PASSWORD /* c */'x'", "ALTER ROLE u PASSWORD /* c */***"},
      {"ALTER ROLE u PASSWORD 'never closed", "ALTER ROLE u PASSWORD ***"},
      {"ALTER ROLE u PASSWORD NULL; ALTER ROLE u PASSWORD $1",
       "ALTER ROLE u PASSWORD NULL; ALTER ROLE u PASSWORD $1"},
      {"FATAL: password authentication failed for user \"velor\"",
       "FATAL: password authentication failed for user \"velor\""},
      {"the password policy 'strict' applies", "the password policy 'strict' applies"},
      {"{'password': 'it''s'}", "{'password': ***}"},
      // A key broken over two lines, as a wrapped message breaks it.
      {"pass\nword=hunter2 user=x", "pass\nword=*** user=x"},
      {"role_pass\r\nword: hunter2", "role_pass\r\nword: ***"},
      {"pass\nwords=3 pass\nword_hash=x", "pass\nwords=3 pass\nword_hash=x"},
      // A URI's password holds what libpq lets it hold: all but "/" and a
      // line break, up to the host's "@".
      {"postgresql://user:s3#cr3t@[::1/db", "postgresql://user:***@[::1/db"},
      {"in URI: \"postgresql://user:s3?cr3t@h/db\"", "in URI: \"postgresql://user:***@h/db\""},
      {"postgresql://user:s3 cr3t@h:5432/db", "postgresql://user:***@h:5432/db"},
      {"postgresql://u:p@ss@h?x=@y", "postgresql://u:***@h?x=@y"},
      {"postgresql://u:a@h1 or postgresql://v:b@h2",
       "postgresql://u:***@h1 or postgresql://v:***@h2"},
      {"see https://example.org/doc or admin@example.org",
       "see https://example.org/doc or admin@example.org"},
      {"see http://host x:y@z", "see http://host x:y@z"},
  };
  for (const auto& c : cases) EXPECT_EQ(redactSecrets(c.text), c.shown) << c.text;
}

// Every shown error passes the mask, a statement of megabytes too: no
// shape of text may make it walk the text again for each place a form
// could start (an unclosed comment after IDENTIFIED did).
TEST(SecretForms, TwoMegabytesOfAnyShapeAreMaskedInLinearTime) {
  registerSecret("S3cr3t-Pw");
  const char* shapes[] = {
      "IDENTIFIED /*",         "IDENTIFIED --", "PASSWORD $x",  "://a b c d ",
      "password=x ",           "pass\nword ",   "UzNjcjN0LVB3", "%53%33%63%72%33%74%2D%50%77 ",
      "Authorization: Basic ",
  };
  for (const char* shape : shapes) {
    std::string text;
    while (text.size() < (2u << 20)) text += shape;
    const auto start = std::chrono::steady_clock::now();
    redactSecrets(text);
    const auto took = std::chrono::steady_clock::now() - start;
    // Linear takes a tenth of a second here; the quadratic scan took 17
    // seconds for one megabyte, a minute for two.
    EXPECT_LT(took, std::chrono::seconds(10)) << shape;
  }
  forgetSecrets();
}

}  // namespace
}  // namespace etq
