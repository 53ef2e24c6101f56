/*
 * Scan-converts paths into a grid of coverage values and blurs, scales or multiplies that grid.
 * AddPath turns contours into edges sorted by their top, sweeps sub-scanlines through them and
 * merges each finished row into the grid. Set, AddPath and Blur widen a box through Touch; Blur
 * and Bounds rely on it, so it may be larger than the covered area but must not be smaller.
 */
#include "engine/art/CoverageMask.h"

#include <algorithm>
#include <cmath>

namespace engine::art {

namespace {

constexpr int kSubScanlines = 8;

struct Edge {
  float x0, y0, x1, y1;  // y0 < y1
  float dxdy;
  int winding;
};

struct Crossing {
  float x;
  int winding;
};

}  // namespace

CoverageMask::CoverageMask(int width, int height)
    : width_(std::max(0, width)), height_(std::max(0, height)), cov_(static_cast<size_t>(width_) * height_, 0.0f) {}

float CoverageMask::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return cov_[static_cast<size_t>(y) * width_ + x];
}

void CoverageMask::Set(int x, int y, float v) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  cov_[static_cast<size_t>(y) * width_ + x] = v;
  Touch(x, y, x, y);
}

void CoverageMask::Touch(int x0, int y0, int x1, int y1) {
  // An empty box has max below min. The first rectangle replaces it, since a union with the
  // initial 0 would stretch the box to the origin.
  if (maxX_ < minX_) {
    minX_ = x0; minY_ = y0; maxX_ = x1; maxY_ = y1;
    return;
  }
  minX_ = std::min(minX_, x0); minY_ = std::min(minY_, y0);
  maxX_ = std::max(maxX_, x1); maxY_ = std::max(maxY_, y1);
}

void CoverageMask::Clear() {
  std::fill(cov_.begin(), cov_.end(), 0.0f);
  minX_ = minY_ = 0;
  maxX_ = maxY_ = -1;
}

void CoverageMask::AddPath(const Path& path, FillRule rule) {
  float bx0, by0, bx1, by1;
  if (width_ == 0 || height_ == 0 || !path.Bounds(bx0, by0, bx1, by1)) return;
  int rowStart = std::max(0, static_cast<int>(std::floor(by0)));
  int rowEnd = std::min(height_ - 1, static_cast<int>(std::ceil(by1)));
  int colStart = std::max(0, static_cast<int>(std::floor(bx0)));
  int colEnd = std::min(width_ - 1, static_cast<int>(std::ceil(bx1)));
  if (rowStart > rowEnd || colStart > colEnd) return;

  std::vector<Edge> edges;
  for (const Path::Contour& c : path.contours()) {
    size_t n = c.size();
    if (n < 2) continue;
    for (size_t i = 0; i < n; ++i) {
      Point a = c[i], b = c[(i + 1) % n];
      // A horizontal edge adds no crossing, and its slope would divide by zero.
      if (a.y == b.y) continue;
      int w = 1;
      if (a.y > b.y) { std::swap(a, b); w = -1; }
      edges.push_back({a.x, a.y, b.x, b.y, (b.x - a.x) / (b.y - a.y), w});
    }
  }
  std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });

  std::vector<float> acc(static_cast<size_t>(width_) + 2, 0.0f);
  std::vector<const Edge*> active;
  std::vector<Crossing> xs;
  size_t next = 0;
  const float sw = 1.0f / kSubScanlines;
  // Adds coverage of [xa, xb) on one sub-scanline.
  auto span = [&](float xa, float xb) {
    xa = std::clamp(xa, 0.0f, static_cast<float>(width_));
    xb = std::clamp(xb, 0.0f, static_cast<float>(width_));
    if (xb <= xa) return;
    // A span from 2.25 to 4.5 gives 0.75 of a sub-scanline to pixel 2, a whole one to pixel 3 and
    // 0.5 to pixel 4.
    int ia = static_cast<int>(xa), ib = static_cast<int>(xb);
    if (ia == ib) { acc[ia] += (xb - xa) * sw; return; }
    acc[ia] += (ia + 1 - xa) * sw;
    for (int i = ia + 1; i < ib; ++i) acc[i] += sw;
    if (ib < width_) acc[ib] += (xb - ib) * sw;
  };

  for (int row = rowStart; row <= rowEnd; ++row) {
    std::fill(acc.begin() + colStart, acc.begin() + colEnd + 2, 0.0f);
    bool any = false;
    for (int s = 0; s < kSubScanlines; ++s) {
      // Samples lie at sub-scanline centres: 0.0625, 0.1875 and so on up to 0.9375 within the row.
      float y = row + (s + 0.5f) * sw;
      while (next < edges.size() && edges[next].y0 <= y) active.push_back(&edges[next++]);
      // An edge counts for y0 <= y < y1, so where one edge ends and the next carries on downwards,
      // their shared vertex is crossed once, not twice. Edges that end above the image are added
      // and dropped in the same sample.
      active.erase(std::remove_if(active.begin(), active.end(), [y](const Edge* e) { return e->y1 <= y; }),
                   active.end());
      xs.clear();
      for (const Edge* e : active)
        if (e->y0 <= y) xs.push_back({e->x0 + (y - e->y0) * e->dxdy, e->winding});
      if (xs.size() < 2) continue;
      std::sort(xs.begin(), xs.end(), [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
      int wind = 0;
      for (size_t i = 0; i + 1 < xs.size(); ++i) {
        wind += xs[i].winding;
        // Where two nested contours run in the same direction the inner area has winding 2:
        // NonZero fills it, EvenOdd leaves a hole.
        bool inside = rule == FillRule::NonZero ? wind != 0 : (wind & 1) != 0;
        if (inside) { span(xs[i].x, xs[i + 1].x); any = true; }
      }
    }
    if (!any) continue;
    float* dst = &cov_[static_cast<size_t>(row) * width_];
    // Taking the maximum keeps two paths that each cover half a pixel at 0.5 instead of adding up
    // to 1.
    for (int x = colStart; x <= colEnd; ++x) dst[x] = std::max(dst[x], std::min(acc[x], 1.0f));
    Touch(colStart, row, colEnd, row);
  }
}

void CoverageMask::Blur(float radius) {
  // A radius of 5 gives r = 3, a window of 7 pixels. Below 0.85 r is 0 and the mask stays as it
  // is.
  int r = static_cast<int>(std::lround(radius / 1.7f));
  if (r <= 0 || maxX_ < minX_) return;
  // Three passes spread coverage by r each, hence the margin of 3 * r.
  int x0 = std::max(0, minX_ - 3 * r), x1 = std::min(width_ - 1, maxX_ + 3 * r);
  int y0 = std::max(0, minY_ - 3 * r), y1 = std::min(height_ - 1, maxY_ + 3 * r);
  std::vector<float> line(static_cast<size_t>(std::max(width_, height_)));
  float inv = 1.0f / (2 * r + 1);
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = y0; y <= y1; ++y) {
      float* row = &cov_[static_cast<size_t>(y) * width_];
      // The row is overwritten while it is averaged, so the sums read from a copy.
      for (int x = x0; x <= x1; ++x) line[x] = row[x];
      float sum = 0;
      for (int k = -r; k <= r; ++k) sum += (x0 + k >= x0 && x0 + k <= x1) ? line[x0 + k] : 0;
      for (int x = x0; x <= x1; ++x) {
        row[x] = sum * inv;
        // sum covers x - r to x + r; dropping the leftmost sample and adding the next on the right
        // keeps the cost per pixel independent of r.
        int out = x - r, in = x + r + 1;
        if (out >= x0) sum -= line[out];
        if (in <= x1) sum += line[in];
      }
    }
    for (int x = x0; x <= x1; ++x) {
      for (int y = y0; y <= y1; ++y) line[y] = cov_[static_cast<size_t>(y) * width_ + x];
      float sum = 0;
      for (int k = -r; k <= r; ++k) sum += (y0 + k >= y0 && y0 + k <= y1) ? line[y0 + k] : 0;
      for (int y = y0; y <= y1; ++y) {
        cov_[static_cast<size_t>(y) * width_ + x] = sum * inv;
        int out = y - r, in = y + r + 1;
        if (out >= y0) sum -= line[out];
        if (in <= y1) sum += line[in];
      }
    }
  }
  Touch(x0, y0, x1, y1);
}

void CoverageMask::Intersect(const CoverageMask& other) {
  if (other.width_ != width_ || other.height_ != height_) return;
  // The box can stay as it was: a product with 0 is 0, so no pixel outside it becomes covered.
  for (size_t i = 0; i < cov_.size(); ++i) cov_[i] *= other.cov_[i];
}

void CoverageMask::Scale(float factor) {
  for (float& v : cov_) v = std::clamp(v * factor, 0.0f, 1.0f);
}

bool CoverageMask::Bounds(int& x0, int& y0, int& x1, int& y1) const {
  if (maxX_ < minX_) return false;
  x0 = minX_; y0 = minY_; x1 = maxX_; y1 = maxY_;
  return true;
}

}  // namespace engine::art
