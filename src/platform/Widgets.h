#pragma once
// The interface toolkit: widgets as behaviours of scene objects, laid out in the scene
// files, so the game finds them by path ("UI Root/UI_Ingame/btnClear").
//
// How to draw them (the renderer reads only what is below):
// - Draw every Widget (Label, Sprite, plain Widget has nothing of its own to draw) whose
//   isVisible() is true, with the camera whose culling mask holds its object's layer.
//   Order within a camera: ascending `depth`, ties in tree order (depth first).
// - Geometry: localRect() is the rectangle (x0, y0, x1, y1) in the object's own units,
//   pivot applied; corners() gives its four world points (bottom left, bottom right,
//   top right, top left) through the object's localToWorldMatrix(). Interface units are
//   screen pixels of a 720x1280 portrait screen under the UI camera.
// - Colour: finalColor() is the colour with its alpha multiplied by the alpha of this
//   widget and of every widget above it in the tree (a fading panel fades its content).
// - Sprite: shownPicture() is a path under Resources/ (empty: a plain quad of the
//   colour). Where the screen has more than one pixel per interface unit, the picture's
//   high-density twin ("UI/Coin@2x.png" beside "UI/Coin.png") is drawn when there is one.
//   A picture is tinted by the colour. With a `border` (left, bottom, right, top in
//   interface units) it is drawn nine-slice: its corners keep their size, its edges
//   stretch along and its middle both ways; the picture's border in pixels is `border`
//   at one pixel a unit (two for the twin). Only the part given by `fillAmount` is
//   drawn: Horizontal from the left, Vertical from the bottom, Radial360 clockwise from
//   the top; `fillInvert` starts from the other end.
// - Label: displayText() (already translated) at `fontSize` pixels, aligned by
//   `alignment` inside localRect(), wrapped at the rectangle's width, in finalColor().
//   With `shrinkToFit`, a text taller or wider than the rectangle is drawn smaller, in
//   steps, until it fits or reaches `kSmallestShrink` of its size.
// - Clipping: clipPanel() is the nearest ScrollPanel above the widget; draw only inside
//   its worldClipRect() (x0, y0, x1, y1 in world units; a scissor box on screen).
// - InputField: its `label` object carries the Label that shows the typed value (or the
//   placeholder); draw a caret after it while isSelected().
#include <array>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/Scene.h"

class ScrollPanel;

enum class Pivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// A rectangle of the interface with a size, pivot, drawing depth, colour and alpha. On
// its own it draws nothing: it groups and fades what lies below it (a panel).
class Widget : public BehaviourOf<Widget> {
 public:
  static constexpr const char* kTypeName = "Widget";

  glm::vec2 size{100.0f, 100.0f};
  Pivot pivot = Pivot::Center;
  int depth = 0;
  float alpha = 1.0f;
  glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};

  void fields(FieldVisitor& v) override;

  // This widget's alpha times that of the nearest widget above it, and so on up.
  float finalAlpha() const;
  glm::vec4 finalColor() const;
  glm::vec4 localRect() const;
  std::array<glm::vec3, 4> corners() const;
  ScrollPanel* clipPanel() const;
  // Active, enabled, not fully transparent.
  bool isVisible() const;

  // The first widget of any kind on `object`; none if it has none.
  static Widget* of(const SceneObject* object);
};

// Gives a widget kind its copy and type name (as BehaviourOf does for behaviours).
template <typename T>
class WidgetKind : public Widget {
 public:
  std::unique_ptr<Behaviour> clone() const override {
    return std::make_unique<T>(static_cast<const T&>(*this));
  }
  const char* typeName() const override { return T::kTypeName; }
};

enum class TextAlignment { Left, Center, Right };

// A text label. With `localized` set, `text` is a source text shown through the game's
// translation (texts written into scene files); texts set by the game are shown as given.
class Label : public WidgetKind<Label> {
 public:
  static constexpr const char* kTypeName = "Label";

  std::string text;
  bool localized = false;
  int fontSize = 32;
  TextAlignment alignment = TextAlignment::Center;
  // For boxes whose texts vary (popups, translated captions): smaller letters rather
  // than letters outside the box.
  bool shrinkToFit = false;
  static constexpr float kSmallestShrink = 0.33f;

  void fields(FieldVisitor& v) override;
  void setText(const std::string& value) { text = value; }
  std::string displayText() const;

  // The translation of source texts; the game installs its own at start.
  static void setTranslator(std::function<std::string(const std::string&)> translate);
};

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

// A picture or a plain coloured rectangle, optionally drawn only in part (gauges).
class Sprite : public WidgetKind<Sprite> {
 public:
  static constexpr const char* kTypeName = "Sprite";

  std::string picture;
  glm::vec4 border{0.0f};
  FillMethod fillMethod = FillMethod::None;
  bool fillInvert = false;

  void fields(FieldVisitor& v) override;
  // The picture to draw now: a Button on the same object shows its pressed or disabled
  // picture while it is pressed or disabled, when it has one.
  const std::string& shownPicture() const;
  bool isSliced() const { return border != glm::vec4(0.0f); }
  float fillAmount() const { return mf_FillAmount; }
  // Kept within 0 to 1, as gauges drawn past their ends would be.
  void setFillAmount(float value);

 private:
  float mf_FillAmount = 1.0f;
};

// A clickable control. Its object carries a BoxCollider that the UI camera's ray hits;
// a click runs the named methods (`clickTargets[i]`, `clickMethods[i]`, laid out in the
// scene file) and then the handlers the game added.
class Button : public BehaviourOf<Button> {
 public:
  static constexpr const char* kTypeName = "Button";

  std::vector<SceneObject*> clickTargets;
  std::vector<std::string> clickMethods;
  // A disabled button ignores taps (click() still runs its handlers).
  bool isEnabled = true;
  // Pictures its object's Sprite shows while the button is held down or disabled
  // (empty: the sprite's own picture).
  std::string pressedPicture;
  std::string disabledPicture;

  void fields(FieldVisitor& v) override;
  // Held down by a touch or the mouse that has not turned into a drag.
  bool isPressed() const { return mbln_Pressed; }
  void setPressed(bool pressed) { mbln_Pressed = pressed; }
  void addOnClick(std::function<void()> handler);
  // Replaces every binding, the scene file's included.
  void setOnClick(std::function<void()> handler);
  void clearOnClick();
  // Runs the click handlers, as a tap on the button does.
  void click();

 private:
  std::vector<std::function<void()>> mlst_Handlers;
  bool mbln_Pressed = false;
};

enum class GridArrangement { Horizontal, Vertical };

// Lays its children out in cells: along a row (Horizontal) or a column (Vertical),
// starting a new line after `maxPerLine` cells (0: one line). Cell i sits at
// (column × cellWidth, −row × cellHeight) from the grid's origin.
class Grid : public BehaviourOf<Grid> {
 public:
  static constexpr const char* kTypeName = "Grid";

  GridArrangement arrangement = GridArrangement::Horizontal;
  float cellWidth = 200.0f;
  float cellHeight = 200.0f;
  int maxPerLine = 0;
  bool hideInactive = true;
  // Lays out at the end of the frame when set (after children were added this frame).
  bool repositionNow = false;

  void fields(FieldVisitor& v) override;
  void start() override;
  void lateUpdate() override;
  void reposition();
};

enum class ScrollMovement { Horizontal, Vertical, Unrestricted };

// A clipped window onto its children that the player drags. Scrolling moves the panel's
// local position and its clipping offset the other way, so the window stays in place.
class ScrollPanel : public BehaviourOf<ScrollPanel> {
 public:
  static constexpr const char* kTypeName = "ScrollPanel";

  // Centre (x, y) and size (width, height) of the window in the panel's own units.
  glm::vec4 clipRect{0.0f, 0.0f, 720.0f, 1280.0f};
  glm::vec2 clipOffset{0.0f};
  ScrollMovement movement = ScrollMovement::Vertical;
  // Scrolling stops where the content's widgets would leave the window; content smaller
  // than the window stays at its top (or left).
  bool restrictWithinContent = true;

  // How fast a flung list slows once let go: its speed falls by e every 1/decay seconds.
  float momentumDecay = 5.0f;

  void fields(FieldVisitor& v) override;
  void awake() override;
  void update() override;
  void onDestroy() override;
  // The panels of this game thread's scenes that have woken and are not destroyed yet,
  // in no particular order.
  static const std::vector<ScrollPanel*>& awakePanels();
  // The window in world units: x0, y0, x1, y1.
  glm::vec4 worldClipRect() const;
  bool contains(const glm::vec3& world) const;
  // Scrolls the content by `delta` in the panel parent's units, along the allowed axes.
  void scroll(glm::vec2 delta);
  // The player's finger: held on the list (stopping a fling), dragging it by `delta`,
  // and let go, when the list coasts on at the finger's last speed and slows down.
  void hold();
  void drag(glm::vec2 delta);
  void release();
  bool isCoasting() const { return mbln_Coasting; }
  // Puts the panel back at a stored position and clipping offset.
  void restore(glm::vec2 localPosition, glm::vec2 offset);
  // With `restrictWithinContent`, moves the window back onto the content after the
  // content changed size under it (a grid laid out again); scrolling does it by itself.
  void keepContentInView();

 private:
  void coast(float dt);

  glm::vec2 mvec_Velocity{0.0f};
  glm::vec2 mvec_FrameDrag{0.0f};
  bool mbln_Held = false;
  bool mbln_Coasting = false;
};

// A field the player types into. Selected by a tap, it takes the typed text of each
// frame; "\b" erases the last character, "\n" or "\r" ends the typing.
class InputField : public BehaviourOf<InputField> {
 public:
  static constexpr const char* kTypeName = "InputField";

  std::string value;
  std::string defaultText;  // shown while the value is empty
  int characterLimit = 0;   // characters, not bytes; 0: no limit
  SceneObject* label = nullptr;

  void fields(FieldVisitor& v) override;
  void start() override;
  void update() override;
  void onDisable() override;
  void setValue(const std::string& text);
  bool isSelected() const;
  void setSelected(bool selected);

  static InputField* selected();

 private:
  void refreshLabel();
};

// Put beside a Camera: each frame it casts the presses of touches (or, with no touch,
// of the left mouse button) through that camera. The first collider hit is pressed; a
// release over the same object without dragging clicks its Button or selects its
// InputField. Dragging a pressed object inside a ScrollPanel scrolls the panel.
class UICamera : public BehaviourOf<UICamera> {
 public:
  static constexpr const char* kTypeName = "UICamera";

  float dragThreshold = 12.0f;  // screen pixels before a press becomes a drag
  float maxDistance = 1000.0f;

  void fields(FieldVisitor& v) override;
  void update() override;

  // The object whose collider the camera's ray through `screen` hits first, skipping
  // hits outside the window of their scroll panel; none if nothing is hit.
  SceneObject* raycast(glm::vec2 screen) const;
  // The scroll panel whose window lies under `screen`, for a press between its rows.
  SceneObject* panelUnder(glm::vec2 screen) const;

 private:
  struct Press {
    int pointer = 0;
    ObjectHandle object;
    glm::vec2 start{0.0f};
    glm::vec2 last{0.0f};
    bool dragging = false;
  };
  void pressed(int pointer, glm::vec2 screen);
  // Drops the pointer's press (and the pressed look of its button) without a click.
  void forget(int pointer);
  void moved(int pointer, glm::vec2 screen);
  void released(int pointer, glm::vec2 screen);
  std::vector<Press> mlst_Presses;
};
