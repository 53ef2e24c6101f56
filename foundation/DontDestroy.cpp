#include "foundation/DontDestroy.h"

#include "engine/core/GameObject.h"

namespace foundation {

// No check for a second copy: which objects carry this is the scenes' business.
void DontDestroy::Start() { engine::GameObject::DontDestroyOnLoad(&gameObject()); }

}  // namespace foundation
