// A clip of an animator state: curves that key properties of the animated object or of a child
// reached by a slash path, sprite-name keys, and named events at clip times. Read from the
// "clips" section of a controller file (format in assets/anim/README.md); the Animator samples
// and applies it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Json.h"

namespace engine {

enum class AnimProperty {
  PositionX, PositionY, Rotation, ScaleX, ScaleY, ColorR, ColorG, ColorB, ColorA, Alpha, Active,
};

struct AnimCurveBinding {
  std::string path;  // "" is the animated object itself, else "Child/Sub"
  AnimProperty property = AnimProperty::PositionX;
  AnimationCurve curve;  // Active keys are steps: on while the value is 0.5 or more
};

struct AnimSpriteKey {
  float time = 0;
  std::string sprite;
};

struct AnimSpriteBinding {
  std::string path;
  std::vector<AnimSpriteKey> keys;  // sorted; each holds until the next
};

struct AnimationEvent {
  float time = 0;
  std::string function;
  MessageArg arg;
};

class AnimationClip {
 public:
  std::string name;
  float length = 0;  // seconds
  std::vector<AnimCurveBinding> curves;
  std::vector<AnimSpriteBinding> sprites;
  std::vector<AnimationEvent> events;  // sorted by time

  // Problems are appended as "clip 'X': ..." lines; what can be read is kept.
  static AnimationClip FromJson(const std::string& name, const Json& j, std::vector<std::string>* problems);

  bool HasEvent(const std::string& function) const;
  // The sprite keyed at time t (the first key before it), or null without keys.
  static const AnimSpriteKey* SpriteAt(const AnimSpriteBinding& binding, float t);

  static std::optional<AnimProperty> PropertyFromName(const std::string& name);
  static const char* PropertyName(AnimProperty property);
};

}  // namespace engine
