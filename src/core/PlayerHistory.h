#pragma once

// What the player has done once and the game remembers in the save: rated the game,
// signed in to the social service, been shown the language notice.
class PlayerHistory {
 public:
  bool isEvaluation() const { return mbln_Evaluation; }
  void setEvaluation(bool rated) { mbln_Evaluation = rated; }
  float getEvaluationTime() const { return mf_EvaluationTime; }
  void setEvaluationTime(float seconds) { mf_EvaluationTime = seconds; }
  bool isSocialLogin() const { return mbln_SocialLogin; }
  void setSocialLogin(bool loggedIn) { mbln_SocialLogin = loggedIn; }
  bool isLanguageSorry() const { return mbln_LanguageSorry; }
  void setLanguageSorry(bool shown) { mbln_LanguageSorry = shown; }

 private:
  bool mbln_Evaluation = false;
  float mf_EvaluationTime = 3600.0f;
  bool mbln_SocialLogin = false;
  bool mbln_LanguageSorry = false;
};
