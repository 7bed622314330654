#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <utility>

namespace etq::oracle {

// Parsed format models, kept per thread: the export formats the same few
// models for every row. `parse` runs once per format text (of the last 64).
template <typename Model, typename Parse>
const Model& cachedModel(std::string_view format, Parse parse) {
  thread_local std::deque<std::pair<std::string, Model>> cache;
  for (const auto& [text, model] : cache)
    if (text == format) return model;
  if (cache.size() >= 64) cache.pop_front();
  cache.emplace_back(std::string(format), parse(format));
  return cache.back().second;
}

}  // namespace etq::oracle
