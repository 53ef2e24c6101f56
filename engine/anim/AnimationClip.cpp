/*
 * Builds clips from JSON and answers lookups on them. FromJson reads curves and sprite keys first,
 * then events, then the length, because the default length is the latest time found in the first
 * two passes. An entry that can't be read is reported through Problem and dropped, and reading
 * goes on with the next. The lists are left sorted by time, which sampling and event firing rely
 * on.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace engine {
namespace {

// Searched in both directions, by name and by value. "sprite" has no entry because its keys hold
// texts, not floats; FromJson takes that property out before the lookup.
constexpr std::pair<AnimProperty, const char*> kProperties[] = {
    {AnimProperty::PositionX, "localPosition.x"}, {AnimProperty::PositionY, "localPosition.y"},
    {AnimProperty::Rotation, "localRotation"},    {AnimProperty::ScaleX, "localScale.x"},
    {AnimProperty::ScaleY, "localScale.y"},       {AnimProperty::ColorR, "color.r"},
    {AnimProperty::ColorG, "color.g"},            {AnimProperty::ColorB, "color.b"},
    {AnimProperty::ColorA, "color.a"},            {AnimProperty::Alpha, "alpha"},
    {AnimProperty::Active, "active"},
};

// A null list means the caller wants no reports; reading goes on the same way.
void Problem(std::vector<std::string>* problems, const std::string& clip, const std::string& text) {
  if (problems) problems->push_back("clip '" + clip + "': " + text);
}

// Booleans count as 1 and 0, so an "active" key may be written [0.5, true]. On failure out keeps
// the value it had.
bool ReadNumber(const Json& v, float& out) {
  if (v.is_number()) {
    out = v.get<float>();
    return true;
  }
  if (v.is_boolean()) {
    out = v.get<bool>() ? 1.f : 0.f;
    return true;
  }
  return false;
}

// [t, v] keys get straight-line tangents; [t, v, in, out] keep theirs; "active" keys are steps.
AnimationCurve ReadCurve(const Json& keys, bool stepped, const std::string& clip, const std::string& what,
                         std::vector<std::string>* problems) {
  // The flag is needed because a tangent of 0 is a valid slope and can't stand for "not given".
  struct Raw {
    Keyframe k;
    bool explicitTangents;
  };
  std::vector<Raw> raw;
  for (const auto& key : keys) {
    Raw r{};
    if (!key.is_array() || key.size() < 2 || !ReadNumber(key[0], r.k.time) || !ReadNumber(key[1], r.k.value)) {
      Problem(problems, clip, what + ": a key is not [time, value]");
      continue;
    }
    // A key of three entries counts as [time, value]. If the first tangent reads and the second
    // doesn't, the half-read value does no harm: the flag stays false and the slopes below
    // overwrite both.
    if (key.size() >= 4 && ReadNumber(key[2], r.k.inTangent) && ReadNumber(key[3], r.k.outTangent))
      r.explicitTangents = true;
    else if (key.size() >= 4)
      Problem(problems, clip, what + ": a key's tangents are not numbers; straight lines stand in");
    raw.push_back(r);
  }
  // The sort is stable and AddKey replaces a key at the same time, so of two keys at one time the
  // one later in the file remains.
  std::stable_sort(raw.begin(), raw.end(), [](const Raw& a, const Raw& b) { return a.k.time < b.k.time; });
  constexpr float kStep = std::numeric_limits<float>::infinity();
  for (size_t i = 0; i < raw.size(); ++i) {
    if (stepped) {
      // Evaluate holds the earlier value across a segment with an infinite tangent. Tangents
      // written in the file are overridden here too.
      raw[i].k.inTangent = raw[i].k.outTangent = kStep;
      continue;
    }
    if (raw[i].explicitTangents) continue;
    auto slope = [&](size_t a, size_t b) {
      float dt = raw[b].k.time - raw[a].k.time;
      // Two keys at practically the same time would divide by zero; they get a flat slope instead.
      return dt > 1e-6f ? (raw[b].k.value - raw[a].k.value) / dt : 0.f;
    };
    // Each side takes the slope of its own segment: for keys (0,0), (1,10), (3,10) the middle key
    // arrives with 10 and leaves with 0. The first key borrows the slope after it, the last
    // repeats the slope before it, and a lone key is flat.
    float in = i > 0 ? slope(i - 1, i) : (i + 1 < raw.size() ? slope(i, i + 1) : 0.f);
    float out = i + 1 < raw.size() ? slope(i, i + 1) : in;
    raw[i].k.inTangent = in;
    raw[i].k.outTangent = out;
  }
  AnimationCurve curve;
  for (auto& r : raw) curve.AddKey(r.k);
  return curve;
}

}  // namespace

AnimationClip AnimationClip::FromJson(const std::string& name, const Json& j, std::vector<std::string>* problems) {
  AnimationClip clip;
  clip.name = name;
  if (!j.is_object()) {
    Problem(problems, name, "not an object");
    return clip;
  }
  // Latest key or event time so far; it becomes the clip's length unless the file gives a valid
  // one.
  float last = 0;
  for (const char* list : {"curves", "events"})
    if (auto it = j.find(list); it != j.end() && !it->is_array()) Problem(problems, name, std::string("field '") + list + "' is not a list");
  if (auto it = j.find("curves"); it != j.end() && it->is_array()) {
    for (const auto& c : *it) {
      if (!c.is_object()) {
        Problem(problems, name, "field 'curves' holds a curve that is not an object");
        continue;
      }
      if (c.contains("path") && !c["path"].is_string()) Problem(problems, name, "a curve's field 'path' is not a text");
      if (c.contains("keys") && !c["keys"].is_array()) Problem(problems, name, "a curve's field 'keys' is not a list");
      // A missing or unreadable path becomes "", which binds the curve to the animated object
      // itself.
      std::string path = c.contains("path") && c["path"].is_string() ? c["path"].get<std::string>() : std::string();
      std::string prop = c.contains("property") && c["property"].is_string() ? c["property"].get<std::string>() : std::string();
      const Json keys = c.contains("keys") && c["keys"].is_array() ? c["keys"] : Json::array();
      if (keys.empty()) Problem(problems, name, "a curve of '" + prop + "' has no keys");
      if (prop == "sprite") {
        AnimSpriteBinding b{path, {}};
        for (const auto& key : keys) {
          float t = 0;
          if (!key.is_array() || key.size() < 2 || !ReadNumber(key[0], t) || !key[1].is_string()) {
            Problem(problems, name, "sprite key is not [time, \"name\"]");
            continue;
          }
          b.keys.push_back({t, key[1].get<std::string>()});
        }
        // SpriteAt stops at the first key later than its time, so it needs this order.
        std::stable_sort(b.keys.begin(), b.keys.end(), [](auto& a, auto& b2) { return a.time < b2.time; });
        if (!b.keys.empty()) last = std::max(last, b.keys.back().time);
        clip.sprites.push_back(std::move(b));
        continue;
      }
      auto p = PropertyFromName(prop);
      if (!p) {
        Problem(problems, name, "unknown property '" + prop + "'");
        continue;
      }
      AnimCurveBinding b{path, *p, ReadCurve(keys, *p == AnimProperty::Active, name, prop, problems)};
      last = std::max(last, b.curve.endTime());
      clip.curves.push_back(std::move(b));
    }
  }
  if (auto it = j.find("events"); it != j.end() && it->is_array()) {
    for (const auto& e : *it) {
      AnimationEvent ev;
      // An event without a time counts as time 0; an event without a function name is dropped.
      if (!e.is_object() || !e.contains("function") || !e["function"].is_string() ||
          !ReadNumber(e.contains("time") ? e["time"] : Json(0), ev.time)) {
        Problem(problems, name, "an event needs a time and a function name");
        continue;
      }
      ev.function = e["function"].get<std::string>();
      // The first field that fits wins, in the order int, float, string. With "int": 2.5 and
      // "float": 3 the int is passed over and the argument is 3.0; with none fitting, the argument
      // stays empty.
      if (e.contains("int") && e["int"].is_number_integer()) ev.arg = e["int"].get<int>();
      else if (e.contains("float") && e["float"].is_number()) ev.arg = e["float"].get<float>();
      else if (e.contains("string") && e["string"].is_string()) ev.arg = e["string"].get<std::string>();
      // An argument of the wrong kind is dropped: the handler gets none rather than a guess.
      auto wrongKind = [&](const char* field, bool fits, const char* wanted) {
        if (e.contains(field) && !fits)
          Problem(problems, name, "event '" + ev.function + "': field '" + field + "' is not " + wanted + "; it is left out");
      };
      // All three fields are checked, whichever one was taken, so a bad "string" beside a good
      // "int" is still reported.
      wrongKind("int", e.contains("int") && e["int"].is_number_integer(), "a whole number");
      wrongKind("float", e.contains("float") && e["float"].is_number(), "a number");
      wrongKind("string", e.contains("string") && e["string"].is_string(), "a text");
      last = std::max(last, ev.time);
      clip.events.push_back(std::move(ev));
    }
    // Events falling in the same step fire in list order; the stable sort keeps file order among
    // equal times.
    std::stable_sort(clip.events.begin(), clip.events.end(), [](auto& a, auto& b) { return a.time < b.time; });
  }
  clip.length = last;
  if (!j.contains("length") && clip.curves.empty() && clip.sprites.empty() && clip.events.empty())
    Problem(problems, name, "has no length, curves or events");
  if (auto it = j.find("length"); it != j.end()) {
    float len = 0;
    // A given length may be shorter or longer than the last key. A negative or non-numeric one is
    // reported and the derived length stands.
    if (ReadNumber(*it, len) && len >= 0) clip.length = len;
    else Problem(problems, name, "length is not a number of seconds");
  }
  // These events are reported but stay in the clip.
  for (auto& ev : clip.events)
    if (ev.time > clip.length + 1e-5f || ev.time < 0)
      Problem(problems, name, "event '" + ev.function + "' at time " + std::to_string(ev.time) + " lies outside the clip");
  return clip;
}

bool AnimationClip::HasEvent(const std::string& function) const {
  return std::any_of(events.begin(), events.end(), [&](const AnimationEvent& e) { return e.function == function; });
}

// Before the first key the first key already counts. With keys at 0, 0.5 and 1, t = 0.7 gives the
// key at 0.5. The result points into the binding, so it lasts no longer than the binding's key
// list; the animator compares these pointers to see whether the sprite changed.
const AnimSpriteKey* AnimationClip::SpriteAt(const AnimSpriteBinding& binding, float t) {
  if (binding.keys.empty()) return nullptr;
  const AnimSpriteKey* found = &binding.keys.front();
  for (const auto& k : binding.keys) {
    if (k.time <= t + 1e-5f) found = &k;
    else break;
  }
  return found;
}

std::optional<AnimProperty> AnimationClip::PropertyFromName(const std::string& name) {
  for (auto& [p, n] : kProperties)
    if (name == n) return p;
  return std::nullopt;
}

// "?" answers a value that has no row in the table.
const char* AnimationClip::PropertyName(AnimProperty property) {
  for (auto& [p, n] : kProperties)
    if (p == property) return n;
  return "?";
}

}  // namespace engine
