/*
 * Exercises the UI components through small JSON scenes: a test writes a scene into the fixture's
 * assets, loads it by name, finds components by object path, changes them and reads the results
 * back. Writing comes before loading because loadScene receives only the name. Layout and typed
 * input are driven by frames(), while alpha, fill, translation and scrolling are checked straight
 * after the call that changes them. Expected numbers follow from the sizes and positions in the
 * JSON, with y pointing up.
 */
#include <gtest/gtest.h>

#include "core/KesLocal.h"
#include "platform/Input.h"
#include "platform/Widgets.h"
#include "support/EngineFixture.h"

namespace {
class WidgetTest : public EngineTest {
 protected:
  // Null stands for both a missing object and a missing component, so a test that wants a readable
  // failure asserts on the pointer before using it.
  template <typename T>
  T* at(const std::string& path) {
    SceneObject* o = Scene::find(path);
    return o != nullptr ? o->getComponent<T>() : nullptr;
  }
};
}  // namespace

// The panel's 0.5 times the label's 0.5 gives 0.25, and the colour's own alpha of 0.8 brings that
// down to 0.2. Red stays at 1, so alpha is not multiplied into the colour channels.
TEST_F(WidgetTest, AlphaMultipliesDownTheTreeAndColourCarriesIt) {
  assets.write("scenes/Fade.json", R"({"objects": [
    {"name": "Panel", "behaviours": [{"type": "Widget", "alpha": 0.5}], "children": [
      {"name": "Plain", "children": [
        {"name": "Label", "behaviours": [{"type": "Label", "alpha": 0.5, "color": [1, 0, 0, 0.8], "text": "x"}]}
      ]}
    ]}
  ]})");
  ASSERT_TRUE(engine->loadScene("Fade"));
  Label* label = at<Label>("Panel/Plain/Label");
  ASSERT_NE(label, nullptr);
  EXPECT_FLOAT_EQ(label->finalAlpha(), 0.25f) << "objects without a widget pass the alpha through";
  EXPECT_FLOAT_EQ(label->finalColor().a, 0.2f);
  EXPECT_FLOAT_EQ(label->finalColor().r, 1.0f);
  // No frame runs between this change and the check, so an ancestor's new alpha has to reach the
  // label at once.
  at<Widget>("Panel")->alpha = 0.0f;
  EXPECT_FALSE(label->isVisible());
}

TEST_F(WidgetTest, PivotPlacesTheRectangleAroundTheOrigin) {
  struct Case {
    const char* pivot;
    // Left, bottom, right, top in local units, before the object's scale of 2 is applied.
    glm::vec4 rect;
  };
  // The pivot names the point of the 100 by 40 sprite that sits on the origin: TopLeft leaves the
  // rectangle running right to 100 and down to -40. An unknown name gives the same rectangle as
  // Center.
  const Case cases[] = {
      {"Center", {-50, -20, 50, 20}},
      {"TopLeft", {0, -40, 100, 0}},
      {"Right", {-100, -20, 0, 20}},
      {"Bottom", {-50, 0, 50, 40}},
      {"Nonsense", {-50, -20, 50, 20}},
  };
  for (const Case& c : cases) {
    // Every pass overwrites the same asset, so the test relies on loadScene reading the new text
    // although the scene name repeats.
    assets.write("scenes/Pivot.json", std::string(R"({"objects": [{"name": "W", "position": [10, 0, 0], "scale": 2,
      "behaviours": [{"type": "Sprite", "size": [100, 40], "pivot": ")") + c.pivot + R"("}]}]})");
    ASSERT_TRUE(engine->loadScene("Pivot"));
    const Sprite* s = at<Sprite>("W");
    EXPECT_EQ(s->localRect(), c.rect) << c.pivot;
    // Corner 2 is the right top one in world space. For Center that is 10 + 2 * 50 = 110 across
    // and 2 * 20 = 40 up.
    EXPECT_EQ(s->corners()[2], glm::vec3(10 + 2 * c.rect.z, 2 * c.rect.w, 0)) << c.pivot;
  }
}

TEST_F(WidgetTest, SpriteFillStaysWithinItsEnds) {
  assets.write("scenes/Fill.json", R"({"objects": [{"name": "Gauge",
    "behaviours": [{"type": "Sprite", "picture": "UI/Gauge", "fillMethod": "Radial360", "fillAmount": 0.3}]}]})");
  ASSERT_TRUE(engine->loadScene("Fill"));
  Sprite* s = at<Sprite>("Gauge");
  EXPECT_EQ(s->fillMethod, FillMethod::Radial360);
  EXPECT_EQ(s->picture, "UI/Gauge");
  EXPECT_FLOAT_EQ(s->fillAmount(), 0.3f);
  // Out-of-range amounts are pulled to the nearest end rather than refused, so a ratio that
  // slightly overshoots still shows a full gauge.
  s->setFillAmount(1.002f);
  EXPECT_FLOAT_EQ(s->fillAmount(), 1.0f);
  s->setFillAmount(-0.5f);
  EXPECT_FLOAT_EQ(s->fillAmount(), 0.0f);
}

TEST_F(WidgetTest, LocalizedLabelsShowTheirTranslationAndOthersTheirText) {
  assets.write("scenes/Texts.json", R"({"objects": [
    {"name": "A", "behaviours": [{"type": "Label", "text": "확인", "localized": true, "alignment": "Left"}]},
    {"name": "B", "behaviours": [{"type": "Label", "text": "확인"}]}
  ]})");
  ASSERT_TRUE(engine->loadScene("Texts"));
  // Installed after the scene has loaded, so the shown text cannot have been fixed at load time. B
  // holds the same source text but lacks the flag, and must ignore the translator.
  Label::setTranslator([](const std::string& t) { return t == "확인" ? std::string("OK") : t; });
  EXPECT_EQ(at<Label>("A")->displayText(), "OK");
  EXPECT_EQ(at<Label>("A")->alignment, TextAlignment::Left);
  EXPECT_EQ(at<Label>("B")->displayText(), "확인");
  // The translator is shared by all labels, so the regular one is put back for the tests that
  // follow. The checks above are EXPECTs, which let a failing test still get here.
  Label::setTranslator(&KesLocal::get);
}

TEST_F(WidgetTest, GridLaysOutItsShownChildrenInCells) {
  assets.write("scenes/Grid.json", R"({"objects": [{"name": "Grid",
    "behaviours": [{"type": "Grid", "cellWidth": 100, "cellHeight": 50, "maxPerLine": 2}],
    "children": [{"name": "a"}, {"name": "b", "active": false}, {"name": "c"}, {"name": "d", "position": [0, 0, -1]}, {"name": "e"}]}]})");
  ASSERT_TRUE(engine->loadScene("Grid"));
  frames(1);
  Grid* grid = at<Grid>("Grid");
  auto pos = [](const char* name) { return Scene::find(std::string("Grid/") + name)->localPosition(); };
  // Inactive b takes no cell, so a, c, d and e get indices 0 to 3. With two per line, d at index 2
  // opens the second row, 50 lower.
  EXPECT_EQ(pos("a"), glm::vec3(0, 0, 0));
  EXPECT_EQ(pos("c"), glm::vec3(100, 0, 0));
  EXPECT_EQ(pos("d"), glm::vec3(0, -50, -1)) << "the depth is kept";
  EXPECT_EQ(pos("e"), glm::vec3(100, -50, 0));

  // Vertical fills downwards first: with a gone, c and d share the first column and e starts the
  // next one at x = 100.
  grid->arrangement = GridArrangement::Vertical;
  Scene::destroy(Scene::find("Grid/a"));
  grid->reposition();
  EXPECT_EQ(pos("c"), glm::vec3(0, 0, 0)) << "a child being destroyed leaves its cell";
  EXPECT_EQ(pos("d"), glm::vec3(0, -50, -1));
  EXPECT_EQ(pos("e"), glm::vec3(100, 0, 0));

  // Now b counts again and comes first. A maxPerLine of 0 means no limit, so all four stand in one
  // column and e, at index 3, lands at -150.
  grid->hideInactive = false;
  grid->maxPerLine = 0;
  grid->reposition();
  EXPECT_EQ(Scene::find("Grid/b")->localPosition(), glm::vec3(0, 0, 0));
  EXPECT_EQ(pos("e"), glm::vec3(0, -150, 0));
}

TEST_F(WidgetTest, ScrollingMovesThePanelAndItsClipTheOtherWay) {
  assets.write("scenes/Scroll.json", R"({"objects": [{"name": "Parent", "position": [100, 0, 0], "children": [
    {"name": "Scroll View", "behaviours": [{"type": "ScrollPanel", "clipRect": [0, 0, 600, 800], "movement": "Vertical"}]}]}]})");
  ASSERT_TRUE(engine->loadScene("Scroll"));
  ScrollPanel* panel = at<ScrollPanel>("Parent/Scroll View");
  const glm::vec4 before = panel->worldClipRect();
  // The clip is 600 by 800 around the parent's x of 100: 100 - 300 = -200 to 100 + 300 = 400
  // across, and 400 either way in height.
  EXPECT_EQ(before, glm::vec4(-200, -400, 400, 400));
  panel->scroll({30, 120});
  EXPECT_EQ(panel->gameObject()->localPosition(), glm::vec3(0, 120, 0)) << "only along its axis";
  EXPECT_EQ(panel->clipOffset, glm::vec2(0, -120));
  EXPECT_EQ(panel->worldClipRect(), before) << "the window stays where it was";
  EXPECT_TRUE(panel->contains({0, 399, 0}));
  EXPECT_FALSE(panel->contains({0, 401, 0}));

  // Restoring sets both values outright instead of adding to them: y goes from 120 to -40.
  panel->restore({0, -40}, {0, 40});
  EXPECT_EQ(panel->gameObject()->localPosition(), glm::vec3(0, -40, 0));
  EXPECT_EQ(panel->clipOffset, glm::vec2(0, 40));
}

TEST_F(WidgetTest, AListScrollsNoFurtherThanItsContent) {
  // Three rows of 100 under a window 200 high: the list can move up by 100 at most.
  assets.write("scenes/List.json", R"({"objects": [{"name": "Scroll View",
    "behaviours": [{"type": "ScrollPanel", "clipRect": [0, 0, 400, 200]}],
    "children": [{"name": "Grid", "children": [
      {"name": "0", "position": [0, 50, 0], "behaviours": [{"type": "Sprite", "size": [400, 100]}]},
      {"name": "1", "position": [0, -50, 0], "behaviours": [{"type": "Sprite", "size": [400, 100]}]},
      {"name": "2", "position": [0, -150, 0], "behaviours": [{"type": "Sprite", "size": [400, 100]}]}]}]},
    {"name": "Short", "behaviours": [{"type": "ScrollPanel", "clipRect": [0, 0, 400, 200]}],
     "children": [{"name": "Only", "position": [0, -20, 0], "behaviours": [{"type": "Sprite", "size": [400, 100]}]}]}]})");
  ASSERT_TRUE(engine->loadScene("List"));
  ScrollPanel* list = at<ScrollPanel>("Scroll View");
  list->scroll({0, 40});
  EXPECT_NEAR(list->gameObject()->localPosition().y, 40.0f, 1e-4f);
  // 40 + 500 would overshoot. The content's bottom edge is at -200 and the window's at -100, so
  // the movement stops at 100.
  list->scroll({0, 500});
  EXPECT_NEAR(list->gameObject()->localPosition().y, 100.0f, 1e-4f) << "the last row reaches the bottom";
  EXPECT_NEAR(list->clipOffset.y, -100.0f, 1e-4f);
  list->scroll({0, -900});
  EXPECT_NEAR(list->gameObject()->localPosition().y, 0.0f, 1e-4f) << "the first row stays at the top";
  EXPECT_NEAR(list->clipOffset.y, 0.0f, 1e-4f);

  ScrollPanel* shortList = at<ScrollPanel>("Short");
  // The only row spans -70 to 30 and the window's top is at 100, so the panel moves up 70 even
  // though the scroll asked for 60 down.
  shortList->scroll({0, -60});
  EXPECT_NEAR(shortList->gameObject()->localPosition().y, 70.0f, 1e-4f) << "a short list sits at the window's top";
}

TEST_F(WidgetTest, AnInputFieldTakesTypedTextWhileSelected) {
  assets.write("scenes/Coupon.json", R"({"objects": [{"name": "Input",
    "behaviours": [{"type": "InputField", "characterLimit": 4, "defaultText": "쿠폰 번호", "label": "Input/Label"}],
    "children": [{"name": "Label", "behaviours": [{"type": "Label"}]}]}]})");
  ASSERT_TRUE(engine->loadScene("Coupon"));
  frames(1);
  InputField* field = at<InputField>("Input");
  Label* shown = at<Label>("Input/Label");
  EXPECT_EQ(shown->text, "쿠폰 번호");
  EXPECT_TRUE(shown->localized) << "the placeholder is a source text";

  // This text is dropped, not queued: the value read after selecting the field has no trace of it.
  InputFeed::text("AB");
  frames(1);
  EXPECT_EQ(field->value, "") << "not selected: typing goes nowhere";

  field->setSelected(true);
  // A is erased by the backspace, which leaves 쿠, B, 가 and 나 to fill the four places, and 다 is
  // refused. Hangul takes several bytes per character in UTF-8, so counting bytes would cut the
  // text sooner.
  InputFeed::text("쿠A\bB가나다");
  frames(1);
  EXPECT_EQ(field->value, "쿠B가나") << "the limit counts characters, and \\b erases one";
  EXPECT_EQ(shown->text, "쿠B가나");
  EXPECT_FALSE(shown->localized);

  // Five backspaces for four characters: the extra one must do nothing to an empty value.
  InputFeed::text("\b\b\b\b\b");
  frames(1);
  EXPECT_EQ(field->value, "");
  // Text after the return is ignored even when it arrives in the same frame, so the 8 never
  // reaches the value.
  InputFeed::text("7\n8");
  frames(1);
  EXPECT_EQ(field->value, "7");
  EXPECT_FALSE(field->isSelected()) << "return ends the typing";
}
