// The fuzzer's bytes read as bounded whole numbers, four bytes a number (zero once they run
// out), so that every harness builds its record from them the same way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct FuzzReader {
  const uint8_t* p;
  size_t n;
  int Int(int lo, int hi) {
    uint32_t v = 0;
    for (int i = 0; i < 4 && n; ++i, ++p, --n) v = (v << 8) | *p;
    const int64_t span = static_cast<int64_t>(hi) - lo + 1;
    return static_cast<int>(lo + static_cast<int64_t>(v % static_cast<uint64_t>(span)));
  }
  void Array(std::vector<int>& out, int maxLen, int lo, int hi) {
    int len = Int(0, maxLen);
    for (int i = 0; i < len && n; ++i) out.push_back(Int(lo, hi));
  }
};
