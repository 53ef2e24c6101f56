// Shared pieces of the game's look: the six piece colours and their shapes (each colour has its
// own silhouette so that colour-blind players can tell pieces apart), the glossy gem shading,
// cracks, sparkles and arrows, and the picture naming scheme. Every picture painter of the
// game is built from these, on a 128-unit design grid (one board cell).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/art/Canvas.h"
#include "engine/art/SpriteCatalogue.h"

namespace foundation::pictures {

using engine::art::Canvas;
using engine::art::Color;
using engine::art::Image;
using engine::art::Paint;
using engine::art::Path;
using engine::art::Point;
using engine::art::SpriteCatalogue;

inline constexpr int kCellPixels = 128;     // one board cell
inline constexpr float kDesign = 128.0f;    // design units across a cell picture
inline constexpr int kMissionPixels = 96;   // mission icons
inline constexpr int kColorCount = 6;       // RED..ORANGE
inline constexpr int kNoColor = 6;          // NONE

// Names as the block colour enumeration spells them; 6 is "NONE".
const char* ColorName(int color);
// "block.<ID>.<COLOR>.<hp>", "mission.<ID>.<COLOR>".
std::string BlockName(std::string_view id, int color, int hp);
std::string MissionName(std::string_view id, int color);

Color PieceColor(int color);
// The colour's silhouette centred on (64, 64) and about 100 units across.
Path PieceShape(int color);
// The same silhouette centred on `centre`, `size` units across.
Path PieceShapeAt(int color, Point centre, float size);

// Glossy gem shading of a filled shape: drop shadow, lit body, rim, highlight and sparkle.
void DrawGem(Canvas& c, const Path& shape, Color base, bool shadow = true);
// A flat, light-on-dark badge of a colour's silhouette (emblems on boxes, glass, fish).
void DrawEmblem(Canvas& c, int color, Point centre, float size, float alpha = 1.0f);
// A four-point twinkle.
void DrawSparkle(Canvas& c, Point at, float radius, float alpha = 1.0f);
// Jagged cracks from around `centre`; more `count` means more damage. Seeded, so stable.
void DrawCracks(Canvas& c, int seed, int count, Point centre, float radius, Color color, float width = 3.0f);
// A horizontal double-headed arrow centred on (64, 64) spanning `length`.
Path DoubleArrow(float length, float thickness, float headSize);
// A single arrow pointing right, centred on (64, 64).
Path Arrow(float length, float thickness, float headSize);
// Outline + fill of a path with a soft shadow; the usual look of white marks on pieces.
void DrawMark(Canvas& c, const Path& mark, const Paint& fill, Color outline, float outlineWidth = 4.0f);
// A rounded tile filling most of the cell, shaded top-light; the common body of obstacles.
void DrawTile(Canvas& c, float inset, float radius, Color base, Color rim);

// Registers a cell-sized picture painted on the design grid.
void RegisterCell(SpriteCatalogue& cat, const std::string& name, std::function<void(Canvas&)> paint,
                  int pixels = kCellPixels);
// Registers a picture of any size; the painter's canvas spans `designWidth` units across.
void RegisterSized(SpriteCatalogue& cat, const std::string& name, int width, int height, float designWidth,
                   std::function<void(Canvas&)> paint);

}  // namespace foundation::pictures
