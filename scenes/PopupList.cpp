#include "scenes/PopupList.h"

#include <algorithm>
#include <map>

#include "engine/core/Log.h"

namespace scenes {

namespace {

struct Registered {
  engine::PrefabRef prefab;
  std::vector<std::string> scenes;
};

struct Registry {
  std::map<std::string, Registered> templates;
  std::vector<engine::PrefabRef> tutorials;
};

Registry& TheRegistry() {
  static Registry r;
  return r;
}

}  // namespace

const std::vector<std::string>& PopupList::FieldNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> v;
#define GQ_POPUP_NAME(name) v.push_back(#name);
    GQ_POPUP_FIELDS_BEFORE_TUTORIALS(GQ_POPUP_NAME)
    v.push_back(kTutorialsField);
    GQ_POPUP_FIELDS_AFTER_TUTORIALS(GQ_POPUP_NAME)
#undef GQ_POPUP_NAME
    return v;
  }();
  return names;
}

bool PopupList::IsField(const std::string& field) {
  const auto& names = FieldNames();
  return std::find(names.begin(), names.end(), field) != names.end();
}

engine::PrefabRef* PopupList::Slot(const std::string& field) {
#define GQ_POPUP_SLOT(name) \
  if (field == #name) return &name;
  GQ_POPUP_FIELDS_BEFORE_TUTORIALS(GQ_POPUP_SLOT)
  GQ_POPUP_FIELDS_AFTER_TUTORIALS(GQ_POPUP_SLOT)
#undef GQ_POPUP_SLOT
  return nullptr;
}

const engine::PrefabRef* PopupList::Slot(const std::string& field) const {
  return const_cast<PopupList*>(this)->Slot(field);
}

engine::PrefabRef PopupList::Get(const std::string& field) const {
  const engine::PrefabRef* slot = Slot(field);
  return slot ? *slot : nullptr;
}

engine::PrefabRef PopupList::Tutorial(int n) const {
  if (n < 0 || n >= static_cast<int>(TutorialsPopupList.size())) return nullptr;
  return TutorialsPopupList[static_cast<size_t>(n)];
}

bool PopupList::Set(const std::string& field, engine::PrefabRef prefab) {
  engine::PrefabRef* slot = Slot(field);
  if (!slot) return false;
  *slot = std::move(prefab);
  return true;
}

bool PopupList::RegisterTemplate(const std::string& field, engine::PrefabRef prefab, std::vector<std::string> sceneNames) {
  if (!IsField(field) || field == kTutorialsField) {
    engine::Log::Error("PopupList: '", field, "' is no template field; template not registered");
    return false;
  }
  TheRegistry().templates[field] = Registered{std::move(prefab), std::move(sceneNames)};
  return true;
}

void PopupList::RegisterTutorialTemplates(std::vector<engine::PrefabRef> prefabs) {
  TheRegistry().tutorials = std::move(prefabs);
}

void PopupList::UnregisterTemplate(const std::string& field) {
  if (field == kTutorialsField) TheRegistry().tutorials.clear();
  else TheRegistry().templates.erase(field);
}

void PopupList::FillFromRegistry(const std::string& sceneName) {
  for (const auto& [field, entry] : TheRegistry().templates) {
    const bool here = entry.scenes.empty() ||
                      std::find(entry.scenes.begin(), entry.scenes.end(), sceneName) != entry.scenes.end();
    Set(field, here ? entry.prefab : nullptr);
  }
  TutorialsPopupList = TheRegistry().tutorials;
}

}  // namespace scenes
