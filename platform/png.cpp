/*
 * Repacks an image's pixels into bytes and hands them to stb's PNG writer, reporting failure on
 * standard error.
 */
#include <stb/stb_image_write.h>

#include <cstdio>
#include <vector>

#include "platform/platform.h"

namespace pk {

bool save_png(const Image& img, const std::string& path) {
  // The loop below reads w * h pixels; extra ones in px are ignored.
  if (img.w <= 0 || img.h <= 0 || img.px.size() < size_t(img.w) * size_t(img.h)) {
    std::fprintf(stderr, "pelko: cannot write \"%s\": the picture is empty\n", path.c_str());
    return false;
  }
  // Pixels are 0xAARRGGBB; the writer takes bytes in R, G, B, A order.
  std::vector<unsigned char> rgba(size_t(img.w) * size_t(img.h) * 4);
  for (size_t i = 0; i < size_t(img.w) * size_t(img.h); ++i) {
    // Shifts work on the value, so 0x80FF4020 gives FF, 40, 20, 80 on either byte order.
    uint32_t p = img.px[i];
    rgba[i * 4 + 0] = (p >> 16) & 0xFF;
    rgba[i * 4 + 1] = (p >> 8) & 0xFF;
    rgba[i * 4 + 2] = p & 0xFF;
    rgba[i * 4 + 3] = (p >> 24) & 0xFF;
  }
  if (!stbi_write_png(path.c_str(), img.w, img.h, 4, rgba.data(), img.w * 4)) {
    std::fprintf(stderr, "pelko: cannot write the picture \"%s\"\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace pk
