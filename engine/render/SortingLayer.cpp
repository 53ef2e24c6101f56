/*
 * Keeps one table from layer name to draw value, filled with the built-in layers on first use and
 * shared by lookups and Define.
 */
#include "engine/render/SortingLayer.h"

#include <map>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::map<std::string, int>& Layers() {
  static std::map<std::string, int> layers{{"Background", SortingLayer::Background},
                                           {"Default", SortingLayer::Default},
                                           {"Board", SortingLayer::Board},
                                           {"Block", SortingLayer::Board + 10},
                                           {"Effect", SortingLayer::Effect},
                                           {"UI", SortingLayer::UI},
                                           {"Popup", SortingLayer::Popup}};
  return layers;
}
}  // namespace

int SortingLayer::ValueOf(const std::string& name) {
  auto it = Layers().find(name);
  if (it != Layers().end()) return it->second;
  Log::Warning("unknown sorting layer '", name, "'; using Default");
  return Default;
}

std::string SortingLayer::NameOf(int value) {
  // When names share a value, the alphabetically first wins, as the map is ordered; an unnamed
  // value such as 150 comes back as "150".
  for (auto& [name, v] : Layers())
    if (v == value) return name;
  return std::to_string(value);
}

void SortingLayer::Define(const std::string& name, int value) { Layers()[name] = value; }

}  // namespace engine
