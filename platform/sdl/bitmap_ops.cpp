#include "platform/sdl/bitmap_ops.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {

namespace {

// For every destination sample along one axis, the source samples it is made of.
struct AxisFilter {
  std::vector<int> first;      // first source index of each destination sample
  std::vector<int> count;      // number of source samples
  std::vector<size_t> offset;  // where its weights start in `weights`
  std::vector<float> weights;
};

AxisFilter MakeFilter(int src, int dst) {
  AxisFilter f;
  f.first.resize(dst);
  f.count.resize(dst);
  f.offset.resize(dst);
  const double scale = static_cast<double>(src) / dst;
  for (int o = 0; o < dst; ++o) {
    f.offset[o] = f.weights.size();
    if (scale >= 1.0) {
      const double a = o * scale;
      const double b = a + scale;
      const int lo = std::clamp(static_cast<int>(std::floor(a)), 0, src - 1);
      const int hi = std::clamp(static_cast<int>(std::ceil(b)) - 1, lo, src - 1);
      f.first[o] = lo;
      f.count[o] = hi - lo + 1;
      for (int i = lo; i <= hi; ++i) {
        const double overlap = std::min<double>(b, i + 1) - std::max<double>(a, i);
        f.weights.push_back(static_cast<float>(std::max(0.0, overlap) / scale));
      }
    } else {
      const double c = (o + 0.5) * scale - 0.5;
      const int i0 = static_cast<int>(std::floor(c));
      const float t = static_cast<float>(c - i0);
      if (i0 < 0 || i0 >= src - 1) {
        f.first[o] = std::clamp(i0, 0, src - 1);
        f.count[o] = 1;
        f.weights.push_back(1.0f);
      } else {
        f.first[o] = i0;
        f.count[o] = 2;
        f.weights.push_back(1.0f - t);
        f.weights.push_back(t);
      }
    }
  }
  return f;
}

}  // namespace

Bitmap ResizeBitmap(const Bitmap& source, int width, int height) {
  if (source.empty() || width <= 0 || height <= 0) return Bitmap();
  if (source.pixels.size() != static_cast<size_t>(source.width) * source.height * 4) return Bitmap();
  if (width == source.width && height == source.height) return source;

  const AxisFilter fx = MakeFilter(source.width, width);
  const AxisFilter fy = MakeFilter(source.height, height);

  // Horizontal pass into premultiplied floats, one source row at a time.
  std::vector<float> rows(static_cast<size_t>(width) * source.height * 4, 0.0f);
  std::vector<float> line(static_cast<size_t>(source.width) * 4);
  for (int y = 0; y < source.height; ++y) {
    for (int x = 0; x < source.width; ++x) {
      const uint8_t* p = source.At(x, y);
      const float a = p[3] / 255.0f;
      line[x * 4 + 0] = p[0] * a;
      line[x * 4 + 1] = p[1] * a;
      line[x * 4 + 2] = p[2] * a;
      line[x * 4 + 3] = p[3];
    }
    float* out = &rows[static_cast<size_t>(y) * width * 4];
    for (int o = 0; o < width; ++o) {
      const float* w = &fx.weights[fx.offset[o]];
      for (int k = 0; k < fx.count[o]; ++k) {
        const float* s = &line[static_cast<size_t>(fx.first[o] + k) * 4];
        for (int c = 0; c < 4; ++c) out[o * 4 + c] += s[c] * w[k];
      }
    }
  }

  Bitmap result(width, height);
  for (int o = 0; o < height; ++o) {
    const float* w = &fy.weights[fy.offset[o]];
    for (int x = 0; x < width; ++x) {
      float acc[4] = {0, 0, 0, 0};
      for (int k = 0; k < fy.count[o]; ++k) {
        const float* s = &rows[(static_cast<size_t>(fy.first[o] + k) * width + x) * 4];
        for (int c = 0; c < 4; ++c) acc[c] += s[c] * w[k];
      }
      uint8_t* d = result.At(x, o);
      const float alpha = std::clamp(acc[3], 0.0f, 255.0f);
      d[3] = static_cast<uint8_t>(std::lround(alpha));
      if (d[3] == 0) continue;  // colour of invisible pixels is left black
      const float unpremultiply = 255.0f / alpha;
      for (int c = 0; c < 3; ++c)
        d[c] = static_cast<uint8_t>(std::lround(std::clamp(acc[c] * unpremultiply, 0.0f, 255.0f)));
    }
  }
  return result;
}

bool BleedTransparentEdges(Bitmap& bitmap) {
  if (bitmap.empty() || bitmap.pixels.size() != static_cast<size_t>(bitmap.width) * bitmap.height * 4)
    return false;
  // Only invisible pixels are written and only visible ones read, so no copy is needed, and
  // which pixels are visible never changes on the way.
  const int w = bitmap.width, h = bitmap.height;
  auto visible = [&](int x, int y) { return y >= 0 && y < h && bitmap.At(x, y)[3] != 0 ? 1 : 0; };
  // How many visible pixels each column holds in the three rows around the current one (one
  // column of padding on each side): most invisible pixels have none around them and are
  // passed over without looking at their neighbours one by one.
  std::vector<uint8_t> around(static_cast<size_t>(w) + 2, 0);
  bool changed = false;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x)
      around[x + 1] = static_cast<uint8_t>(visible(x, y - 1) + visible(x, y) + visible(x, y + 1));
    for (int x = 0; x < w; ++x) {
      if (bitmap.At(x, y)[3] != 0 || around[x] + around[x + 1] + around[x + 2] == 0) continue;
      int sum[3] = {0, 0, 0};
      int n = 0;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx;
          const int ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
          const uint8_t* p = bitmap.At(nx, ny);
          if (p[3] == 0) continue;
          for (int c = 0; c < 3; ++c) sum[c] += p[c];
          ++n;
        }
      }
      uint8_t* d = bitmap.At(x, y);
      for (int c = 0; c < 3; ++c) {
        const auto v = static_cast<uint8_t>((sum[c] + n / 2) / n);
        changed = changed || d[c] != v;
        d[c] = v;
      }
    }
  }
  return changed;
}

bool HasTransparentPixel(const Bitmap& bitmap) {
  for (size_t i = 3; i < bitmap.pixels.size(); i += 4)
    if (bitmap.pixels[i] == 0) return true;
  return false;
}

const Bitmap& BledForUpload(const Bitmap& bitmap, Bitmap& scratch) {
  if (!HasTransparentPixel(bitmap)) return bitmap;
  scratch = bitmap;
  BleedTransparentEdges(scratch);
  return scratch;
}

}  // namespace engine
