#include "desktop/render/UiPass.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <glm/gtc/type_ptr.hpp>
#include <spdlog/spdlog.h>
#include <stb/stb_image.h>

#include "platform/Camera.h"
#include "platform/Time.h"
#include "platform/Widgets.h"

namespace {
// The vertex stride in floats. It has to equal the sum of the attribute sizes in the constructor
// and the number of values quad() appends.
constexpr int kFloats = 21;  // position 3, uv 2, colour 4, local 2, size 2, fill 4, clip 4
// Widgets without a clip panel get a rectangle this large, so the shader needs no separate
// unclipped case.
constexpr float kNoClip = 1e9f;

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec2 aSize;
layout(location = 5) in vec4 aFill;
layout(location = 6) in vec4 aClip;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColour;
out vec2 vLocal;
out vec2 vSize;
out vec4 vFill;
out vec4 vClip;
void main() {
  vWorld = aPosition;
  vUv = aUv;
  vColour = aColour;
  vLocal = aLocal;
  vSize = aSize;
  vFill = aFill;
  vClip = aClip;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The clip rectangle is compared with world x and y. Fill mode 1 runs from the left, 2 from the
// bottom, and 3 clockwise from the top: an amount of 0.25 there leaves the upper right quarter,
// and invert reverses the direction. vFill.w is a corner radius in interface units; the distance
// to the rounded outline fades the edge over one unit.
const char* kFragment = R"(#version 330 core
in vec3 vWorld;
in vec2 vUv;
in vec4 vColour;
in vec2 vLocal;
in vec2 vSize;
in vec4 vFill;
in vec4 vClip;
uniform sampler2D uAtlas;
out vec4 fragColour;
void main() {
  if (vWorld.x < vClip.x || vWorld.y < vClip.y || vWorld.x > vClip.z || vWorld.y > vClip.w) discard;
  int mode = int(vFill.x + 0.5);
  float amount = vFill.y;
  bool invert = vFill.z > 0.5;
  if (mode == 1) {
    float t = invert ? 1.0 - vLocal.x : vLocal.x;
    if (t > amount) discard;
  } else if (mode == 2) {
    float t = invert ? 1.0 - vLocal.y : vLocal.y;
    if (t > amount) discard;
  } else if (mode == 3) {
    vec2 d = vLocal - 0.5;
    float turn = atan(d.x, d.y) / 6.2831853;
    if (turn < 0.0) turn += 1.0;
    if (invert) turn = 1.0 - turn;
    if (turn > amount) discard;
  }
  float edge = 1.0;
  if (vFill.w > 0.0) {
    vec2 p = vLocal * vSize - vSize * 0.5;
    vec2 q = abs(p) - (vSize * 0.5 - vec2(vFill.w));
    float distance = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vFill.w;
    edge = clamp(0.5 - distance, 0.0, 1.0);
  }
  vec4 texel = texture(uAtlas, vUv);
  fragColour = vec4(texel.rgb * vColour.rgb, texel.a * vColour.a * edge);
}
)";

// Adds an object's own widgets before those of its children, so at equal depth children are drawn
// over their parent. An inactive object drops its whole subtree.
void collectTree(SceneObject* object, std::vector<Widget*>& out) {
  if (!object->activeInHierarchy()) {
    return;
  }
  for (const auto& b : object->behaviours()) {
    if (auto* w = dynamic_cast<Widget*>(b.get()); w != nullptr && !object->isDestroyed()) {
      out.push_back(w);
    }
  }
  for (int i = 0; i < object->childCount(); ++i) {
    collectTree(object->child(i), out);
  }
}

TextAlign alignOf(TextAlignment a) {
  switch (a) {
    case TextAlignment::Left: return TextAlign::Left;
    case TextAlignment::Right: return TextAlign::Right;
    default: return TextAlign::Center;
  }
}

// Light letters get a dark rim so they read over bright scenery.
bool wantsOutline(const glm::vec4& colour) {
  // Weighted brightness, ignoring alpha: yellow (1, 1, 0) gives 0.886 and gets a rim, pure red
  // gives 0.299 and does not.
  return 0.299f * colour.r + 0.587f * colour.g + 0.114f * colour.b > 0.6f;
}

// "UI/Coin.png" -> "UI/Coin@2x.png": the high-density twin of a picture.
std::string twinOf(const std::string& path) {
  const std::size_t dot = path.rfind('.');
  const std::size_t slash = path.rfind('/');
  // A dot counts only after the last slash: "UI.v2/Coin" has no extension and becomes
  // "UI.v2/Coin@2x".
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return hasExtension ? path.substr(0, dot) + "@2x" + path.substr(dot) : path + "@2x";
}

// Screen pixels per interface unit along the object's x axis.
float pixelsPerUnit(const Camera& camera, const SceneObject* o) {
  const glm::vec3 origin = camera.worldToScreenPoint(o->transformPoint({0.0f, 0.0f, 0.0f}));
  const glm::vec3 unitX = camera.worldToScreenPoint(o->transformPoint({1.0f, 0.0f, 0.0f}));
  // Taking the length in both screen axes keeps the result right for a rotated object.
  return glm::length(glm::vec2(unitX - origin));
}

// The world rectangle (x0, y0, x1, y1) round a local one of the object.
glm::vec4 worldBox(const SceneObject* o, const glm::vec4& local) {
  const glm::vec3 a = o->transformPoint({local.x, local.y, 0.0f});
  const glm::vec3 b = o->transformPoint({local.z, local.w, 0.0f});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// Where the cuts of a nine-slice run along one axis: the rectangle's edges and the two
// borders in, shrunk alike when the rectangle is narrower than both borders together.
std::array<float, 4> cuts(float from, float to, float low, float high) {
  const float length = to - from;
  // With a length of 100 and borders of 80 and 120 the scale is 0.5, so the cuts fall at 0, 40, 40
  // and 100 and the middle piece vanishes. The second test avoids dividing by zero when there are
  // no borders.
  const float scale = low + high > length && low + high > 0.0f ? length / (low + high) : 1.0f;
  return {from, from + low * scale, to - high * scale, to};
}
}  // namespace

UiPass::UiPass(TextImages& text) : m_Text(text) {
  mp_Program = std::make_unique<GlProgram>(kVertex, kFragment, "interface");
  glGenVertexArrays(1, &mn_VertexArray);
  glGenBuffers(1, &mn_Buffer);
  glBindVertexArray(mn_VertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, mn_Buffer);
  // Sizes in the order of the shader's locations; the running offset places each attribute right
  // after the one before.
  const int sizes[] = {3, 2, 4, 2, 2, 4, 4};
  int offset = 0;
  for (GLuint a = 0; a < 7; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, kFloats * sizeof(float),
                          reinterpret_cast<void*>(static_cast<std::size_t>(offset) * sizeof(float)));
    offset += sizes[a];
  }
  glBindVertexArray(0);
}

UiPass::~UiPass() {
  glDeleteBuffers(1, &mn_Buffer);
  glDeleteVertexArrays(1, &mn_VertexArray);
}

void UiPass::collect() {
  std::vector<Widget*> widgets;
  for (SceneObject* root : Scene::roots()) {
    collectTree(root, widgets);
  }
  mlst_Items.clear();
  mlst_Drawn.clear();
  for (std::size_t i = 0; i < widgets.size(); ++i) {
    if (widgets[i]->isVisible()) {
      mlst_Items.push_back({widgets[i], static_cast<int>(i)});
    }
  }
  std::stable_sort(mlst_Items.begin(), mlst_Items.end(),
                   [](const Item& a, const Item& b) { return a.widget->depth < b.widget->depth; });
}

const UiPass::Picture* UiPass::picture(const std::string& path, bool dense) {
  if (dense) {
    // Falls through to the plain picture when the twin cannot be loaded; the density of 2 tells
    // the slicing code that one unit is two picture pixels.
    if (const Picture* twin = load(twinOf(path), 2.0f)) {
      return twin;
    }
  }
  return load(path, 1.0f);
}

const UiPass::Picture* UiPass::load(const std::string& path, float density) {
  // The prefix keeps pictures apart from rendered text, whose keys in the same atlas begin with
  // "txt:".
  const std::string key = "pic:" + path;
  if (const glm::vec4* region = m_Atlas.find(key)) {
    Picture& known = mlst_Pictures[path];
    known.uv = *region;  // the atlas may have moved it since
    return &known;
  }
  // A failure is remembered, so a missing or oversized picture is neither read nor logged again on
  // each frame.
  if (mlst_MissingPictures.count(path) != 0) {
    return nullptr;
  }
  const auto bytes = Resources::loadBytes(path);
  int w = 0;
  int h = 0;
  int channels = 0;
  // The last argument forces four channels whatever the file holds, giving the atlas RGBA pixels.
  stbi_uc* pixels = bytes ? stbi_load_from_memory(bytes->data(), static_cast<int>(bytes->size()), &w, &h, &channels, 4)
                          : nullptr;
  if (pixels == nullptr) {
    // A missing twin is no fault: the plain picture stands in for it.
    if (density == 1.0f) {
      spdlog::warn("picture \"{}\" cannot be shown: {}", path, bytes ? stbi_failure_reason() : "no such resource");
    }
    mlst_MissingPictures.insert(path);
    return nullptr;
  }
  const glm::vec4* region = m_Atlas.place(key, w, h, pixels);
  stbi_image_free(pixels);
  if (region == nullptr) {
    spdlog::warn("picture \"{}\" ({}x{}) is too big for the interface atlas", path, w, h);
    mlst_MissingPictures.insert(path);
    return nullptr;
  }
  return &(mlst_Pictures[path] = Picture{*region, glm::vec2(w, h), density});
}

// Here uv holds left, top, right and bottom in the atlas, while local holds left, bottom, right
// and top as shares of the whole widget. The clip rectangle is not passed in: it is whatever
// build() last stored in mvec_Clip.
void UiPass::quad(const std::array<glm::vec3, 4>& c, const glm::vec4& uv, const glm::vec4& colour,
                  const glm::vec4& fill, const glm::vec2& size, const glm::vec4& local) {
  // Corners: bottom left, bottom right, top right, top left; v runs down the picture.
  const glm::vec2 uvs[4] = {{uv.x, uv.w}, {uv.z, uv.w}, {uv.z, uv.y}, {uv.x, uv.y}};
  const glm::vec2 locals[4] = {{local.x, local.y}, {local.z, local.y}, {local.z, local.w}, {local.x, local.w}};
  // Two triangles sharing the diagonal from bottom left to top right, six vertices in all, since
  // the draw uses no index buffer.
  for (int corner : {0, 1, 2, 0, 2, 3}) {
    const glm::vec3& p = c[static_cast<std::size_t>(corner)];
    mlst_Vertices.insert(mlst_Vertices.end(),
                         {p.x, p.y, p.z, uvs[corner].x, uvs[corner].y, colour.r, colour.g, colour.b, colour.a,
                          locals[corner].x, locals[corner].y, size.x, size.y, fill.x, fill.y, fill.z, fill.w,
                          mvec_Clip.x, mvec_Clip.y, mvec_Clip.z, mvec_Clip.w});
  }
}

void UiPass::quad(const std::array<glm::vec3, 4>& c, const glm::vec4& uv, const glm::vec4& colour,
                  const glm::vec4& fill, const glm::vec2& size) {
  quad(c, uv, colour, fill, size, glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));
}

void UiPass::addSprite(const Camera& camera, const Sprite& sprite) {
  const glm::vec4 rect = sprite.localRect();
  const glm::vec2 size(rect.z - rect.x, rect.w - rect.y);
  const std::string& path = sprite.shownPicture();
  // The twin is wanted only above 1.01 pixels per unit, so a scale of 1 with a little rounding
  // error stays with the plain picture. A picture that fails to load leaves null here, and the
  // sprite is drawn as a plain quad.
  const Picture* shown = path.empty() ? nullptr : picture(path, pixelsPerUnit(camera, sprite.gameObject()) > 1.01f);
  // Plain quads get softly rounded corners, as buttons and panels of a casual game do.
  const float rounding = shown == nullptr ? std::min(14.0f, 0.25f * std::min(size.x, size.y)) : 0.0f;
  const glm::vec4 fill(static_cast<float>(sprite.fillMethod), sprite.fillAmount(), sprite.fillInvert ? 1.0f : 0.0f,
                       rounding);
  if (shown == nullptr || !sprite.isSliced()) {
    quad(sprite.corners(), shown != nullptr ? shown->uv : m_Atlas.white(), sprite.finalColor(), fill, size);
    return;
  }
  // Nine pieces; each keeps its place in the whole rectangle so the fill still runs
  // across the sprite as one.
  const glm::vec4& b = sprite.border;
  const std::array<float, 4> xs = cuts(rect.x, rect.z, b.x, b.z);
  const std::array<float, 4> ys = cuts(rect.y, rect.w, b.y, b.w);
  const glm::vec4& uv = shown->uv;
  // Atlas distance per picture pixel. Borders are in interface units, so they are multiplied by
  // the density first: a border of 10 covers 20 pixels of a twin. The clamps below keep the cuts
  // inside this picture's region, away from its neighbours.
  const glm::vec2 texel((uv.z - uv.x) / shown->size.x, (uv.w - uv.y) / shown->size.y);
  const float d = shown->density;
  // Picture rows run top down: v grows as y falls.
  const std::array<float, 4> us = {uv.x, std::min(uv.x + b.x * d * texel.x, uv.z), std::max(uv.z - b.z * d * texel.x, uv.x), uv.z};
  const std::array<float, 4> vs = {uv.w, std::max(uv.w - b.y * d * texel.y, uv.y), std::min(uv.y + b.w * d * texel.y, uv.w), uv.y};
  const SceneObject* o = sprite.gameObject();
  const glm::vec4 colour = sprite.finalColor();
  for (std::size_t row = 0; row < 3; ++row) {
    for (std::size_t column = 0; column < 3; ++column) {
      const float x0 = xs[column];
      const float x1 = xs[column + 1];
      const float y0 = ys[row];
      const float y1 = ys[row + 1];
      // Skips pieces with no area, such as those of a zero border. It also protects the divisions
      // by size below, since a sprite without width or height has no piece that gets past it.
      if (x1 - x0 <= 0.0f || y1 - y0 <= 0.0f) {
        continue;
      }
      const std::array<glm::vec3, 4> corners = {o->transformPoint({x0, y0, 0}), o->transformPoint({x1, y0, 0}),
                                                o->transformPoint({x1, y1, 0}), o->transformPoint({x0, y1, 0})};
      // vs runs from the bottom up, so the next row's entry is the top edge of this piece.
      const glm::vec4 pieceUv(us[column], vs[row + 1], us[column + 1], vs[row]);
      const glm::vec4 local((x0 - rect.x) / size.x, (y0 - rect.y) / size.y, (x1 - rect.x) / size.x, (y1 - rect.y) / size.y);
      quad(corners, pieceUv, colour, fill, size, local);
    }
  }
}

// The picture of a label's text at a font size: its atlas region and its size in
// interface units; none when there is nothing to draw.
const glm::vec4* UiPass::textRegion(const std::string& text, int pixels, float width, TextAlign align, bool outline,
                                    float unit, glm::vec2& size, glm::vec4& ink, bool& brokenWord) {
  const int wrap = std::max(0, static_cast<int>(std::floor(width * unit)));
  const std::string key = fmt::format("txt:{}:{}:{}:{}:{}", pixels, wrap, static_cast<int>(align), outline, text);
  const glm::vec4* region = m_Atlas.find(key);
  auto inked = mlst_Ink.find(key);
  if (region == nullptr || inked == mlst_Ink.end()) {
    const TextImage image = m_Text.draw(text, pixels, wrap, align, outline);
    if (region == nullptr && image.width > 0) {
      region = m_Atlas.place(key, image.width, image.height, image.rgba.data());
    }
    const Ink measured{glm::vec4(image.inkLeft, image.inkTop, image.inkRight, image.inkBottom),
                       m_Text.widestWord(text, pixels, outline) > wrap && wrap > 0};
    inked = mlst_Ink.insert_or_assign(key, measured).first;
  }
  if (region != nullptr) {
    size = glm::vec2(region->z - region->x, region->w - region->y) * static_cast<float>(Atlas::kSize) / unit;
    ink = inked->second.columnsAndRows / unit;
    brokenWord = inked->second.brokenWord;
  }
  return region;
}

void UiPass::addLabel(const Camera& camera, const Label& label, bool caret) {
  const SceneObject* o = label.gameObject();
  const float scale = pixelsPerUnit(camera, o);
  if (!(scale > 0.01f)) {
    return;
  }
  const glm::vec4 rect = label.localRect();
  const glm::vec2 box(rect.z - rect.x, rect.w - rect.y);
  const std::string text = label.displayText();
  const glm::vec4 colour = label.finalColor();
  const bool outline = wantsOutline(colour);
  const TextAlign align = alignOf(label.alignment);
  // Sizes in steps of about 6 %, so a label that grows or shrinks in a tween reuses a
  // few pictures of its text instead of drawing a new one every frame.
  const float wanted = std::max(4.0f, static_cast<float>(label.fontSize) * scale);
  int step = static_cast<int>(std::lround(std::log(wanted) / std::log(kSizeStep)));
  const int smallest = static_cast<int>(std::lround(std::log(wanted * Label::kSmallestShrink) / std::log(kSizeStep)));

  float textRight = 0.5f * (rect.x + rect.z);
  if (!text.empty()) {
    glm::vec2 size(0.0f);
    glm::vec4 ink(0.0f);
    bool brokenWord = false;
    const auto pixelsAt = [](int at) { return static_cast<int>(std::lround(std::pow(kSizeStep, static_cast<float>(at)))); };
    // Pixels of the picture per interface unit, at the label's own size: a shrunk text
    // keeps its box's width to wrap in.
    const float unit = static_cast<float>(pixelsAt(step)) / static_cast<float>(std::max(label.fontSize, 1));
    const glm::vec4* region = nullptr;
    for (;; --step) {
      region = textRegion(text, pixelsAt(step), box.x, align, outline, unit, size, ink, brokenWord);
      // Whole lines in the box, and no word (a long number) broken across two.
      const bool fits = ink.z - ink.x <= box.x + 0.5f && size.y <= box.y + 0.5f && !brokenWord;
      if (region == nullptr || !label.shrinkToFit || fits || step <= smallest) {
        break;
      }
    }
    if (region != nullptr) {
      const float w = size.x;
      const float h = size.y;
      float x0 = rect.x;
      if (align == TextAlign::Center) x0 = 0.5f * (rect.x + rect.z) - 0.5f * w;
      if (align == TextAlign::Right) x0 = rect.z - w;
      const float y0 = 0.5f * (rect.y + rect.w) - 0.5f * h;
      const std::array<glm::vec3, 4> corners = {o->transformPoint({x0, y0, 0}), o->transformPoint({x0 + w, y0, 0}),
                                                o->transformPoint({x0 + w, y0 + h, 0}), o->transformPoint({x0, y0 + h, 0})};
      quad(corners, *region, colour, glm::vec4(0.0f), glm::vec2(w, h));
      textRight = x0 + w;
      // Ink rows run top down in the picture.
      mlst_Drawn[&label] =
          DrawnText{&label, worldBox(o, rect), worldBox(o, {x0 + ink.x, y0 + h - ink.w, x0 + ink.z, y0 + h - ink.y}),
                    brokenWord};
    }
  }
  // A blinking caret after the text while the field is typed into.
  if (caret && std::fmod(Time::realtimeSinceStartup(), 1.0f) < 0.55f) {
    const float h = static_cast<float>(label.fontSize);
    const float yMid = 0.5f * (rect.y + rect.w);
    const float x = textRight + 2.0f;
    const std::array<glm::vec3, 4> corners = {o->transformPoint({x, yMid - h * 0.5f, 0}), o->transformPoint({x + 3, yMid - h * 0.5f, 0}),
                                              o->transformPoint({x + 3, yMid + h * 0.5f, 0}), o->transformPoint({x, yMid + h * 0.5f, 0})};
    quad(corners, m_Atlas.white(), colour, glm::vec4(0.0f), glm::vec2(3.0f, h));
  }
}

std::vector<DrawnText> UiPass::drawnTexts() const {
  std::vector<DrawnText> texts;
  texts.reserve(mlst_Drawn.size());
  for (const auto& [label, drawn] : mlst_Drawn) {
    texts.push_back(drawn);
  }
  return texts;
}

void UiPass::build(const Camera& camera, const std::vector<Item>& items) {
  // One draw may build twice, so the vertices of the first pass must go.
  mlst_Vertices.clear();
  InputField* typing = InputField::selected();
  const SceneObject* typingLabel = typing != nullptr ? typing->label : nullptr;
  for (const Item& item : items) {
    Widget* w = item.widget;
    const ScrollPanel* panel = w->clipPanel();
    // Set before the widget's quads are added, because quad() copies it into each vertex; a late
    // change would clip by the previous widget's panel.
    mvec_Clip = panel != nullptr ? panel->worldClipRect() : glm::vec4(-kNoClip, -kNoClip, kNoClip, kNoClip);
    if (const auto* sprite = dynamic_cast<const Sprite*>(w)) {
      addSprite(camera, *sprite);
    } else if (const auto* label = dynamic_cast<const Label*>(w)) {
      addLabel(camera, *label, typingLabel != nullptr && label->gameObject() == typingLabel);
    }
  }
}

void UiPass::draw(const Camera& camera, const std::array<bool, 32>& layers, RenderStats& stats) {
  mlst_Seen.clear();
  for (const Item& item : mlst_Items) {
    const int layer = item.widget->gameObject()->layer();
    if (layer >= 0 && layer < 32 && layers[static_cast<std::size_t>(layer)]) {
      mlst_Seen.push_back(item);
    }
  }
  if (mlst_Seen.empty() || !mp_Program->valid()) {
    return;
  }
  const int resets = m_Atlas.resets();
  build(camera, mlst_Seen);
  // The atlas started over while this camera's widgets went in: earlier regions moved.
  if (m_Atlas.resets() != resets) {
    mlst_Ink.clear();
    build(camera, mlst_Seen);
  }
  if (mlst_Vertices.empty()) {
    return;
  }
  mp_Program->use();
  const glm::mat4 viewProjection = camera.projectionMatrix() * camera.viewMatrix();
  glUniformMatrix4fv(mp_Program->uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform1i(mp_Program->uniform("uAtlas"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, m_Atlas.texture());
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(mn_VertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, mn_Buffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mlst_Vertices.size() * sizeof(float)), mlst_Vertices.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(mlst_Vertices.size() / kFloats));
  ++stats.drawCalls;
  stats.widgets += static_cast<int>(mlst_Seen.size());
  glBindVertexArray(0);
  glDisable(GL_BLEND);
}
