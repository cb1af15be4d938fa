#pragma once
#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "desktop/render/Atlas.h"
#include "desktop/render/DrawCounter.h"
#include "desktop/render/GlProgram.h"
#include "desktop/render/TextImages.h"

class Camera;
class Widget;
class Label;
class Sprite;

// A label's text as the last frame drew it: its box and the extent of its letters' ink,
// both as world rectangles (x0, y0, x1, y1).
struct DrawnText {
  const Label* label = nullptr;
  glm::vec4 box{0.0f};
  glm::vec4 drawn{0.0f};
  bool brokenWord = false;  // a word wider than the box, broken across lines
};

// Draws the interface a camera sees: sprites (picture, nine-slice picture or plain
// rounded quad, with their fill; a high-density screen takes the pictures' @2x twins), labels through SDL2_ttf, the caret of the field being typed into; in depth
// order, faded by widget alpha, cut to their scroll panel's window. Everything shares
// one atlas texture, so a camera's interface is one draw call.
class UiPass {
 public:
  explicit UiPass(TextImages& text);
  ~UiPass();
  UiPass(const UiPass&) = delete;
  UiPass& operator=(const UiPass&) = delete;

  // Finds the widgets of the running scene, once a frame before the cameras draw.
  void collect();
  void draw(const Camera& camera, const std::array<bool, 32>& layers, RenderStats& stats);
  // Every text the last frame drew, in no particular order.
  std::vector<DrawnText> drawnTexts() const;

 private:
  struct Item {
    Widget* widget;
    int order;  // tree order, for widgets of equal depth
  };
  void build(const Camera& camera, const std::vector<Item>& items);
  // A picture in the atlas: its region, its size in pixels and pixels per interface unit.
  struct Picture {
    glm::vec4 uv{0.0f};
    glm::vec2 size{0.0f};
    float density = 1.0f;
  };
  void addSprite(const Camera& camera, const Sprite& sprite);
  void addLabel(const Camera& camera, const Label& label, bool caret);
  const glm::vec4* textRegion(const std::string& text, int pixels, float width, TextAlign align, bool outline,
                              float unit, glm::vec2& size, glm::vec4& ink, bool& brokenWord);
  static constexpr float kSizeStep = 1.06f;
  void quad(const std::array<glm::vec3, 4>& corners, const glm::vec4& uv,
            const glm::vec4& colour, const glm::vec4& fill, const glm::vec2& size);
  // `local` is the piece's place in its widget (x0, y0, x1, y1 from 0 to 1).
  void quad(const std::array<glm::vec3, 4>& corners, const glm::vec4& uv, const glm::vec4& colour,
            const glm::vec4& fill, const glm::vec2& size, const glm::vec4& local);
  // The picture at `path`, or its twin on a dense screen; none when neither can be shown.
  const Picture* picture(const std::string& path, bool dense);
  const Picture* load(const std::string& path, float density);

  TextImages& m_Text;
  Atlas m_Atlas;
  std::unique_ptr<GlProgram> mp_Program;
  GLuint mn_VertexArray = 0;
  GLuint mn_Buffer = 0;
  std::vector<Item> mlst_Items;
  std::vector<Item> mlst_Seen;
  std::vector<float> mlst_Vertices;
  std::unordered_set<std::string> mlst_MissingPictures;
  std::unordered_map<std::string, Picture> mlst_Pictures;
  glm::vec4 mvec_Clip{0.0f};
  std::unordered_map<const Label*, DrawnText> mlst_Drawn;
  // Each text picture's inked columns (left, right) in its pixels, by atlas key; emptied
  // with the atlas.
  struct Ink {
    glm::vec4 columnsAndRows{0.0f};
    bool brokenWord = false;
  };
  std::unordered_map<std::string, Ink> mlst_Ink;
};
