// The game executable run as a checker runs it: a script on standard input, one JSON answer a
// line on standard output, a profile of its own under the system's scratch folder.
#pragma once

#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Json.h"

inline std::string RunGame(const std::string& args, const std::string& input) {
  auto dir = std::filesystem::temp_directory_path() / ("gq_app_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::string script = (dir / "in.jsonl").string();
  std::ofstream(script) << input;
  std::string cmd = std::string(GQ_GAME_BINARY) + " --data-dir " + (dir / "profile").string() + " " + args + " < " +
                    script + " 2>/dev/null";
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return out;
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
  pclose(p);
  return out;
}

inline std::vector<engine::Json> Lines(const std::string& out) {
  std::vector<engine::Json> v;
  std::istringstream in(out);
  std::string line;
  while (std::getline(in, line)) v.push_back(engine::ParseJson(line));
  return v;
}
