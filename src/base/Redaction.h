#pragma once

#include <string>

namespace etq {

// The one mask for secrets in text meant for people (messages, logs, the
// clipboard), whole, quoted or not:
// - every registered secret, wherever it occurs, whatever surrounds it;
// - the value of a secret key (password, passwd, pwd, senha, secret, token,
//   alone or ending a longer name such as role_password, any letter case,
//   the key quoted or not) after "=" or ":" and any blanks: a quoted value
//   to its closing quote; otherwise to the end of its line, or to the next
//   "key=" or "key:" of the same line (after a blank, ";", "," or "&"). A key
//   whose value starts on the next line masks that line's value;
// - the password of "IDENTIFIED BY <password>", to the end of the statement;
// - the password of a URI's "user:password@".
// Everything else is kept.
std::string redactSecrets(const std::string& text);

// A value that is secret wherever it occurs (a configured password, which a
// server may echo anywhere in a message): redactSecrets masks it, and its
// form as an SQL literal's body (quotes doubled), from now on. An empty
// value is no secret. Any thread.
void registerSecret(const std::string& value);
// Forgets the registered secrets (the module's release; tests).
void forgetSecrets();

}  // namespace etq
