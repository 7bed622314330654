#pragma once

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

namespace etq::oracle {

// Parsed format models: the export formats the same few models for every
// row. `parse` runs once per format text (of the last 64). One cache for
// all threads, not one per thread: a thread_local with a destructor pins
// the module in memory until the thread ends, and the host's thread never
// ends before the process, so dlclose would leave the module loaded.
template <typename Model, typename Parse>
std::shared_ptr<const Model> cachedModel(std::string_view format, Parse parse) {
  static std::mutex mutex;
  static std::deque<std::pair<std::string, std::shared_ptr<const Model>>> cache;
  const std::lock_guard<std::mutex> lock(mutex);
  for (const auto& [text, model] : cache)
    if (text == format) return model;
  if (cache.size() >= 64) cache.pop_front();
  cache.emplace_back(std::string(format), std::make_shared<const Model>(parse(format)));
  return cache.back().second;
}

}  // namespace etq::oracle
