// What the service contracts cost the module at load.
//
//   contracts_bench [--runs R] [--rounds N]
//
//  - registration: the contract modules built from their compiled tables
//    and registered into fresh registries, N times in this process (warm,
//    default 200) and once in each of R child processes (cold, as at load,
//    default 15); the share of building the descriptors against the whole;
//  - the module's load (dlopen, its start-up included) and unload (LibExit,
//    dlclose) in R child processes each, for libetiquetas.so and for the
//    same module built without its contract modules, alternating the two
//    so drift hits both alike.
// Reports ratios of medians: load and unload with / without the contract
// modules, registration / load; and the cold registration's CPU time, whose
// goal is absolute. Each time is taken on the wall clock and as the CPU
// time of the loading thread: on a busy machine the wall clock mostly
// measures the other processes. Runs offscreen; the child processes create
// the QApplication first, as a host does.
#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "etiquetas/etiquetas.h"
#include "services/ContractSet.h"
#include "services/RegistrationRecord.h"

namespace {

using etq::bench::median;

// Wall-clock and thread CPU time since construction, in milliseconds.
class Stopwatch {
 public:
  Stopwatch() : m_wall(std::chrono::steady_clock::now()), m_cpu(cpuNow()) {}
  double wall() const {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_wall)
        .count();
  }
  double cpu() const { return cpuNow() - m_cpu; }

 private:
  static double cpuNow() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
  }
  std::chrono::steady_clock::time_point m_wall;
  double m_cpu;
};

// Wall and CPU milliseconds.
struct Time {
  double wall = 0;
  double cpu = 0;
  static Time since(const Stopwatch& s) { return {s.wall(), s.cpu()}; }
};

struct Registration {
  Time build;      // data read, types reached and named, descriptors made
  Time register_;  // the registration calls
  Time total() const { return {build.wall + register_.wall, build.cpu + register_.cpu}; }
};

Registration registerOnce() {
  const Stopwatch start;
  const etq::services::ContractSet contracts;
  Registration r;
  r.build = Time::since(start);
  const Stopwatch calls;
  etq::soap::TInvokableClassRegistry invokable;
  etq::soap::TRemotableTypeRegistry types;
  contracts.registerAll(invokable, types);
  r.register_ = Time::since(calls);
  return r;
}

size_t countCalls() {
  const etq::services::ContractSet contracts;
  etq::soap::TInvokableClassRegistry invokable;
  etq::soap::TRemotableTypeRegistry types;
  etq::services::RegistriesRegistrar registries(invokable, types);
  etq::services::RecordingRegistrar recorder(registries);
  contracts.registerAll(recorder);
  return recorder.calls().size();
}

void print(const std::vector<Time>& times) {
  for (const Time& t : times) std::printf("%.4f %.4f ", t.wall, t.cpu);
  std::printf("\n");
}

// Child: prints the registration's total and building times, cold.
int childRegistration() {
  const Registration r = registerOnce();
  print({r.total(), r.build});
  return 0;
}

// Child: prints the load and unload times of one module.
int childModule(int argc, char** argv, const char* path) {
  QApplication app(argc, argv);
  const Stopwatch loadStart;
  void* module = dlopen(path, RTLD_NOW | RTLD_LOCAL);
  const Time load = Time::since(loadStart);
  if (!module) {
    std::fprintf(stderr, "cannot load %s: %s\n", path, dlerror());
    return 3;
  }
  auto libExit = reinterpret_cast<LibExitFn>(dlsym(module, "LibExit"));
  if (!libExit) return 4;
  const Stopwatch unloadStart;
  libExit();
  dlclose(module);
  print({load, Time::since(unloadStart)});
  return 0;
}

// Runs this program with `arguments` and reads two times back.
std::pair<Time, Time> child(const std::string& self, const std::string& arguments) {
  const std::string command = "'" + self + "' " + arguments + " 2>/dev/null";
  FILE* p = popen(command.c_str(), "r");
  Time a, b;
  if (!p || std::fscanf(p, "%lf %lf %lf %lf", &a.wall, &a.cpu, &b.wall, &b.cpu) != 4) {
    std::fprintf(stderr, "child failed: %s\n", command.c_str());
    std::exit(1);
  }
  if (pclose(p) != 0) std::exit(1);
  return {a, b};
}

struct Series {
  std::vector<double> wall, cpu;
  void add(const Time& t) {
    wall.push_back(t.wall);
    cpu.push_back(t.cpu);
  }
  Time median() const { return {::median(wall), ::median(cpu)}; }
};

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  if (argc == 2 && !std::strcmp(argv[1], "--child-registration")) return childRegistration();
  if (argc == 3 && !std::strcmp(argv[1], "--child-module")) return childModule(argc, argv, argv[2]);
  int runs = 15, rounds = 200;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--runs")) runs = std::max(1, std::atoi(argv[i + 1]));
    if (!std::strcmp(argv[i], "--rounds")) rounds = std::max(1, std::atoi(argv[i + 1]));
  }
  const std::string self = argv[0];

  Series warm, cold, coldBuild, loadWith, unloadWith, loadWithout, unloadWithout;
  for (int i = 0; i < rounds; ++i) {
    const Registration r = registerOnce();
    warm.add(r.total());
  }
  for (int i = 0; i < runs; ++i) {
    const auto [total, build] = child(self, "--child-registration");
    cold.add(total);
    coldBuild.add(build);
    const auto with = child(self, "--child-module '" MODULE_WITH "'");
    const auto without = child(self, "--child-module '" MODULE_WITHOUT "'");
    loadWith.add(with.first);
    unloadWith.add(with.second);
    loadWithout.add(without.first);
    unloadWithout.add(without.second);
  }

  auto ratio = [](const char* what, const Time& a, const Time& b) {
    std::printf("  %-40s %7.3f wall %7.3f CPU\n", what, a.wall / b.wall, a.cpu / b.cpu);
  };
  std::printf("contract modules: %zu registration calls\n", countCalls());
  std::printf("ratios (medians of %d processes each, %d rounds warm)\n", runs, rounds);
  ratio("module load, with / without", loadWith.median(), loadWithout.median());
  ratio("module unload, with / without", unloadWith.median(), unloadWithout.median());
  ratio("cold registration / module load", cold.median(), loadWith.median());
  ratio("  building / registration, cold", coldBuild.median(), cold.median());
  ratio("warm registration / cold", warm.median(), cold.median());
  // The one absolute figure: its goal is stated in milliseconds.
  std::printf("cold registration: %.3f ms CPU (goal: under 5 ms)\n", cold.median().cpu);
  return 0;
}
