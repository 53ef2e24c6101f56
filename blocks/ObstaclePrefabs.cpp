/*
 * Lists the templates from which obstacles are made, each a name joined to the component class
 * that gives it its behaviour. Single-cell obstacles go through BlockPrefab, while the big objects
 * use BigPrefab, which gives them a sprite renderer, their class and their clip targets.
 */
#include "blocks/ObstaclePrefabs.h"

#include <string>

#include "blocks/Actiniaria.h"
#include "blocks/BlockPrefabs.h"
#include "blocks/ChameleonBlock.h"
#include "blocks/Clam.h"
#include "blocks/Cloud.h"
#include "blocks/Dice.h"
#include "blocks/DoubleBlock.h"
#include "blocks/DuckPond.h"
#include "blocks/Fizz.h"
#include "blocks/GearCore.h"
#include "blocks/GiftBox.h"
#include "blocks/ObBombCreator.h"
#include "blocks/ObConnection.h"
#include "blocks/ObLavaCreator.h"
#include "blocks/ObstacleBlock.h"
#include "blocks/ObstacleFaction.h"
#include "blocks/SideBigObject.h"
#include "blocks/SideColorBigObject.h"
#include "blocks/SideDirectionBigObject.h"
#include "blocks/TurnBox.h"
#include "engine/render/SpriteRenderer.h"

namespace blocks {

namespace {

template <class T>
engine::PrefabRef BigPrefab(const char* name) {
  // The lambda keeps the bare pointer, not a copy of the text, so the name must outlive the
  // template. The string literals passed below do.
  return engine::MakePrefab(name, [name](engine::GameObject& g) {
    g.AddComponent<engine::SpriteRenderer>();
    g.AddComponent<T>();
    AddClipTargets(g, name);
  });
}

}  // namespace

// Each call builds a new list. A new obstacle class needs its own entry here to have a template;
// Lava shows the other case, a separate template on the plain ObstacleBlock, driven by its rules
// alone.
std::vector<engine::PrefabRef> ObstaclePrefabs() {
  return {BlockPrefab<Dice>("Dice"),
          BlockPrefab<Cloud>("Cloud"),
          BlockPrefab<GiftBox>("GiftBox"),
          BlockPrefab<ChameleonBlock>("ChameleonBlock", "ChameleonBlock"),
          BlockPrefab<DuckPond>("DuckPond", "DuckPond"),
          BlockPrefab<GearCore>("GearCore"),
          BlockPrefab<Actiniaria>("Actiniaria"),
          BlockPrefab<Clam>("Clam"),
          BlockPrefab<TurnBox>("TurnBox"),
          BlockPrefab<Fizz>("Fizz", "Fizz"),
          BlockPrefab<DoubleBlock>("DoubleBlock"),
          BlockPrefab<ObConnection>("ObConnection"),
          BlockPrefab<ObLavaCreator>("ObLavaCreator"),
          // Spreading lava slides into its cell with its own clip.
          BlockPrefab<ObstacleBlock>("Lava", "Lava"),
          BlockPrefab<ObBombCreator>("ObBombCreator"),
          BlockPrefab<ObstacleFaction>("Faction", "Faction"),
          BigPrefab<SideBigObject>("BigSideObj"),
          BigPrefab<SideColorBigObject>("BigSideColorObj"),
          BigPrefab<SideDirectionBigObject>("BigSideDirectionObj")};
}

}  // namespace blocks
