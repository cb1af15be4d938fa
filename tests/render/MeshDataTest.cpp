// The primitive meshes, the models read from glTF files, their sharing between copies
// and the renderers' own materials.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/Mesh.h"
#include "support/EngineFixture.h"

namespace {
// Every triangle faces the way its vertices' normals point, normals are unit length,
// indices stay in range, and the box holds every vertex.
void expectSound(const MeshData& m, const std::string& what) {
  ASSERT_FALSE(m.indices.empty()) << what;
  ASSERT_EQ(m.indices.size() % 3, 0u) << what;
  ASSERT_EQ(m.normals.size(), m.positions.size()) << what;
  int backwards = 0;
  for (std::size_t t = 0; t < m.indices.size(); t += 3) {
    for (int k = 0; k < 3; ++k) {
      ASSERT_LT(m.indices[t + static_cast<std::size_t>(k)], m.positions.size()) << what;
    }
    const glm::vec3 a = m.positions[m.indices[t]];
    const glm::vec3 b = m.positions[m.indices[t + 1]];
    const glm::vec3 c = m.positions[m.indices[t + 2]];
    const glm::vec3 n = m.normals[m.indices[t]] + m.normals[m.indices[t + 1]] + m.normals[m.indices[t + 2]];
    const glm::vec3 cross = glm::cross(b - a, c - a);
    backwards += glm::length(cross) > 1e-7f && glm::dot(cross, n) <= 0.0f;
  }
  EXPECT_EQ(backwards, 0) << what;
  for (std::size_t i = 0; i < m.positions.size(); ++i) {
    EXPECT_NEAR(glm::length(m.normals[i]), 1.0f, 1e-3f) << what;
    const Bounds slack{m.bounds.center, m.bounds.extents + glm::vec3(1e-5f)};
    EXPECT_TRUE(slack.contains(m.positions[i])) << what;
  }
}

TEST(MeshBuilderTest, PrimitivesAreClosedTheRightWayRoundAndSized) {
  struct Case {
    const char* name;
    MeshData mesh;
    glm::vec3 size;
  };
  const Case cases[] = {
      {"box", MeshBuilder::box({1, 2, 3}), {1, 2, 3}},
      {"sphere", MeshBuilder::sphere(0.5f, 16, 8), {1, 1, 1}},
      {"cylinder", MeshBuilder::cylinder(0.5f, 2.0f, 12), {1, 2, 1}},
      {"cone", MeshBuilder::cone(1.0f, 3.0f, 12), {2, 3, 2}},
      {"torus", MeshBuilder::torus(1.0f, 0.25f, 16, 8), {2.5f, 0.5f, 2.5f}},
      {"quad", MeshBuilder::quad({2, 4}), {2, 4, 0}},
  };
  for (const Case& c : cases) {
    expectSound(c.mesh, c.name);
    const glm::vec3 size = c.mesh.bounds.size();
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(size[axis], c.size[axis], 0.02f) << c.name << " axis " << axis;
    }
    EXPECT_LT(glm::length(c.mesh.bounds.center), 0.02f) << c.name;
  }
  // Closed shapes point their normals away from the middle.
  for (const MeshData& m : {MeshBuilder::box({1, 1, 1}), MeshBuilder::sphere(1.0f, 12, 6)}) {
    for (std::size_t i = 0; i < m.positions.size(); ++i) {
      EXPECT_GT(glm::dot(m.normals[i], m.positions[i]), 0.0f);
    }
  }
  // The quad faces a camera that looks along +z.
  EXPECT_EQ(MeshBuilder::quad({1, 1}).normals[0], glm::vec3(0, 0, -1));
}

TEST(MeshBuilderTest, TrianglesFromListsKeepColoursAndDropBrokenOnes) {
  const std::vector<float> xyz = {0, 0, 0, 0, 1, 0, 1, 0, 0, 1, 1, 0};
  const std::vector<float> rgba = {1, 0, 0, 1, 0, 1, 0, 1, 0, 0, 1, 1, 1, 1, 1, 1};
  // The second triangle names vertex 9, which does not exist; the last is incomplete.
  const MeshData m = MeshBuilder::fromTriangles(xyz, {0, 1, 2, 1, 9, 2, 1, 3}, rgba);
  ASSERT_EQ(m.indices.size(), 3u);
  expectSound(m, "triangles");
  EXPECT_EQ(m.normals[0], glm::vec3(0, 0, -1));
  ASSERT_EQ(m.colors.size(), 3u);
  EXPECT_EQ(m.colors[1], glm::vec4(0, 1, 0, 1));
  // Colours that do not match the vertices are left out rather than misread.
  EXPECT_TRUE(MeshBuilder::fromTriangles(xyz, {0, 1, 2}, {1, 0, 0}).colors.empty());
}

class MeshComponentsTest : public EngineTest {};

TEST_F(MeshComponentsTest, CopiesShareTheMeshButOwnTheirMaterial) {
  assets.write("Resources/Test/Block.json", R"({"name": "Block", "children": [{"name": "mesh", "behaviours": [
      {"type": "MeshFilter", "shape": "box", "size": [0.5, 0.5, 0.5]},
      {"type": "MeshRenderer", "color": [0.2, 0.4, 0.6, 1], "emissionColor": [0.1, 0, 0, 1], "shader": "DoubleSided"}]}]})");
  const SceneObject* original = Resources::load("Test/Block");
  ASSERT_NE(original, nullptr);
  SceneObject* a = Scene::instantiate(original);
  SceneObject* b = Scene::instantiate(original);
  auto* ra = a->find("mesh")->getComponent<MeshRenderer>();
  auto* rb = b->find("mesh")->getComponent<MeshRenderer>();
  ASSERT_NE(ra, nullptr);
  ASSERT_NE(rb, nullptr);
  EXPECT_EQ(ra->mesh(), rb->mesh());
  EXPECT_EQ(ra->mesh()->bounds.size(), glm::vec3(0.5f));
  EXPECT_EQ(ra->material().color(), glm::vec4(0.2f, 0.4f, 0.6f, 1));
  EXPECT_EQ(ra->material().getColor("_EmissionColor"), glm::vec4(0.1f, 0, 0, 1));
  EXPECT_TRUE(ra->material().doubleSided());

  // A hit flash on one block leaves the others and the template alone.
  ra->material().setColor("_EmissionColor", glm::vec4(1));
  ra->material().shader = "Standard";
  EXPECT_EQ(rb->material().getColor("_EmissionColor"), glm::vec4(0.1f, 0, 0, 1));
  EXPECT_EQ(original->find("mesh")->getComponent<MeshRenderer>()->material().emission(), glm::vec4(0.1f, 0, 0, 1));
  EXPECT_TRUE(rb->material().doubleSided());
  // Names other than the drawn colours are kept as given.
  EXPECT_FALSE(ra->material().hasProperty("_RimColor"));
  ra->material().setColor("_RimColor", glm::vec4(0.5f));
  EXPECT_EQ(ra->material().getColor("_RimColor"), glm::vec4(0.5f));
}

TEST_F(MeshComponentsTest, WorldBoundsFollowTheTransform) {
  SceneObject* o = Scene::create("crate");
  o->addComponent<MeshFilter>()->size = glm::vec3(2, 2, 2);
  auto* renderer = o->addComponent<MeshRenderer>();
  o->setPosition({10, 0, 0});
  o->setLocalScale(glm::vec3(3));
  o->setRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)));
  const Bounds b = renderer->bounds();
  EXPECT_NEAR(b.center.x, 10.0f, 1e-4f);
  EXPECT_NEAR(b.extents.x, 3.0f * std::sqrt(2.0f), 1e-3f);
  EXPECT_NEAR(b.extents.y, 3.0f, 1e-4f);
  EXPECT_NEAR(b.extents.z, 3.0f * std::sqrt(2.0f), 1e-3f);

  // Without a filter there is nothing to measure: an empty box at the object.
  SceneObject* bare = Scene::create("bare");
  bare->setPosition({1, 2, 3});
  const Bounds none = bare->addComponent<MeshRenderer>()->bounds();
  EXPECT_EQ(none.center, glm::vec3(1, 2, 3));
  EXPECT_EQ(none.size(), glm::vec3(0));
}

TEST_F(MeshComponentsTest, ChangedAndUnknownDescriptions) {
  auto* filter = Scene::create("thing")->addComponent<MeshFilter>();
  filter->shape = "sphere";
  const auto sphere = filter->sharedMesh();
  EXPECT_NEAR(sphere->bounds.size().x, 1.0f, 1e-3f);
  filter->radius = 2.0f;
  EXPECT_EQ(filter->sharedMesh(), sphere) << "kept until refreshed";
  filter->refresh();
  EXPECT_NEAR(filter->sharedMesh()->bounds.size().x, 4.0f, 1e-3f);
  filter->shape = "teapot";
  filter->refresh();
  EXPECT_TRUE(filter->sharedMesh()->indices.empty());
  auto custom = std::make_shared<const MeshData>(MeshBuilder::box({1, 1, 1}));
  filter->setMesh(custom);
  EXPECT_EQ(filter->sharedMesh(), custom);
}

// The small model tools/models/test_model.py makes: "Thing", placed at x = 5 in its
// file, holding a sharp red unit box lifted to y = 1 and a smooth blue ball of radius
// 0.5 two units beside it.
std::string thingGlb() {
  std::ifstream in(std::filesystem::path(__FILE__).parent_path() / "data" / "Thing.glb", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

MeshFilter* modelFilter(const std::string& model, const std::string& node) {
  auto* filter = Scene::create(node)->addComponent<MeshFilter>();
  filter->shape = "model";
  filter->model = model;
  filter->node = node;
  filter->refresh();
  return filter;
}

TEST_F(MeshComponentsTest, ModelNodeKeepsItsPartsPlacesColoursAndShading) {
  const std::string glb = thingGlb();
  ASSERT_GT(glb.size(), 100u);
  assets.write("Resources/Test/Thing.glb", glb);
  const auto mesh = modelFilter("Test/Thing.glb", "Thing")->sharedMesh();
  ASSERT_NE(mesh, nullptr);
  expectSound(*mesh, "Thing");
  // The node's own place in the file is left out; its parts' places are kept.
  EXPECT_NEAR(mesh->bounds.center.x, 1.0f, 1e-3f);
  EXPECT_NEAR(mesh->bounds.center.y, 1.0f, 1e-3f);
  EXPECT_NEAR(mesh->bounds.center.z, 0.0f, 1e-3f);
  EXPECT_NEAR(mesh->bounds.size().x, 3.0f, 1e-3f);
  EXPECT_NEAR(mesh->bounds.size().y, 1.0f, 1e-3f);
  ASSERT_EQ(mesh->colors.size(), mesh->positions.size());
  int red = 0;
  int blue = 0;
  int roundNormals = 0;
  for (std::size_t i = 0; i < mesh->positions.size(); ++i) {
    const glm::vec4 c = mesh->colors[i];
    const bool onBox = mesh->positions[i].x < 0.6f;
    EXPECT_EQ(c, onBox ? glm::vec4(1, 0, 0, 1) : glm::vec4(0, 0, 1, 1)) << "vertex " << i;
    red += onBox;
    blue += !onBox;
    // Box corners keep the faces' own normals; the ball's point away from its middle.
    const glm::vec3 n = mesh->normals[i];
    if (onBox) {
      EXPECT_NEAR(glm::max(glm::abs(n.x), glm::max(glm::abs(n.y), glm::abs(n.z))), 1.0f, 1e-3f)
          << "box normal " << i << " lies along one axis";
    } else {
      const glm::vec3 out = glm::normalize(mesh->positions[i] - glm::vec3(2, 1, 0));
      roundNormals += glm::dot(out, n) > 0.8f && glm::abs(n.x) < 0.999f && glm::abs(n.y) < 0.999f;
    }
  }
  EXPECT_EQ(red, 24) << "a sharp box has its four corners per face";
  EXPECT_GT(blue, 0);
  EXPECT_GT(roundNormals, blue / 2) << "the ball is shaded smooth";
  // Copies of the description share one mesh.
  EXPECT_EQ(modelFilter("Test/Thing.glb", "Thing")->sharedMesh(), mesh);
}

// A one-triangle binary glTF file written by hand: node "Root" holding "Tri", placed by a
// matrix (twice the size, three units along z), whose corners carry red, green and blue as
// normalised bytes under a material of half red. `indices` and `countOfPositions` let a
// case break the file.
std::string triangleGlb(const std::string& indices = "[0, 1, 2]", int countOfPositions = 3) {
  std::string bin;
  const auto put = [&](const auto& values) {
    bin.append(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(values[0]));
  };
  put(std::vector<float>{0, 0, 0, 1, 0, 0, 0, 1, 0});
  put(std::vector<float>{0, 0, 1, 0, 0, 1, 0, 0, 1});
  put(std::vector<std::uint8_t>{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255});
  const auto list = nlohmann::json::parse(indices).get<std::vector<std::uint16_t>>();
  put(list);
  while (bin.size() % 4 != 0) bin.push_back('\0');
  const nlohmann::json gltf = {
      {"asset", {{"version", "2.0"}}},
      {"scene", 0},
      {"scenes", {{{"nodes", {0}}}}},
      {"nodes", {{{"name", "Root"}, {"children", {1}}, {"translation", {9, 9, 9}}},
                 {{"name", "Tri"}, {"mesh", 0}, {"matrix", {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 3, 1}}}}},
      {"materials", {{{"pbrMetallicRoughness", {{"baseColorFactor", {0.5, 1, 1, 1}}}}}}},
      {"meshes", {{{"primitives", {{{"attributes", {{"POSITION", 0}, {"NORMAL", 1}, {"COLOR_0", 2}}}, {"indices", 3}, {"material", 0}}}}}}},
      {"buffers", {{{"byteLength", bin.size()}}}},
      {"bufferViews", {{{"buffer", 0}, {"byteOffset", 0}, {"byteLength", 36}},
                       {{"buffer", 0}, {"byteOffset", 36}, {"byteLength", 36}},
                       {{"buffer", 0}, {"byteOffset", 72}, {"byteLength", 12}},
                       {{"buffer", 0}, {"byteOffset", 84}, {"byteLength", list.size() * 2}}}},
      {"accessors", {{{"bufferView", 0}, {"componentType", 5126}, {"count", countOfPositions}, {"type", "VEC3"},
                      {"min", {0, 0, 0}}, {"max", {1, 1, 0}}},
                     {{"bufferView", 1}, {"componentType", 5126}, {"count", 3}, {"type", "VEC3"}},
                     {{"bufferView", 2}, {"componentType", 5121}, {"normalized", true}, {"count", 3}, {"type", "VEC4"}},
                     {{"bufferView", 3}, {"componentType", 5123}, {"count", list.size()}, {"type", "SCALAR"}}}}};
  std::string json = gltf.dump();
  while (json.size() % 4 != 0) json.push_back(' ');
  std::string file;
  const auto word = [&](std::uint32_t v) { file.append(reinterpret_cast<const char*>(&v), 4); };
  word(0x46546C67);
  word(2);
  word(static_cast<std::uint32_t>(12 + 8 + json.size() + 8 + bin.size()));
  word(static_cast<std::uint32_t>(json.size()));
  word(0x4E4F534A);
  file += json;
  word(static_cast<std::uint32_t>(bin.size()));
  word(0x004E4942);
  file += bin;
  return file;
}

TEST_F(MeshComponentsTest, VertexColoursTimesBaseColourThroughNodeMatrices) {
  assets.write("Resources/Test/Triangle.glb", triangleGlb());
  const auto mesh = modelFilter("Test/Triangle.glb", "Root")->sharedMesh();
  ASSERT_EQ(mesh->positions.size(), 3u);
  expectSound(*mesh, "triangle");
  EXPECT_EQ(mesh->positions[1], glm::vec3(2, 0, 3));
  EXPECT_EQ(mesh->positions[2], glm::vec3(0, 2, 3));
  EXPECT_EQ(mesh->normals[0], glm::vec3(0, 0, 1));
  ASSERT_EQ(mesh->colors.size(), 3u);
  EXPECT_EQ(mesh->colors[0], glm::vec4(0.5f, 0, 0, 1));
  EXPECT_EQ(mesh->colors[1], glm::vec4(0, 1, 0, 1));
  EXPECT_EQ(mesh->colors[2], glm::vec4(0, 0, 1, 1));
  // A file whose index points past its corners, or whose corners run past their buffer,
  // draws nothing rather than reading beyond it.
  assets.write("Resources/Test/PastCorners.glb", triangleGlb("[0, 1, 7]"));
  assets.write("Resources/Test/PastBuffer.glb", triangleGlb("[0, 1, 2]", 400));
  for (const char* broken : {"Test/PastCorners.glb", "Test/PastBuffer.glb"}) {
    EXPECT_TRUE(modelFilter(broken, "Root")->sharedMesh()->indices.empty()) << broken;
  }
}

TEST_F(MeshComponentsTest, BrokenModelsGiveEmptyMeshes) {
  const std::string glb = thingGlb();
  assets.write("Resources/Test/Thing.glb", glb);
  assets.write("Resources/Test/Half.glb", glb.substr(0, glb.size() / 2));
  assets.write("Resources/Test/Text.glb", "{\"not\": \"a model\"}");
  std::string wrongLength = glb;
  wrongLength[8] = static_cast<char>(0xff);  // the header's total length, past the end
  assets.write("Resources/Test/Long.glb", wrongLength);
  struct Case {
    const char* model;
    const char* node;
  };
  for (const Case& c : {Case{"Test/Thing.glb", "Nothing"}, Case{"Test/Thing.glb", ""}, Case{"Test/Missing.glb", "Thing"},
                        Case{"Test/Half.glb", "Thing"}, Case{"Test/Text.glb", "Thing"}, Case{"Test/Long.glb", "Thing"}}) {
    const auto mesh = modelFilter(c.model, c.node)->sharedMesh();
    ASSERT_NE(mesh, nullptr) << c.model << " " << c.node;
    EXPECT_TRUE(mesh->indices.empty()) << c.model << " " << c.node;
  }
}

// Every world's models as the game reads them: each object of the diorama closed the
// right way round, with unit normals and its box about it.
TEST_F(MeshComponentsTest, EveryWorldsModelsAreSound) {
  for (int w = 0; w < 15; ++w) {
    const std::string image = fmt::format("World_{:02d}", w);
    const SceneObject* world = Resources::load("Worlds/" + image);
    ASSERT_NE(world, nullptr) << image;
    std::vector<MeshFilter*> filters;
    world->getComponentsInChildren<MeshFilter>(filters, true);
    ASSERT_FALSE(filters.empty()) << image;
    for (const MeshFilter* f : filters) {
      expectSound(*f->sharedMesh(), image + "/" + f->node);
    }
  }
}
}  // namespace
