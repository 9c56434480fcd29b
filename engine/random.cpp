/*
 * Expands one 64-bit seed into four state words and steps them for each draw, which irandom()
 * folds into 0..n.
 */
#include "engine/random.h"

namespace pk {

static uint64_t splitmix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

void Random::reseed(uint64_t seed) {
  seed_ = seed;
  uint64_t x = seed;
  // splitmix() gives four different words, so the state is never all zeros, which next() could not
  // leave.
  for (auto& s : s_) s = splitmix(x);
}

static inline uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

uint64_t Random::next() {
  const uint64_t result = rotl(s_[1] * 5, 7) * 9;
  const uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 45);
  return result;
}

long Random::irandom(long n) {
  // Nothing is drawn here, so the sequence stays where it was.
  if (n <= 0) return 0;
  return long(next() % uint64_t(n + 1));
}

}  // namespace pk
