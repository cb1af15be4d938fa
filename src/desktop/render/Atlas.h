#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>
#include <glm/vec4.hpp>

// One big texture holding every label's text and every sprite picture, so the whole
// interface of a camera draws in one call. Rows are filled left to right, one shelf
// after another; when it is full it starts over empty and what is still needed is put
// back on first use.
class Atlas {
 public:
  static constexpr int kSize = 2048;

  Atlas();
  ~Atlas();
  Atlas(const Atlas&) = delete;
  Atlas& operator=(const Atlas&) = delete;

  // Where `key` sits: u0, v0, u1, v1; none when it is not in the atlas.
  const glm::vec4* find(const std::string& key);
  // Puts an RGBA image (rows top down) in under `key`; none when it cannot fit even in
  // an empty atlas. Emptying it to make room changes the other regions: ask again.
  const glm::vec4* place(const std::string& key, int width, int height, const std::uint8_t* rgba);
  // A white texel for plain quads.
  glm::vec4 white() const { return m_White; }
  GLuint texture() const { return mn_Texture; }
  // Counts the times it had to start over (each one means new uploads).
  int resets() const { return mn_Resets; }

 private:
  void reset();
  GLuint mn_Texture = 0;
  int mn_ShelfX = 0;
  int mn_ShelfY = 0;
  int mn_ShelfHeight = 0;
  int mn_Resets = 0;
  glm::vec4 m_White{0.0f};
  std::unordered_map<std::string, glm::vec4> mlst_Regions;
};
