// One seeded generator for everything random in the game (xoshiro256**), so a
// run with the same seed and input is the same run on every machine.
#pragma once
#include <cstdint>
#include <initializer_list>

namespace pk {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { reseed(seed); }
  void reseed(uint64_t seed);
  uint64_t next();
  double unit() { return double(next() >> 11) * 0x1.0p-53; }  // [0, 1)
  double random(double n) { return unit() * n; }               // [0, n)
  double range(double a, double b) { return a + unit() * (b - a); }
  long irandom(long n);  // 0..n inclusive
  long irange(long a, long b) { return a + irandom(b - a); }
  template <class T>
  T choose(std::initializer_list<T> xs) {
    long k = irandom(long(xs.size()) - 1);
    return *(xs.begin() + k);
  }
  uint64_t seed() const { return seed_; }

 private:
  uint64_t s_[4];
  uint64_t seed_ = 1;
};

}  // namespace pk
