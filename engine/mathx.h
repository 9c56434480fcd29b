// Numbers: reals compare with a tolerance of 0.00001, angles are degrees
// counterclockwise with y growing downward.
#pragma once
#include <cmath>
#include <string>

namespace pk {

inline double g_epsilon = 0.00001;
inline bool feq(double a, double b) { return std::fabs(a - b) < g_epsilon; }
inline bool flt(double a, double b) { return a < b && !feq(a, b); }
inline bool fgt(double a, double b) { return a > b && !feq(a, b); }
inline bool fle(double a, double b) { return a < b || feq(a, b); }
inline bool fge(double a, double b) { return a > b || feq(a, b); }
inline double sign(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }
inline double clamp(double v, double lo, double hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline double approach(double v, double target, double step) {
  return v < target ? std::fmin(v + step, target) : std::fmax(v - step, target);
}
constexpr double kPi = 3.14159265358979323846;
inline double dcos(double deg) { return std::cos(deg * kPi / 180.0); }
inline double dsin(double deg) { return std::sin(deg * kPi / 180.0); }
inline double lengthdir_x(double len, double dir) { return len * dcos(dir); }
inline double lengthdir_y(double len, double dir) { return -len * dsin(dir); }
inline double point_direction(double x1, double y1, double x2, double y2) {
  double d = std::atan2(-(y2 - y1), x2 - x1) * 180.0 / kPi;
  return d < 0 ? d + 360 : d;
}
inline double point_distance(double x1, double y1, double x2, double y2) {
  return std::hypot(x2 - x1, y2 - y1);
}
// Rounds half away from zero to the nearest whole number, as the game expects.
inline double round_half(double v) { return std::round(v); }
// Floors to a multiple of `step` (the editor's grid).
inline double snap_down(double v, double step) { return std::floor(v / step) * step; }
// The whole number as text, without a fraction ("7", "-3").
std::string num_text(double v);

}  // namespace pk
