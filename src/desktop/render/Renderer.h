#pragma once
#include <filesystem>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "desktop/render/DrawCounter.h"
#include "desktop/render/FrameTarget.h"
#include "desktop/render/MeshPass.h"
#include "desktop/render/SparkPass.h"
#include "desktop/render/TextImages.h"
#include "desktop/render/UiPass.h"

class Engine;

// Draws the running engine's scene with OpenGL: every enabled camera in depth order,
// each with its culling mask: meshes, sparks, then the interface and screen flashes.
// Needs a current GL 3.3 context (a GameWindow) for its whole life; from its start it
// answers the engine's screen copies.
class Renderer {
 public:
  Renderer(Engine& engine, const std::filesystem::path& fontFile);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Draws one frame at the game's screen size into the frame picture and answers the
  // screen copies the frame asked for.
  void render(glm::ivec2 screenSize);
  const RenderStats& stats() const { return m_Stats; }
  // The texts of the last frame with their boxes, for checking that they fit.
  std::vector<DrawnText> drawnTexts() const { return m_Ui.drawnTexts(); }
  // Pixels of the last frame; `area` from the bottom left, cut to the picture.
  Picture read(const PixelRect& area) const;
  Picture readAll() const { return read(PixelRect{0, 0, m_Target.size().x, m_Target.size().y}); }
  // Puts the last frame into the window's rectangle (x, y, w, h from the bottom left).
  void showIn(glm::ivec2 windowSize, const glm::ivec4& place) const { m_Target.showIn(windowSize, place); }

 private:
  FrameTarget m_Target;
  TextImages m_Text;
  MeshPass m_Meshes;
  SparkPass m_Sparks;
  UiPass m_Ui;
  RenderStats m_Stats;
  Engine& m_Engine;
};
