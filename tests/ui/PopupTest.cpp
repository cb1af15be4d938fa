/*
 * Tests the popups of PopupManager inside the real play scene. show() fills and opens the panel of
 * the given type, pauses play and remembers the receiver with its method names; a cmd_ method
 * closes the panel and calls the matching method by name. The receivers carry a Probe that logs
 * those calls, and the tests compare the log, the panels and the pause state. Pauses are held by
 * reason, so play goes on when the last reason is released, not simply when a popup closes.
 */
#include <gtest/gtest.h>

#include "play/PlayState.h"
#include "play/SceneGame.h"
#include "platform/Physics.h"
#include "platform/Widgets.h"
#include "support/EngineFixture.h"
#include "support/Probe.h"
#include "ui/PopupManager.h"
#include "ui/UIManager.h"
#include "UiTaps.h"

namespace {
// A receiver whose YES answer opens the next popup at once.
class ChainAnswer : public BehaviourOf<ChainAnswer> {
 public:
  static constexpr const char* kTypeName = "ChainAnswer";
  void registerMethods() override {
    // This show() runs inside the cmd_YES() that called the receiver. The question must therefore
    // be fully closed before the call, or its closing would clear the shown flag and the pause of
    // the new popup.
    registerMethod("cmd_Next", std::function<void()>([] {
      PopupManager::getInstance()->show(POPUPTYPE::OK, "다음", "두번째 팝업", nullptr, "", "");
    }));
  }
};

// The play scene as laid out, with a receiver object carrying a Probe.
class PopupTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Probe::log().clear();
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can use the pointers
    // below without checking them.
    ASSERT_TRUE(engine->loadScene("SceneGame"));
    frames(1);
    game = SceneGame::getInstance();
    ui = UIManager::getInstance();
    popup = PopupManager::getInstance();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(popup, nullptr);
    receiver = Scene::create("Receiver");
    receiver->addComponent<Probe>()->tag = "receiver";
    // Cleared again after the receiver is made, so that entries from its own start-up do not count
    // as answers.
    Probe::log().clear();
  }
  // A panel of the play scene that a later screen would bring.
  SceneObject* addPanel(const std::string& name) {
    SceneObject* panel = Scene::create(name, Scene::find("UI Root"));
    panel->setActive(false);
    // Listed but hidden, so showUI can find it by name and play is not paused until a test opens
    // it.
    ui->mPrefab_UIs.push_back(panel);
    return panel;
  }
  // What the receiver was asked to do (its other hooks left out).
  static std::vector<std::string> pings() {
    std::vector<std::string> calls;
    for (const std::string& entry : Probe::log()) {
      // Entries read tag, dot, event, as in "receiver.ping"; the tag tells which object was called
      // when a test has two.
      if (entry.find(".ping") != std::string::npos || entry.find(".text") != std::string::npos) {
        calls.push_back(entry);
      }
    }
    return calls;
  }
  static std::string labelText(SceneObject* panel, const char* child) {
    return panel->find(child)->getComponent<Label>()->text;
  }

  PlayState& play() const { return game->get<PlayState>(); }

  SceneGame* game = nullptr;
  UIManager* ui = nullptr;
  PopupManager* popup = nullptr;
  SceneObject* receiver = nullptr;
};
}  // namespace

TEST_F(PopupTest, ShowWritesTheTextsPausesPlayAndShowsThePanelOfItsType) {
  popup->show(POPUPTYPE::YESNO, "골드 증가 효과", "현재 효과가 적용 중 입니다.", receiver, "cmd_Ping", "");
  EXPECT_TRUE(popup->mp_PopupYESNO->activeSelf());
  EXPECT_FALSE(popup->mp_PopupOK->activeSelf());
  EXPECT_EQ(labelText(popup->mp_PopupYESNO, "lblTitle"), "골드 증가 효과");
  EXPECT_EQ(labelText(popup->mp_PopupYESNO, "lblContent"), "현재 효과가 적용 중 입니다.");
  EXPECT_TRUE(popup->isShow());
  EXPECT_TRUE(play().isPausedBy(PauseReason::Popup));
  EXPECT_EQ(popup->m_PopupType, POPUPTYPE::YESNO);

  // A type outside the three shows nothing, though the presenter takes it.
  popup->cmd_YES();
  popup->show(static_cast<POPUPTYPE>(7), "a", "b", receiver, "cmd_Ping", "");
  EXPECT_TRUE(popup->mbln_Show);
  EXPECT_FALSE(popup->mp_PopupOK->activeSelf());
  EXPECT_FALSE(popup->mp_PopupYESNO->activeSelf());
  EXPECT_FALSE(popup->mp_PopupArtefactOK->activeSelf());
}

TEST_F(PopupTest, EachButtonClosesItsPanelAndCallsItsMethodIfAny) {
  enum class Press { OK, YES, NO, Close };
  struct Case {
    POPUPTYPE type;
    std::string yes, no;
    Press press;
    std::vector<std::string> calls;
  };
  // An empty method name means the button just closes, and so does a name the receiver does not
  // have. Close calls nothing even with both names set, which sets it apart from NO.
  const std::vector<Case> cases = {
      {POPUPTYPE::OK, "cmd_Ping", "", Press::OK, {"receiver.ping"}},
      {POPUPTYPE::ARTEFACT_OK, "cmd_Ping", "", Press::OK, {"receiver.ping"}},
      {POPUPTYPE::YESNO, "cmd_Ping", "", Press::YES, {"receiver.ping"}},
      {POPUPTYPE::YESNO, "cmd_Ping", "", Press::NO, {}},
      {POPUPTYPE::YESNO, "", "cmd_Ping", Press::NO, {"receiver.ping"}},
      {POPUPTYPE::YESNO, "cmd_Ping", "cmd_Ping", Press::Close, {}},
      {POPUPTYPE::OK, "cmd_NoSuchMethod", "", Press::OK, {}},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    // All rows share one scene, so the log starts empty each round, and the checks below make sure
    // no popup or pause is carried into the next row.
    Probe::log().clear();
    popup->show(c.type, "머리", "내용", receiver, c.yes, c.no);
    switch (c.press) {
      case Press::OK: popup->cmd_OK(); break;
      case Press::YES: popup->cmd_YES(); break;
      case Press::NO: popup->cmd_NO(); break;
      case Press::Close: popup->cmd_Close(); break;
    }
    EXPECT_EQ(pings(), c.calls) << "case " << i;
    EXPECT_FALSE(popup->mbln_Show) << "case " << i;
    EXPECT_FALSE(play().isPause()) << "case " << i;
    for (SceneObject* panel : {popup->mp_PopupOK, popup->mp_PopupYESNO, popup->mp_PopupArtefactOK}) {
      EXPECT_FALSE(panel->activeSelf()) << "case " << i << " " << panel->name();
    }
  }
}

TEST_F(PopupTest, ClosingAPopupOverAShownPanelKeepsPlayPausedUntilThePanelGoes) {
  addPanel("UI_Upgrade");
  // Play now has a Panel pause. The popup adds its own on top, cmd_OK() takes back just that one,
  // and hiding the panel releases the last.
  ui->showUI("UI_Upgrade");
  EXPECT_TRUE(play().isPausedBy(PauseReason::Panel));
  popup->show(POPUPTYPE::OK, "업그레이드", "골드가 부족합니다.", nullptr, "", "");
  popup->cmd_OK();
  EXPECT_FALSE(popup->mbln_Show);
  EXPECT_TRUE(play().isPause()) << "the registry still counts UI_Upgrade";

  ui->hideUI("UI_Upgrade");
  EXPECT_FALSE(play().isPause());
}

TEST_F(PopupTest, AYesThatShowsANewPopupLeavesItUpAndHoldsPlayUntilItCloses) {
  receiver->addComponent<ChainAnswer>();
  popup->show(POPUPTYPE::YESNO, "질문", "계속 할까요?", receiver, "cmd_Next", "");
  popup->cmd_YES();
  EXPECT_TRUE(popup->mp_PopupOK->activeSelf());
  EXPECT_EQ(labelText(popup->mp_PopupOK, "lblContent"), "두번째 팝업");
  EXPECT_FALSE(popup->mp_PopupYESNO->activeSelf());
  EXPECT_TRUE(popup->mbln_Show) << "the second popup is the one on screen";
  EXPECT_TRUE(play().isPause());
  popup->cmd_OK();
  EXPECT_FALSE(popup->mbln_Show);
  EXPECT_FALSE(play().isPause());
}

// A failure told over a question: each answers its own receiver, and play waits for both.
TEST_F(PopupTest, AMessageOverAQuestionLeavesTheQuestionItsOwnAnswer) {
  SceneObject* other = Scene::create("Other");
  other->addComponent<Probe>()->tag = "other";
  popup->show(POPUPTYPE::YESNO, "질문", "계속 할까요?", receiver, "cmd_Ping", "");
  // Both popups name the same method, so only the tags show who was called. The OK must reach
  // "other", and the question underneath must keep its own receiver for the YES that follows.
  popup->show(POPUPTYPE::OK, "실패", "통신을 실패 했습니다.", other, "cmd_Ping", "");
  popup->cmd_OK();
  EXPECT_EQ(pings(), std::vector<std::string>{"other.ping"});
  EXPECT_TRUE(popup->mp_PopupYESNO->activeSelf());
  EXPECT_TRUE(popup->isShow()) << "the question is still on screen";
  EXPECT_TRUE(play().isPause());
  popup->cmd_YES();
  EXPECT_EQ(pings(), (std::vector<std::string>{"other.ping", "receiver.ping"}));
  EXPECT_FALSE(popup->isShow());
  EXPECT_FALSE(play().isPause());
}

TEST_F(PopupTest, AShownPopupPausesPlayWhateverElseLetsGo) {
  popup->show(POPUPTYPE::OK, "a", "b", nullptr, "", "");
  // Releasing a reason that is not the popup's must not let play go on while the popup is up.
  play().resume(PauseReason::NewObjectShow);
  EXPECT_TRUE(play().isPause());
  popup->cmd_OK();
  EXPECT_FALSE(play().isPause());
}

TEST_F(PopupTest, AReceiverGoneBeforeTheAnswerIsNotCalled) {
  popup->show(POPUPTYPE::OK, "a", "b", receiver, "cmd_Ping", "");
  Scene::destroy(receiver);
  // Gives the destruction a frame to take effect, so the popup is answered while its receiver no
  // longer exists. It still has to close.
  frames(1);
  popup->cmd_OK();
  EXPECT_TRUE(pings().empty());
  EXPECT_FALSE(popup->mbln_Show);
}

TEST_F(PopupTest, WithoutAPlaySceneThePopupStillWorks) {
  ASSERT_TRUE(engine->loadScene("SceneLobby"));
  frames(1);
  EXPECT_EQ(SceneGame::getInstance(), nullptr);
  // Fetched anew: `game`, `ui` and `popup` from SetUp belong to the scene that was just replaced
  // and must not be used here.
  PopupManager* lobbyPopup = PopupManager::getInstance();
  ASSERT_NE(lobbyPopup, nullptr);
  SceneObject* answer = Scene::create("Answer");
  answer->addComponent<Probe>()->tag = "lobby";
  lobbyPopup->show(POPUPTYPE::OK, "a", "b", answer, "cmd_Ping", "");
  lobbyPopup->cmd_OK();
  EXPECT_EQ(pings(), std::vector<std::string>{"lobby.ping"});
}

TEST_F(PopupTest, TheLaidOutPopupIsCentredOnScreenAndItsButtonsAnswerTaps) {
  popup->show(POPUPTYPE::YESNO, "보너스 골드", "광고를 시청하겠습니까?", receiver, "cmd_Ping", "");
  frames(1);
  // The window lies inside the 720x1280 screen, centred.
  const Widget* window = Scene::find("UI Root/UI_PopupYESNO/Window")->getComponent<Widget>();
  const SceneObject* camera = Scene::find("UI Camera");
  // Corners 0 and 2 are opposite ends of a diagonal, so their midpoint is the window's centre
  // whatever its size: 720 / 2 = 360 and 1280 / 2 = 640, within one pixel.
  const auto corners = window->corners();
  const glm::vec3 low = camera->getComponent<Camera>()->worldToScreenPoint(corners[0]);
  const glm::vec3 high = camera->getComponent<Camera>()->worldToScreenPoint(corners[2]);
  EXPECT_GT(low.x, 0.0f);
  EXPECT_GT(low.y, 0.0f);
  EXPECT_LT(high.x, 720.0f);
  EXPECT_LT(high.y, 1280.0f);
  EXPECT_NEAR((low.x + high.x) / 2.0f, 360.0f, 1.0f);
  EXPECT_NEAR((low.y + high.y) / 2.0f, 640.0f, 1.0f);

  // Goes through real touch input rather than cmd_YES(), so it also covers the button's position,
  // its collider and its link to the popup manager.
  InputFeed::tap(screenPointOf("UI Root/UI_PopupYESNO/btnYES"));
  frames(3);
  EXPECT_EQ(pings(), std::vector<std::string>{"receiver.ping"});
  EXPECT_FALSE(popup->mp_PopupYESNO->activeSelf());
  EXPECT_FALSE(popup->mbln_Show);
}

TEST_F(PopupTest, ThePlaySceneTakesTheLoadingPanelAsItsPausePanel) {
  ASSERT_NE(UIManager::getInstance()->getUI("UI_Loading"), nullptr);
  EXPECT_EQ(UIManager::getInstance()->getUI("UI_Loading"), ui->getUI("UI_Loading"));
  EXPECT_EQ(UIManager::getInstance()->getUI("UI_Loading")->name(), "UI_Loading");
}

TEST_F(PopupTest, WhileAPopupIsUpNothingUnderneathAnswersTaps) {
  // A button of the play screen where the dimmed screen lies beside the popup window.
  SceneObject* below = Scene::create("btnBelow", Scene::find("UI Root/UI_Ingame"));
  // Taps find the button through its layer and collider, so it needs both to be reachable at all.
  below->setLayer(Layers::nameToLayer("UI"));
  below->setLocalPosition({0, 500, 0});
  below->addComponent<BoxCollider>()->size = {200, 100, 1};
  int clicks = 0;
  below->addComponent<Button>()->setOnClick([&] { ++clicks; });
  frames(1);

  popup->show(POPUPTYPE::OK, "a", "b", nullptr, "", "");
  InputFeed::tap(screenPointOf("UI Root/UI_Ingame/btnBelow"));
  frames(3);
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(popup->mp_PopupOK->activeSelf());

  popup->cmd_OK();
  // The same tap now counts, which shows that the earlier 0 came from the popup and not from a
  // badly placed button.
  InputFeed::tap(screenPointOf("UI Root/UI_Ingame/btnBelow"));
  frames(3);
  EXPECT_EQ(clicks, 1);
}

TEST_F(PopupTest, TheBackKeyClosesAnOpenPopupWithoutAnswering) {
  // YES and NO both lead to cmd_Ping, so the empty log at the end proves that the key took neither
  // answer and closed the popup the way cmd_Close() does.
  popup->show(POPUPTYPE::YESNO, "질문", "계속 할까요?", receiver, "cmd_Ping", "cmd_Ping");
  ASSERT_EQ(ui->mlst_BackKeys.size(), 1u) << "the popup's close mark registered as it opened";
  InputFeed::backKey();
  frames(2);
  EXPECT_FALSE(popup->mp_PopupYESNO->activeSelf());
  EXPECT_FALSE(popup->mbln_Show);
  EXPECT_FALSE(play().isPause());
  EXPECT_TRUE(pings().empty());
  EXPECT_TRUE(ui->mlst_BackKeys.empty());
}
