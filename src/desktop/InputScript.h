#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class Renderer;

// A player's session written down, for playing the desktop game through unattended: each
// line one step, done in order through SDL's own event queue, so the game takes it
// exactly as it takes a player's mouse and keys.
//   wait SCENE   until that scene runs, then a moment for it to settle
//   frames N     N frames
//   click X Y    the left button pressed and released at window point (X, Y)
//   key escape   the back key pressed and released
//   shot NAME    the next drawn frame written to NAME.png in the shots folder; the log
//                then names each open panel and its window's rectangle on screen
// Lines starting with '#' and empty lines are skipped.
class InputScript {
 public:
  // The script, or none with `error` saying which line is wrong.
  static std::optional<InputScript> load(const std::filesystem::path& file, std::string& error);

  // Before the frame's events are read: pushes the events of the steps now due.
  void beforeFrame();
  // After the frame is drawn: writes the picture a shot step asked for.
  void afterDraw(const Renderer& renderer, const std::filesystem::path& shots);
  bool finished() const { return mn_Next >= mlst_Steps.size() && mn_Wait == 0; }

 private:
  enum class Kind { WaitScene, Frames, Click, Key, Shot };
  struct Step {
    Kind kind;
    std::string text;
    int x = 0;
    int y = 0;
  };
  void start(const Step& step);

  std::vector<Step> mlst_Steps;
  std::size_t mn_Next = 0;
  int mn_Wait = 0;  // frames before the next step
  std::string mstr_WaitScene;
  std::string mstr_Shot;
  // A click's or key's release, pushed the frame after its press.
  std::optional<Step> m_Release;
};
