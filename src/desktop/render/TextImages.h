#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

struct _TTF_Font;

// A line or paragraph of text drawn once into pixels: white letters, with a dark
// outline when asked (it keeps light text readable on bright scenes).
struct TextImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // rows top down
  // The columns and rows the letters cover (right and bottom exclusive): a wrapped
  // paragraph's picture is as wide as its wrap, and every line as tall as the font's.
  int inkLeft = 0;
  int inkTop = 0;
  int inkRight = 0;
  int inkBottom = 0;
};

enum class TextAlign { Left, Center, Right };

// Draws text with SDL2_ttf in one font (NanumGothic: Hangul and Latin) at any pixel size.
class TextImages {
 public:
  explicit TextImages(std::filesystem::path fontFile);
  ~TextImages();
  TextImages(const TextImages&) = delete;
  TextImages& operator=(const TextImages&) = delete;

  bool ready() const { return mbln_Ready; }
  // `wrapWidth` in pixels (0: no wrapping, lines break only at "\n").
  TextImage draw(const std::string& text, int pixelSize, int wrapWidth, TextAlign align, bool outline);
  // Pixels of the text's widest word (between spaces and line breaks) on one line: a
  // wrap narrower than this breaks the word.
  int widestWord(const std::string& text, int pixelSize, bool outline);

 private:
  _TTF_Font* font(int pixelSize, bool outline);
  std::filesystem::path m_FontFile;
  bool mbln_Inited = false;
  bool mbln_Ready = false;
  std::map<std::pair<int, bool>, _TTF_Font*> mlst_Fonts;
};
