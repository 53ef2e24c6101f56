// Turns a JSON text asset into a record, and writes the editors' JSON files. Reading is
// tolerant of keys a record does not know and of keys it lacks, and strict about values: a field
// of the wrong type marks the file as malformed (with one log line naming file and fields) so
// that its caller can fall back instead of playing half a file. Writing is compact JSON with
// the fields in declaration order, always below the output folder, never outside it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "foundation/RecordReader.h"

namespace foundation {

enum class LoadStatus { Loaded, Missing, Malformed };

template <class T>
struct LoadResult {
  LoadStatus status = LoadStatus::Missing;
  T record{};
  // The fields that could not be read (Malformed only).
  std::vector<std::string> problems;
  // Wanted fields the text lacks (they keep the record's values).
  std::vector<std::string> missing;
  bool ok() const { return status == LoadStatus::Loaded; }
};

// The parts that do not depend on the record type.
class ResourceLoaderBase {
 public:
  // Where the editors' files go: the working directory unless set (tests use a scratch folder).
  static void SetOutputFolder(const std::string& folder);
  static std::string OutputFolder();
  // Writes contents to OutputFolder()/[folder/]fileName. folder is empty or one plain name, the
  // file name a plain name: "..", slashes, backslashes and absolute paths are refused with a log
  // line. False when refused or when the write fails.
  static bool WriteOutputFile(const std::string& folder, const std::string& fileName, const std::string& contents);
  // The number padded with zeros to at least width digits, a minus sign kept in front (-1, 4
  // gives "-0001"), as the resource and file names want.
  static std::string Pad(int number, int width);
  // "MapData/0042", "WorldMapDecoData/03_07" ...
  static std::string StageFileName(int stageNum);
  static std::string PageFileName(int theme, int number);
  static bool IsPlainName(const std::string& name);

 protected:
  // Parses text; a discarded value when it is not JSON.
  static engine::Json ParseText(const std::string& text);
  static std::optional<std::string> LoadText(const std::string& name);
  static void LogMalformed(const std::string& source, const std::vector<std::string>& problems);
  static void LogMissing(const std::string& source, const std::vector<std::string>& missing);
  // Moves the "field (missing)" entries of problems to missing, as plain field paths.
  static void SplitMissing(std::vector<std::string>& problems, std::vector<std::string>& missing);
  static std::string Dump(const engine::Json& j);
};

template <class T>
class ResourceLoader : public ResourceLoaderBase {
 public:
  // Reads the text of a resource name into a record; logs a malformed one.
  static LoadResult<T> Load(const std::string& filename, const FieldsWanted& wanted = {}) {
    auto text = LoadText(filename);
    if (!text) return {};
    return Parse(*text, filename, wanted);
  }

  // Reads text that came from source (a resource or file name, used in the log line).
  static LoadResult<T> Parse(const std::string& text, const std::string& source, const FieldsWanted& wanted = {}) {
    LoadResult<T> out;
    engine::Json j = ParseText(text);
    if (j.is_discarded()) {
      out.status = LoadStatus::Malformed;
      out.problems.push_back("(not JSON)");
    } else if (!j.is_object()) {
      out.status = LoadStatus::Malformed;
      out.problems.push_back("(not an object)");
    } else {
      RecordReader in(j, "", &out.problems, &wanted);
      ReadRecordFields(in, out.record);
      // A wanted field that is missing keeps the record's value, as any missing key does, but is
      // named: it does not make the file malformed.
      SplitMissing(out.problems, out.missing);
      out.status = out.problems.empty() ? LoadStatus::Loaded : LoadStatus::Malformed;
    }
    if (!out.missing.empty()) LogMissing(source, out.missing);
    if (out.status == LoadStatus::Malformed) LogMalformed(source, out.problems);
    return out;
  }

  // The record of a resource; null when it is absent or malformed.
  static std::unique_ptr<T> LoadResource(const std::string& filename, const FieldsWanted& wanted = {}) {
    LoadResult<T> r = Load(filename, wanted);
    if (!r.ok()) return nullptr;
    return std::make_unique<T>(std::move(r.record));
  }

  // Compact JSON, fields in declaration order.
  static std::string ToJson(const T& record) {
    engine::Json j = record;
    return Dump(j);
  }

  // The stage editor's file: "0042.json".
  static bool SaveMapInfo(const std::string& contents, int stageNum) {
    return WriteOutputFile("", Pad(stageNum, 4) + ".json", contents);
  }
  // The page editor's two files, kept apart in folders named like the resource folders the game
  // reads them from: "WorldMapDecoData/03_07.json" and "WorldMapStageData/03_07.json".
  static bool SaveWorldMapDecoData(const std::string& contents, int iTheme, int iNumber) {
    return WriteOutputFile("WorldMapDecoData", PageFileName(iTheme, iNumber) + ".json", contents);
  }
  static bool SaveWorldMapStageData(const std::string& contents, int iTheme, int iNumber) {
    return WriteOutputFile("WorldMapStageData", PageFileName(iTheme, iNumber) + ".json", contents);
  }
};

}  // namespace foundation
