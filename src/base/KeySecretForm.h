#pragma once

#include <cstddef>

#include "base/SecretFormText.h"

namespace etq::secret_forms {

// "key = value", "key: value", "\"key\": \"value\"" for a secret key
// (password, passwd, pwd, senha, secret, token, passphrase, auth,
// authorization, apikey, api_key, api-key, private_key, private-key,
// credential, credentials), alone or ending a longer name (role_password,
// X-API-Key, sslpassphrase) but not going on into one (password_hash,
// author), any letter case, the key quoted or not and even broken over two
// lines ("pass\nword="): where the value starts, or npos; `end` receives
// where it ends. A quoted value runs to its closing quote; otherwise to
// the end of its line, or to the next "key=" or "key:" of the same line
// (after a blank, ";", "," or "&"). A key whose value starts on the next
// line masks that line's value. An authorization's scheme ("Bearer",
// "Basic") stays: only its credentials are the value.
size_t keyValueAt(FormText& text, size_t pos, size_t& end);

}  // namespace etq::secret_forms
