#include "scenes/LayoutDump.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/Device.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/driver/Driver.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextMetrics.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UiDraw.h"
#include "scenes/PopupPanel.h"
#include "scenes/TappableList.h"

namespace scenes {

namespace {

using engine::GameObject;
using engine::Json;
using engine::Rect;

float R1(float v) { return std::round(v * 10.f) / 10.f; }
Json RectJson(const Rect& r) { return Json::array({R1(r.x), R1(r.y), R1(r.width), R1(r.height)}); }
Rect RectOf(const Json& j) { return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()}; }

// Where letters of w x h go in the box by the label's alignment, as the renderer places them.
Rect Place(const Rect& box, float w, float h, engine::ui::TextAnchor a) {
  const int col = int(a) % 3, row = int(a) / 3;
  const float x = col == 0 ? box.x : col == 1 ? box.x + (box.width - w) / 2 : box.x + box.width - w;
  const float y = row == 2 ? box.y : row == 1 ? box.y + (box.height - h) / 2 : box.y + box.height - h;
  return {x, y, w, h};
}

bool IsUnderPath(const std::string& path, const std::string& root) {
  return path.size() > root.size() && path.compare(0, root.size(), root) == 0 && path[root.size()] == '/';
}

// The popup (index in the alive list, bottom first) an object belongs to; -1 for the scene.
int PopupIndexOf(const GameObject* g, const std::vector<TappableList::AlivePopup>& popups) {
  for (; g; g = g->parent())
    for (size_t i = 0; i < popups.size(); ++i)
      if (popups[i].object == g) return static_cast<int>(i);
  return -1;
}

int PopupIndexOfName(const std::string& coveredBy, const std::vector<TappableList::AlivePopup>& popups) {
  const std::string head = coveredBy.substr(0, coveredBy.find('/'));
  for (size_t i = popups.size(); i-- > 0;)
    if (popups[i].object->name() == head) return static_cast<int>(i);
  return -1;
}

// How far r reaches out of `inside` on its worst side, in pixels; 0 when it lies within.
float Overshoot(const Rect& r, const Rect& inside) {
  const float left = inside.x - r.x, bottom = inside.y - r.y;
  const float right = (r.x + r.width) - (inside.x + inside.width), top = (r.y + r.height) - (inside.y + inside.height);
  return std::max({0.f, left, bottom, right, top});
}

Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

bool IsUnder(const GameObject* g, const GameObject* root) {
  for (; g; g = g->parent())
    if (g == root) return true;
  return false;
}

// The scroll view whose content holds g, if any: its rows move under the bars around it.
const GameObject* ScrollOf(const GameObject* g) {
  for (const GameObject* up = g ? g->parent() : nullptr; up; up = up->parent())
    if (up->GetComponent<engine::ui::ScrollRect>()) return up;
  return nullptr;
}

// What takes presses and lies wholly over an item hides it: a popup's dim over the scene, a
// list's backdrop over the map, the navigator's panel over the stage buttons it opens on.
struct Cover {
  size_t index;
  Rect rect;
  const GameObject* object;
};

std::vector<Cover> Covers(const std::vector<engine::ui::CanvasItem>& items) {
  std::vector<Cover> out;
  for (size_t i = 0; i < items.size(); ++i) {
    const auto& it = items[i];
    if (!it.graphic->raycastTarget || !it.blocksRaycasts || dynamic_cast<engine::ui::UIText*>(it.graphic)) continue;
    Rect r = it.screen;
    if (it.clipped) r = Intersect(r, it.clip);
    if (r.width < 40 || r.height < 40) continue;
    out.push_back({i, r, &it.graphic->gameObject()});
  }
  return out;
}

// The cover drawn later that lies wholly over the item, if any.
const Cover* CoveredBy(size_t index, const GameObject* g, const Rect& rect, const std::vector<Cover>& covers) {
  for (const Cover& c : covers) {
    if (c.index <= index || IsUnder(g, c.object)) continue;
    // Its own control's picture does not hide a label.
    if (IsUnder(c.object, g) || (g->parent() && c.object == g->parent())) continue;
    if (c.rect.x <= rect.x + 0.5f && c.rect.y <= rect.y + 0.5f && c.rect.x + c.rect.width >= rect.x + rect.width - 0.5f &&
        c.rect.y + c.rect.height >= rect.y + rect.height - 0.5f)
      return &c;
  }
  return nullptr;
}

bool Hidden(size_t index, const GameObject* g, const Rect& rect, const std::vector<Cover>& covers) {
  return CoveredBy(index, g, rect, covers) != nullptr;
}

bool FillsScreen(const Rect& r, float W, float H) { return r.width * r.height >= 0.6f * W * H; }

// The scene a stage is played in, where the ad banner shows, and the canvas the ads draw on.
constexpr const char* kPlayScene = "GameScene";
constexpr const char* kAdCanvas = "AdCanvas/";

// A pixel of slack: rounding of scaled sizes and font sizes, never a visible fault.
constexpr float kSlack = 1.5f;
// Controls may touch: a pulsing current stage grows into its neighbours' edges by a few pixels.
constexpr float kOverlap = 5.f;

bool Catcher(const Json& tap, const Rect& screen) {
  const Rect r = RectOf(tap["rect"]);
  return r.width * r.height >= 0.6f * screen.width * screen.height;
}

}  // namespace

Json LayoutDump::Dump() {
  const float W = float(engine::Device::ScreenWidth()), H = float(engine::Device::ScreenHeight());
  Json out{{"screen", RectJson({0, 0, W, H})}, {"safe", RectJson(engine::Device::SafeArea())}};
  const auto items = engine::ui::CanvasWalk::Collect();
  const auto covers = Covers(items);
  const auto popups = TappableList::AlivePopups();
  std::map<const GameObject*, size_t> itemOf;
  Json texts = Json::array();
  for (size_t i = 0; i < items.size(); ++i) {
    const auto& it = items[i];
    const GameObject* owner = &it.graphic->gameObject();
    if (!itemOf.count(owner)) itemOf[owner] = i;
    auto* label = dynamic_cast<engine::ui::UIText*>(it.graphic);
    // A later popup or a panel of the scene over a scene's label hides it by design; a picture
    // of the label's own popup lying over it hides it by mistake (a gauge over its own text).
    const Cover* cover = CoveredBy(i, owner, it.screen, covers);
    const int popupOfLabel = PopupIndexOf(owner, popups);
    if (cover && !(label && popupOfLabel >= 0 && PopupIndexOf(cover->object, popups) == popupOfLabel &&
                   !FillsScreen(cover->rect, W, H)))
      continue;
    if (!label || label->text.empty()) continue;
    if (label->DrawColor(it.alpha).a <= 0.02f) continue;
    Rect box = it.screen;
    if (box.width <= 0 || box.height <= 0) continue;
    // On a turned wheel a label's letters stay upright and move with its box's centre.
    const engine::Vec2 centre = box.Center(), turned = engine::ui::UiDraw::Turned(*owner, centre);
    box.x += turned.x - centre.x;
    box.y += turned.y - centre.y;
    const engine::ui::UIText::Drawn d = label->DrawnAt(it.pixelScale);
    const int px = d.pixels;
    const engine::Vec2 ink = d.ink;
    const Rect drawn = Place(box, ink.x, ink.y, label->alignment);
    const bool fits = ink.x <= box.width + kSlack && ink.y <= box.height + kSlack;
    Json t{{"path", owner->Path()}, {"text", label->text}, {"rect", RectJson(drawn)}, {"box", RectJson(box)},
           {"fits", fits}, {"size", px}};
    if (it.clipped) t["clip"] = RectJson(it.clip);
    if (const GameObject* scroll = ScrollOf(owner)) t["scroll"] = scroll->Path();
    // A solid picture of the same popup (or of the scene, for the scene's labels) drawn over the
    // letters hides them from the eye: an icon beside a button's caption reaching over it, a
    // gauge over its own text. Only a picture laid out beside the label (the same parent) is
    // judged by its box touching the letters: others (badges, glows, round stage buttons) are
    // round or ragged in their boxes, so only one over nearly all the letters counts.
    Rect letters = drawn;
    if (it.clipped) letters = Intersect(letters, it.clip);
    // What the label is laid out in: a glow drawn around all of it (the current stage's ring) or
    // its backdrop frames it rather than covering its letters.
    const auto* homeRect = owner->parent() ? owner->parent()->GetComponent<engine::ui::RectTransform>() : nullptr;
    const Rect home = homeRect ? homeRect->ScreenRect() : Rect{};
    for (size_t k = i + 1; k < items.size() && letters.width > 0 && letters.height > 0; ++k) {
      const auto& over = items[k];
      const GameObject* g = &over.graphic->gameObject();
      if (dynamic_cast<engine::ui::UIText*>(over.graphic) || IsUnder(g, owner)) continue;
      if (over.graphic->DrawColor(over.alpha).a < 0.9f || FillsScreen(over.screen, W, H)) continue;
      if (PopupIndexOf(g, popups) != popupOfLabel) continue;
      if (homeRect && Intersect(over.screen, home).width * Intersect(over.screen, home).height >= home.width * home.height - 1.f)
        continue;
      // A piece of a turned wheel is not drawn where its upright box lies.
      const engine::Vec2 c = over.screen.Center(), turned = engine::ui::UiDraw::Turned(*g, c);
      if (std::abs(turned.x - c.x) > 0.5f || std::abs(turned.y - c.y) > 0.5f) continue;
      // Rows of one list scroll under each other's edges; the list's clip is the judge there.
      if (ScrollOf(g) != ScrollOf(owner)) continue;
      Rect o = Intersect(letters, over.screen);
      if (over.clipped) o = Intersect(o, over.clip);
      const bool beside = g->parent() == owner->parent();
      // A line across the letters thinner than a quarter of them is a strike through an old price.
      const bool strike = over.screen.height < 0.25f * letters.height;
      const bool wholly = o.width * o.height >= 0.9f * letters.width * letters.height;
      if (o.width > kOverlap && o.height > kOverlap && ((beside && !strike) || wholly)) {
        t["drawn_over_by"] = g->Path();
        t["drawn_over"] = RectJson(o);
        break;
      }
    }
    // The popup frame it is drawn on, whose line its letters must keep off; a label on a control
    // of its own (a button, a tab, a coin purse) is drawn on that instead.
    for (const GameObject* up = owner->parent(); up; up = up->parent()) {
      if (PopupPanel::IsFrame(*up)) {
        if (const auto found = itemOf.find(up); found != itemOf.end()) {
          t["frame"] = RectJson(items[found->second].screen);
          t["frame_picture"] = up->GetComponent<engine::ui::UIImage>()->sprite;
        }
        break;
      }
      const auto* backdrop = up->GetComponent<engine::ui::UIImage>();
      if (backdrop && !backdrop->sprite.empty() && backdrop->color.a > 0.05f) break;
    }
    texts.push_back(std::move(t));
  }
  out["texts"] = std::move(texts);

  Json taps = Json::array();
  for (const TappableList::Entry& e : TappableList::Collect(true)) {
    if (!e.object) continue;
    // Under a popup opened later, a control is meant to be out of reach: the popup covers the scene.
    if (!e.reachable && !e.coveredBy.empty()) {
      const int mine = PopupIndexOf(e.object, popups), over = PopupIndexOfName(e.coveredBy, popups);
      if (over > mine) continue;
    }
    const auto found = itemOf.find(e.object);
    if (found != itemOf.end() && Hidden(found->second, e.object, items[found->second].screen, covers)) continue;
    Json t{{"name", e.name}, {"path", e.object->Path()}, {"rect", RectJson(e.rect)},
           {"covered_by", e.reachable || e.coveredBy.empty() ? Json(nullptr) : Json(e.coveredBy)},
           {"reachable", e.reachable}};
    if (found != itemOf.end()) {
      const auto& mine = items[found->second];
      if (mine.clipped) t["clip"] = RectJson(mine.clip);
      // What is drawn over the centre though it lets presses through (a cloud, a banner, a
      // label of another control) hides the control from the eye all the same.
      const engine::Vec2 c = e.rect.Center();
      for (size_t k = items.size(); k-- > found->second + 1;) {
        const auto& over = items[k];
        const GameObject* g = &over.graphic->gameObject();
        if (IsUnder(g, e.object) || !over.screen.Contains(c) || (over.clipped && !over.clip.Contains(c))) continue;
        // Drifting clouds and fluttering butterflies pass over the map thin or small; what hides
        // a control is solid and about its size.
        if (over.graphic->DrawColor(over.alpha).a < 0.9f) continue;
        if (over.screen.width * over.screen.height < 0.5f * e.rect.width * e.rect.height) continue;
        if (dynamic_cast<engine::ui::UIText*>(over.graphic)) continue;  // letters: the texts' own check
        if (over.graphic->raycastTarget && over.blocksRaycasts) break;  // the press's own judge above
        t["drawn_over_by"] = g->Path();
        break;
      }
    }
    if (const GameObject* scroll = ScrollOf(e.object)) t["scroll"] = scroll->Path();
    taps.push_back(std::move(t));
  }
  out["tappables"] = std::move(taps);

  // In a stage the ad network's banner holds the screen's bottom strip over everything, and a
  // press there lands on the ad: what the stage and its popups show must stand above it. Where
  // no ad shows now (no network) the strip is kept all the same, but for a popup holding a
  // native ad, which hides the banner while it is up.
  Rect strip{};
  const GameObject* native = GameObject::Find("NativeAdPanel");
  if (const GameObject* banner = GameObject::Find("AdBanner"); banner && banner->activeInHierarchy()) {
    strip = engine::ui::EnsureRect(const_cast<GameObject&>(*banner)).ScreenRect();
  } else if (const engine::Scene* scene = engine::SceneManager::GetActiveScene();
             scene && scene->name() == kPlayScene && !(native && native->activeInHierarchy())) {
    const float h = engine::ui::SafeArea::kBannerHeight * W / 1080;
    strip = {0, 0, W, h};
  }
  if (strip.width > 0 && strip.height > 0) {
    out["banner"] = RectJson(strip);
    Json under = Json::array();
    for (const auto& it : items) {
      const GameObject* g = &it.graphic->gameObject();
      if (dynamic_cast<engine::ui::UIText*>(it.graphic) || g->Path().find(kAdCanvas) != std::string::npos) continue;
      if (it.graphic->DrawColor(it.alpha).a < 0.05f || FillsScreen(it.screen, W, H)) continue;
      // A scene's bar backdrop across the whole width is its ground, not a thing to read or press;
      // a popup's frame is read with what stands on it.
      if (it.screen.width >= 0.9f * W && PopupIndexOf(g, popups) < 0) continue;
      Rect r = it.clipped ? Intersect(it.screen, it.clip) : it.screen;
      const Rect o = Intersect(r, strip);
      if (o.width > kSlack && o.height > kSlack) under.push_back({{"path", g->Path()}, {"rect", RectJson(r)}, {"by", R1(o.height)}});
    }
    out["pictures_under_banner"] = std::move(under);
  }
  return out;
}

std::vector<Json> LayoutDump::Faults(const Json& layout, const Json& where) {
  std::vector<Json> faults;
  auto add = [&](Json f) {
    for (auto& [k, v] : where.items()) f[k] = v;
    faults.push_back(std::move(f));
  };
  const Rect screen = RectOf(layout["screen"]), safe = RectOf(layout["safe"]);
  // What a scroll view clips may run past the screen and the safe area: it is only partly shown.
  auto bounds = [&](const Json& e, const char* kind, const std::string& name) {
    // A scroll view's content moves past the edges and under the bars by design.
    if (e.contains("clip") || e.contains("scroll")) return;
    const Rect r = RectOf(e["rect"]);
    if (r.width <= 0 || r.height <= 0) return;
    // A tap-anywhere area over the whole screen reaches under the notch by design.
    if (Overshoot(screen, r) <= kSlack) return;
    // Wholly off the screen is not shown now (a list's rows scrolled away), not shown wrong.
    if (Intersect(r, screen).width <= 0 || Intersect(r, screen).height <= 0) return;
    if (const float o = Overshoot(r, screen); o > kSlack)
      add({{"fault", std::string(kind) + "_outside_screen"}, {"object", name}, {"by", R1(o)}, {"rect", e["rect"]}});
    else if (const float s = Overshoot(r, safe); s > kSlack)
      add({{"fault", std::string(kind) + "_outside_safe_area"}, {"object", name}, {"by", R1(s)}, {"rect", e["rect"]}});
  };
  for (const Json& t : layout["texts"]) {
    const std::string path = t["path"].get<std::string>();
    if (!t["fits"].get<bool>()) {
      const Rect r = RectOf(t["rect"]), b = RectOf(t["box"]);
      add({{"fault", "text_past_its_box"}, {"object", path}, {"text", t["text"]},
           {"by", Json::array({R1(std::max(0.f, r.width - b.width)), R1(std::max(0.f, r.height - b.height))})},
           {"size", t["size"]}});
    }
    bounds(t, "text", path);
    if (t.contains("drawn_over_by")) {
      const Rect o = RectOf(t["drawn_over"]);
      add({{"fault", "text_drawn_over"}, {"object", path}, {"text", t["text"]}, {"by_object", t["drawn_over_by"]},
           {"by", Json::array({R1(o.width), R1(o.height)})}});
    }
    if (t.contains("frame")) {
      Rect r = RectOf(t["rect"]);
      if (t.contains("clip")) r = Intersect(r, RectOf(t["clip"]));
      if (r.width > 0 && r.height > 0)
        if (const float o = PopupPanel::IntoFrameLine(RectOf(t["frame"]), t.value("frame_picture", ""), r); o > kSlack)
          add({{"fault", "text_on_frame_line"}, {"object", path}, {"text", t["text"]}, {"by", R1(o)}, {"frame", t["frame"]}});
    }
    // A box reaching past the screen's edge lets its letters be fitted to run off it.
    if (!t.contains("clip") && !t.contains("scroll")) {
      const Rect b = RectOf(t["box"]);
      if (const float o = Overshoot(b, screen); o > kSlack && Intersect(b, screen).width > 0 && Intersect(b, screen).height > 0)
        add({{"fault", "text_box_outside_screen"}, {"object", path}, {"text", t["text"]}, {"by", R1(o)}, {"box", t["box"]}});
    }
  }
  if (layout.contains("banner")) {
    const Rect strip = RectOf(layout["banner"]);
    auto under = [&](const Json& e) {
      // The ad's own canvas: the banner and its words.
      if (e.value("path", std::string()).find(kAdCanvas) != std::string::npos) return 0.f;
      const Rect o = Intersect(RectOf(e["rect"]), strip);
      return o.width > kSlack && o.height > kSlack ? o.height : 0.f;
    };
    for (const Json& t : layout["tappables"])
      if (!Catcher(t, screen) && !t.contains("scroll"))
        if (const float by = under(t); by > 0) add({{"fault", "tappable_under_banner"}, {"object", t["name"]}, {"by", R1(by)}});
    for (const Json& t : layout["texts"])
      if (!t.contains("scroll"))
        if (const float by = under(t); by > 0)
          add({{"fault", "text_under_banner"}, {"object", t["path"]}, {"text", t["text"]}, {"by", R1(by)}});
    for (const Json& p : layout.value("pictures_under_banner", Json::array()))
      add({{"fault", "picture_under_banner"}, {"object", p["path"]}, {"by", p["by"]}});
  }
  const Json& taps = layout["tappables"];
  for (const Json& t : taps) {
    const std::string name = t["name"].get<std::string>();
    // A scroll view's rows pass under the bars around it; the bars themselves must stay clear.
    const bool scrolled = t.contains("scroll");
    auto outsideItsScroll = [&](const Json& by) {
      if (!scrolled || !by.is_string()) return false;
      for (const Json& o : taps)
        if (o["name"] == by) return !(o.contains("scroll") && o["scroll"] == t["scroll"]);
      return true;
    };
    if (!t["covered_by"].is_null() && !outsideItsScroll(t["covered_by"]))
      add({{"fault", "tappable_covered"}, {"object", name}, {"by", t["covered_by"]}});
    if (t.contains("drawn_over_by") && !Catcher(t, screen)) {
      const std::string by = t["drawn_over_by"];
      const bool sameScroll = scrolled && IsUnderPath(by, t["scroll"].get<std::string>());
      if (!scrolled || sameScroll) add({{"fault", "tappable_drawn_over"}, {"object", name}, {"by", by}});
    }
    bounds(t, "tappable", name);
  }
  // Two controls on one spot: a finger cannot tell them apart. A control inside another (a
  // button on a card) is one place by design.
  for (size_t i = 0; i < taps.size(); ++i)
    for (size_t j = i + 1; j < taps.size(); ++j) {
      const std::string pi = taps[i]["path"], pj = taps[j]["path"];
      if (IsUnderPath(pi, pj) || IsUnderPath(pj, pi)) continue;
      if (!taps[i]["reachable"].get<bool>() || !taps[j]["reachable"].get<bool>()) continue;
      if (taps[i].value("scroll", std::string()) != taps[j].value("scroll", std::string())) continue;
      // A catcher of taps anywhere (tap to go on) lies under everything by design.
      if (Catcher(taps[i], screen) || Catcher(taps[j], screen)) continue;
      Rect a = RectOf(taps[i]["rect"]), b = RectOf(taps[j]["rect"]);
      if (taps[i].contains("clip")) a = Intersect(a, RectOf(taps[i]["clip"]));
      if (taps[j].contains("clip")) b = Intersect(b, RectOf(taps[j]["clip"]));
      const Rect o = Intersect(a, b);
      if (o.width > kOverlap && o.height > kOverlap)
        add({{"fault", "tappables_overlap"}, {"object", taps[i]["name"]}, {"other", taps[j]["name"]},
             {"by", Json::array({R1(o.width), R1(o.height)})}});
    }
  // Letters over letters read as neither: two labels of one control, of one panel or of the
  // scene alike.
  const Json& texts = layout["texts"];
  for (size_t i = 0; i < texts.size(); ++i)
    for (size_t j = i + 1; j < texts.size(); ++j) {
      const std::string pi = texts[i]["path"], pj = texts[j]["path"];
      if (pi == pj) continue;
      // Rows scrolling under a bar are the scroll view's way; letters within one list are not.
      if (texts[i].value("scroll", std::string()) != texts[j].value("scroll", std::string())) continue;
      Rect a = RectOf(texts[i]["rect"]), b = RectOf(texts[j]["rect"]);
      if (texts[i].contains("clip")) a = Intersect(a, RectOf(texts[i]["clip"]));
      if (texts[j].contains("clip")) b = Intersect(b, RectOf(texts[j]["clip"]));
      const Rect o = Intersect(a, b);
      // The same words drawn twice nearly on one spot are one label with its shadow or glow.
      const float smaller = std::min(a.width * a.height, b.width * b.height);
      if (texts[i]["text"] == texts[j]["text"] && smaller > 0 && o.width * o.height >= 0.8f * smaller) continue;
      if (o.width > 2 * kSlack && o.height > 2 * kSlack)
        add({{"fault", "texts_overlap"}, {"object", pi}, {"other", pj}, {"text", texts[i]["text"]},
             {"other_text", texts[j]["text"]}, {"by", Json::array({R1(o.width), R1(o.height)})}});
    }
  return faults;
}

void LayoutDump::Register() { engine::Driver::Get().AddDumpSection("layout", [] { return Dump(); }); }

}  // namespace scenes
