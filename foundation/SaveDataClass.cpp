/*
 * Converts the cloud record to and from JSON, with one field list in the header driving both
 * directions. Writing puts out each listed field under its own name. Reading expands the list into
 * one Read call per field, where the field's type picks the overload and its rule decides what
 * happens to a value that does not fit. Problems are gathered in one Issues object and logged
 * together at the end, so a bad value costs at most its own field and does not fail the read.
 */
#include "foundation/SaveDataClass.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/DateTime.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "foundation/SavingInfomation.h"

namespace foundation {

namespace {

// What to do with a value outside lo..hi: Clamp takes the nearest bound, ZeroWhenOut stores 0,
// Refuse keeps the record's value. Skip ignores the key altogether. Date, Bool and Stars mark
// fields whose own Read overload does the checking.
enum class Policy { Clamp, Refuse, ZeroWhenOut, Skip, Date, Bool, Stars };

struct Rule {
  Policy policy;
  int64_t lo = 0;
  int64_t hi = 0;
};

constexpr int64_t kIntMax = std::numeric_limits<int>::max();
// Counts and balances: never negative.
constexpr Rule kCount{Policy::Clamp, 0, kIntMax};
// Calendar parts: 0 means "not set yet"; anything else outside the calendar is refused.
constexpr Rule kYear{Policy::Refuse, 0, 9999};
// Refused and not clamped, because a month of 13 pulled back to 12 would be a plausible but wrong
// date.
constexpr Rule kMonth{Policy::Refuse, 0, 12};
constexpr Rule kDay{Policy::Refuse, 0, 31};
constexpr Rule kHour{Policy::Refuse, 0, 23};
constexpr Rule kMinute{Policy::Refuse, 0, 59};
constexpr Rule kFlag{Policy::Refuse, 0, 1};
constexpr Rule kLanguage{Policy::Refuse, 0, 16};
// The cap is the saving box's own constant, 4000, so a text with 5000 coins gives 4000 and a log
// entry.
constexpr Rule kSavingCoin{Policy::Clamp, 0, SavingInfomation::isTotalSavingCoin};
// As the setter does: 5 or more (and anything negative) starts the count again.
constexpr Rule kContinueAd{Policy::ZeroWhenOut, 0, 4};
// For fields that belong to this device: the reader passes over them, though ToJson still writes
// them.
constexpr Rule kNotCarried{Policy::Skip};
constexpr Rule kDate{Policy::Date};
constexpr Rule kBool{Policy::Bool};
constexpr Rule kStars{Policy::Stars, 0, 3};

// count goes on rising after the text stops growing at 20 entries, so the log line still gives the
// true total.
struct Issues {
  std::string text;
  int count = 0;
  void Add(const char* key, const std::string& what) {
    // One line per read; a hostile text with thousands of bad entries still gives a short line.
    if (++count > 20) return;
    text += (text.empty() ? "" : "; ") + std::string(key) + " " + what;
  }
};

// The integer value of a JSON number, when it is one (floats only when whole).
bool AsInteger(const engine::Json& v, int64_t& out) {
  if (v.is_number_integer()) {
    out = v.get<int64_t>();
    return true;
  }
  if (v.is_number_unsigned()) {
    uint64_t u = v.get<uint64_t>();
    out = u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) ? std::numeric_limits<int64_t>::max()
                                                                          : static_cast<int64_t>(u);
    return true;
  }
  if (v.is_number_float()) {
    double d = v.get<double>();
    // The 9.0e18 limit lies just inside the int64 range, which keeps the cast below defined. 3.0
    // is taken as 3; 3.5 is refused.
    if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 9.0e18) return false;
    out = static_cast<int64_t>(d);
    return true;
  }
  return false;
}

// An absent key is no issue and leaves the field alone. Under kCount, -5 becomes 0; under
// kContinueAd, 7 becomes 0; under kYear, 12000 leaves the old year. Each of these adds an issue.
void Read(const engine::Json& j, const char* key, int& field, const Rule& rule, Issues& issues) {
  if (rule.policy == Policy::Skip) return;
  auto it = j.find(key);
  if (it == j.end()) return;
  int64_t v = 0;
  if (!AsInteger(*it, v)) {
    issues.Add(key, "is not a whole number; kept");
    return;
  }
  // Compared as 64-bit before narrowing, so a value too large for int meets its rule and does not
  // wrap into the range.
  if (v >= rule.lo && v <= rule.hi) {
    field = static_cast<int>(v);
    return;
  }
  switch (rule.policy) {
    case Policy::Clamp:
      field = static_cast<int>(v < rule.lo ? rule.lo : rule.hi);
      issues.Add(key, std::to_string(v) + " clamped to " + std::to_string(field));
      break;
    case Policy::ZeroWhenOut:
      field = 0;
      issues.Add(key, std::to_string(v) + " stored as 0");
      break;
    // Refuse ends here: the field is not written.
    default:
      issues.Add(key, std::to_string(v) + " out of range; kept");
      break;
  }
}

// The date is parsed just to check it; the text itself is stored, unchanged.
void Read(const engine::Json& j, const char* key, std::string& field, const Rule& rule, Issues& issues) {
  if (rule.policy == Policy::Skip) return;
  auto it = j.find(key);
  if (it == j.end()) return;
  if (!it->is_string()) {
    issues.Add(key, "is not a text; kept");
    return;
  }
  const auto& text = it->get_ref<const std::string&>();
  // Empty text stands for the earliest date.
  if (!text.empty() && !engine::DateTime::ParseIso(text)) {
    issues.Add(key, "is not a date; kept");
    return;
  }
  field = text;
}

// Takes a rule it does not use, so that the field list can call every overload in the same form.
// The numbers 0 and 1 are not accepted as booleans.
void Read(const engine::Json& j, const char* key, bool& field, const Rule&, Issues& issues) {
  auto it = j.find(key);
  if (it == j.end()) return;
  if (!it->is_boolean()) {
    issues.Add(key, "is not true or false; kept");
    return;
  }
  field = it->get<bool>();
}

// The text decides the new length, so a shorter list drops the record's later stages. With [3, 2,
// 1] in the record and bounds 0 to 3, the text [5, "x"] gives [3, 2]: 5 is clamped to 3, and the
// unreadable entry keeps the old 2. The bounds come from the rule, but its policy is not looked
// at.
void Read(const engine::Json& j, const char* key, std::vector<int>& field, const Rule& rule, Issues& issues) {
  auto it = j.find(key);
  if (it == j.end()) return;
  if (!it->is_array()) {
    issues.Add(key, "is not a list; kept");
    return;
  }
  size_t n = it->size();
  if (n > static_cast<size_t>(SaveDataClass::kMaxStages)) {
    issues.Add(key, "has " + std::to_string(n) + " stages; only the first " +
                        std::to_string(SaveDataClass::kMaxStages) + " are read");
    n = static_cast<size_t>(SaveDataClass::kMaxStages);
  }
  // Built apart from field because unreadable entries still need the old values; field is replaced
  // once the loop is done.
  std::vector<int> stars(n, 0);
  for (size_t i = 0; i < n; ++i) {
    int64_t v = 0;
    if (!AsInteger((*it)[i], v)) {
      // An unreadable entry keeps what the record had for that stage.
      stars[i] = i < field.size() ? field[i] : 0;
      issues.Add(key, "entry " + std::to_string(i) + " is not a whole number; kept");
      continue;
    }
    stars[i] = static_cast<int>(v < rule.lo ? rule.lo : v > rule.hi ? rule.hi : v);
    if (v < rule.lo || v > rule.hi) issues.Add(key, "entry " + std::to_string(i) + " clamped");
  }
  field = std::move(stars);
}

}  // namespace

std::string SaveDataClass::ToJson() const {
  engine::Json j = engine::Json::object();
// The member's name is the JSON key, so renaming a member makes older cloud texts lose that value
// on reading.
#define GQ_SAVE_DATA_WRITE(type, name, rule) j[#name] = name;
  GQ_SAVE_DATA_FIELDS(GQ_SAVE_DATA_WRITE)
#undef GQ_SAVE_DATA_WRITE
  return j.dump(-1, ' ', false, engine::Json::error_handler_t::replace);
}

// True means the text was an object, not that each value was taken; refused and clamped values
// show up in the log alone. Fields are written straight into record as they are read, so start it
// from the local state.
bool SaveDataClass::ReadJson(const std::string& text, SaveDataClass& record) {
  engine::Json j = engine::ParseJson(text);
  if (j.is_discarded() || !j.is_object()) {
    engine::Log::Warning("cloud record is not a JSON object; nothing was loaded");
    return false;
  }
  Issues issues;
  try {
#define GQ_SAVE_DATA_READ(type, name, rule) Read(j, #name, record.name, rule, issues);
    GQ_SAVE_DATA_FIELDS(GQ_SAVE_DATA_READ)
#undef GQ_SAVE_DATA_READ
  } catch (const std::exception& e) {
    // Nothing above should throw; if it does, what was read so far stands and the rest keeps.
    issues.Add("(record)", std::string("could not be read to the end: ") + e.what());
  }
  if (issues.count > 0)
    engine::Log::Warning("cloud record: ", issues.count, " value(s) not taken as they stand: ", issues.text);
  return true;
}

}  // namespace foundation
