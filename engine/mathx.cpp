/*
 * Formats a number as text, dropping the fraction when it is practically whole.
 */
#include "engine/mathx.h"

#include <cstdio>

namespace pk {

std::string num_text(double v) {
  char buf[64];
  double r = std::round(v);
  if (std::fabs(v - r) < 1e-9) {
    // Keeps negative zero from printing as "-0".
    std::snprintf(buf, sizeof buf, "%.0f", r == 0 ? 0.0 : r);
  } else {
    std::snprintf(buf, sizeof buf, "%.2f", v);
  }
  return buf;
}

}  // namespace pk
