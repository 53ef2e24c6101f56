/*
 * Tries the quick reader first; text it gives up on goes to the library's parser.
 */
#include "engine/core/Json.h"

#include "engine/core/JsonTextReader.h"

namespace engine {

Json ParseJson(const std::string& text) {
  if (std::optional<Json> quick = JsonTextReader::Read(text)) return std::move(*quick);
  return Json::parse(text, nullptr, false);
}

}  // namespace engine
