// The figures of the table printed after the benchmarks, in the order they
// were measured, and the clock they are taken with.
#pragma once
#include <ctime>
#include <string>
#include <utility>
#include <vector>

namespace pelko::bench {

// The work of the calling thread, in milliseconds: other programs on a busy
// machine do not count.
inline double work_ms() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

struct Figures {
  std::vector<std::pair<std::string, double>> rows;
  double& operator[](const std::string& k) {
    for (auto& r : rows)
      if (r.first == k) return r.second;
    rows.push_back({k, 0});
    return rows.back().second;
  }
  double get(const std::string& k) const {
    for (const auto& r : rows)
      if (r.first == k) return r.second;
    return 0;
  }
};
inline Figures& figures() {
  static Figures f;
  return f;
}

}  // namespace pelko::bench
