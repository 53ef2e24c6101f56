#include "presentation/AnimationManager.h"

#include "engine/core/Runtime.h"

namespace presentation {

int AnimationManager::AnimCount = 0;
int AnimationManager::RainbowCount = 0;
int AnimationManager::FactionCount = 0;

void AnimationManager::Clear() {
  AnimCount = 0;
  RainbowCount = 0;
  FactionCount = 0;
}

AnimationManager* AnimationManager::GetInstance() {
  return engine::Runtime::Get().FindObjectOfType<AnimationManager>();
}

}  // namespace presentation
