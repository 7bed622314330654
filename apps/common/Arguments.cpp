#include "Arguments.h"

#include <charconv>
#include <cstdio>

namespace etq::cli {

Arguments::Arguments(int argc, char** argv, int first, std::set<std::string> flags) {
  for (int i = first; i < argc; ++i) {
    std::string word = argv[i];
    if (word == "-h") word = "--help";
    if (word == "-V") word = "--version";
    if (word == "--help") {
      m_help = true;
      continue;
    }
    if (word.rfind("--", 0) != 0 || word == "--") {
      m_positional.push_back(word);
      continue;
    }
    const size_t equals = word.find('=');
    const std::string name =
        word.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
    if (flags.count(name)) {
      if (equals != std::string::npos) throw UsageError("--" + name + " takes no value");
      m_flags.insert(name);
      continue;
    }
    if (equals != std::string::npos) {
      m_options.emplace(name, word.substr(equals + 1));
      continue;
    }
    if (i + 1 >= argc) throw UsageError(word + " needs a value");
    m_options.emplace(name, argv[++i]);
  }
}

std::optional<std::string> Arguments::option(const std::string& name) {
  m_used.insert(name);
  if (m_options.count(name) > 1) throw UsageError("--" + name + " given twice");
  auto it = m_options.find(name);
  if (it == m_options.end()) return std::nullopt;
  return it->second;
}

std::vector<std::string> Arguments::all(const std::string& name) {
  m_used.insert(name);
  std::vector<std::string> values;
  auto [from, to] = m_options.equal_range(name);
  for (auto it = from; it != to; ++it) values.push_back(it->second);
  return values;
}

std::string Arguments::required(const std::string& name) {
  auto v = option(name);
  if (!v) throw UsageError("--" + name + " is required");
  return *v;
}

namespace {

std::string range(const std::string& what, const std::string& min, const std::string& max,
                  const std::string& note) {
  return what + " from " + min + " to " + max + (note.empty() ? "" : " (" + note + ")");
}

std::string shortest(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

}  // namespace

std::optional<long long> Arguments::integer(const std::string& name, long long min, long long max,
                                            const std::string& note) {
  auto v = option(name);
  if (!v) return std::nullopt;
  const std::string accepted =
      range("a whole number", std::to_string(min), std::to_string(max), note);
  long long n = 0;
  const char* end = v->data() + v->size();
  const auto [stop, error] = std::from_chars(v->data(), end, n);
  if (stop != end || v->empty() || error == std::errc::invalid_argument)
    throw UsageError("--" + name + " needs " + accepted + ", not \"" + *v + "\"");
  if (error == std::errc::result_out_of_range || n < min || n > max)
    throw UsageError("--" + name + " " + *v + " is out of range: give " + accepted);
  return n;
}

std::optional<double> Arguments::decimal(const std::string& name, double min, double max) {
  auto v = option(name);
  if (!v) return std::nullopt;
  const std::string accepted = range("a number", shortest(min), shortest(max), {});
  double x = 0;
  const char* end = v->data() + v->size();
  const auto [stop, error] = std::from_chars(v->data(), end, x);
  if (stop != end || v->empty() || error == std::errc::invalid_argument)
    throw UsageError("--" + name + " needs " + accepted + ", not \"" + *v + "\"");
  if (error == std::errc::result_out_of_range || !(x >= min && x <= max))
    throw UsageError("--" + name + " " + *v + " is out of range: give " + accepted);
  return x;
}

bool Arguments::flag(const std::string& name) {
  m_used.insert(name);
  return m_flags.count(name) > 0;
}

const std::vector<std::string>& Arguments::positional(size_t count, const char* what) {
  m_positionalRead = true;
  if (m_positional.size() < count) throw UsageError(std::string("missing ") + what);
  if (m_positional.size() > count) throw UsageError("unexpected argument: " + m_positional[count]);
  return m_positional;
}

void Arguments::finish() const {
  for (const auto& [name, value] : m_options)
    if (!m_used.count(name)) throw UsageError("unknown option --" + name);
  if (!m_positionalRead && !m_positional.empty())
    throw UsageError("unexpected argument: " + m_positional.front());
}

}  // namespace etq::cli
