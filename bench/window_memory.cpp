// Resident memory of the game's window on stage 60 and on the world map: the game binary runs in
// a window on the display this benchmark is given (DISPLAY, e.g. Xvfb :18), and once it has
// settled its mappings are summed by kind: the GL driver (Mesa's LLVM and DRI libraries), the
// heap, the game binary, the other libraries and shared memory (the window's picture). Each
// place is measured with the renderer the window chooses itself and with OpenGL forced
// (SDL_RENDER_DRIVER=opengl), which on a machine without a graphics device is Mesa on the CPU.
// Without a display every case is skipped with that reason.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Footprint {
  double rssKb = 0, peakKb = 0;
  std::map<std::string, double> kb;  // by kind
};

std::string KindOf(const std::string& path) {
  if (path.empty() || path == "[anon]" || path == "[heap]" || path.rfind("[stack", 0) == 0) return "heap";
  const std::string name = fs::path(path).filename().string();
  for (const char* gl : {"libLLVM", "_dri.so", "libgallium", "libGL", "libEGL", "libglapi", "libgbm", "libdrm",
                         "libvulkan", "libxcb-glx", "libxcb-dri", "libxshmfence", "libz3", "libelf", "libedit",
                         "mesa_shader_cache"})
    if (name.find(gl) != std::string::npos || path.find(gl) != std::string::npos) return "gl";
  if (name.rfind("gleamsquarry", 0) == 0) return "game";
  if (path.rfind("/SYSV", 0) == 0 || path.rfind("/dev/shm", 0) == 0 || path.find("(deleted)") != std::string::npos)
    return "shm";
  return "libs";
}

bool Measure(pid_t pid, Footprint& out) {
  std::ifstream smaps("/proc/" + std::to_string(pid) + "/smaps");
  if (!smaps) return false;
  Footprint f;
  std::string line, kind = "heap";
  while (std::getline(smaps, line)) {
    if (line.empty()) continue;
    if (std::isxdigit(static_cast<unsigned char>(line[0])) && line.find('-') != std::string::npos &&
        line.find(':') > line.find(' ')) {
      // "start-end perms offset dev inode   path"
      std::istringstream in(line);
      std::string range, perms, offset, dev, inode, path;
      in >> range >> perms >> offset >> dev >> inode;
      std::getline(in, path);
      path.erase(0, path.find_first_not_of(' '));
      kind = KindOf(path);
      continue;
    }
    if (line.rfind("Rss:", 0) == 0) f.kb[kind] += std::stod(line.substr(4));
  }
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) f.rssKb = std::stod(line.substr(6));
    if (line.rfind("VmHWM:", 0) == 0) f.peakKb = std::stod(line.substr(6));
  }
  if (f.rssKb <= 0) return false;
  out = f;
  return true;
}

// Runs the game in a window with `args` for `seconds` and measures it at the end; false when it
// exited before (no window could be opened, or it failed).
bool RunWindow(const std::vector<std::string>& args, const std::string& renderer, double seconds, Footprint& out) {
  const pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    if (!renderer.empty()) setenv("SDL_RENDER_DRIVER", renderer.c_str(), 1);
    std::vector<char*> argv{const_cast<char*>(GQ_GAME_BINARY)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    freopen("/dev/null", "w", stdout);
    freopen("/dev/null", "w", stderr);
    execv(GQ_GAME_BINARY, argv.data());
    _exit(127);
  }
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  bool alive = true;
  while (std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (waitpid(pid, nullptr, WNOHANG) == pid) {
      alive = false;
      break;
    }
  }
  const bool measured = alive && Measure(pid, out);
  if (alive) {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
  }
  return measured;
}

// Arg 0: 0 stage 60, 1 the world map. Arg 1: 0 the window's own choice of renderer, 1 OpenGL.
void BM_WindowResident(benchmark::State& state) {
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((!display || !*display) && (!wayland || !*wayland)) {
    state.SkipWithError("no display: run under X (e.g. Xvfb :18 and DISPLAY=:18)");
    return;
  }
  const bool map = state.range(0) == 1;
  const std::string renderer = state.range(1) == 1 ? "opengl" : "";
  const fs::path profile = fs::temp_directory_path() / ("gq_bench_window_" + std::to_string(::getpid()));
  const std::vector<std::string> common{"--seed", "1", "--data-dir", profile.string(), "--assets", GQ_SOURCE_DIR "/assets"};
  Footprint f;
  for (auto _ : state) {
    fs::remove_all(profile);
    std::vector<std::string> args = common;
    if (map) {
      // The first boot opens the day's popups over the map; the measured run is a later boot.
      std::vector<std::string> first = common;
      first.insert(first.end(), {"--fast", "--frames", "120"});
      Footprint ignored;
      RunWindow(first, renderer, 30, ignored);
    } else {
      args.insert(args.end(), {"--stage", "60"});
    }
    // Boot, curtain and the stage's opening popup take a few seconds at 60 frames a second.
    if (!RunWindow(args, renderer, 12, f)) {
      state.SkipWithError("the game's window did not stay open (no display it can use?)");
      break;
    }
  }
  fs::remove_all(profile);
  const bool gl = f.kb["gl"] > 1024;
  state.SetLabel(std::string(map ? "world map" : "stage 60") + (gl ? ", OpenGL" : ", software"));
  state.counters["rss_MB"] = f.rssKb / 1024;
  state.counters["peak_MB"] = f.peakKb / 1024;
  for (const char* kind : {"gl", "heap", "game", "libs", "shm"}) state.counters[std::string(kind) + "_MB"] = f.kb[kind] / 1024;
}

BENCHMARK(BM_WindowResident)
    ->ArgNames({"map", "opengl"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
