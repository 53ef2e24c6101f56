// Runs a fuzz harness without libFuzzer: every file named on the command line (folders are
// walked) is fed as it is, then as deterministic damaged copies (cut short at many points, with
// bytes flipped, with digits changed), so that ctest exercises each reader of outside input on
// realistic broken files in every build.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

size_t gFed = 0;
size_t gLimit = SIZE_MAX;
bool gAsIs = false;  // only the files as they are: the fuzzers' findings

void Feed(const std::string& s) {
  if (gFed >= gLimit) return;
  ++gFed;
  LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(s.data()), s.size());
}

void Damaged(const std::string& text) {
  Feed(text);
  if (gAsIs) return;
  for (size_t cut = 0; cut < text.size(); cut += 1 + text.size() / 40) Feed(text.substr(0, cut));
  uint32_t x = 2463534242u;
  for (int i = 0; i < 40 && !text.empty(); ++i) {
    std::string t = text;
    for (int k = 0; k < 3; ++k) {
      x ^= x << 13;
      x ^= x >> 17;
      x ^= x << 5;
      size_t at = x % t.size();
      char c = t[at];
      if (c >= '0' && c <= '9') t[at] = static_cast<char>('0' + (x >> 8) % 10);
      else if (k == 0) t[at] = static_cast<char>(x >> 16);
      else t.insert(at, (x & 1) ? "-99999999999" : "[]");
    }
    Feed(t);
  }
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  size_t files = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--limit" && i + 1 < argc) {
      gLimit = std::stoul(argv[++i]);
      continue;
    }
    if (std::string(argv[i]) == "--as-is") {
      gAsIs = true;
      continue;
    }
    std::vector<fs::path> paths;
    std::error_code ec;
    if (fs::is_directory(argv[i], ec)) {
      for (auto& e : fs::recursive_directory_iterator(argv[i], ec))
        if (e.is_regular_file()) paths.push_back(e.path());
    } else if (fs::is_regular_file(argv[i], ec)) {
      paths.push_back(argv[i]);
    }
    for (auto& p : paths) {
      std::ifstream in(p, std::ios::binary);
      std::stringstream ss;
      ss << in.rdbuf();
      Damaged(ss.str());
      ++files;
    }
  }
  Feed("");
  Feed("{}");
  Feed("null");
  std::printf("replayed %zu files, %zu inputs\n", files, gFed);
  return 0;
}
