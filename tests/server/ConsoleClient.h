#pragma once
#include <map>
#include <string>

#include <httplib.h>

// Talks to the operators' console the way a browser does: keeps the cookies the console
// sets, sends them back, and follows no redirect, so a test sees each answer as it came.
class ConsoleClient {
 public:
  explicit ConsoleClient(int port);

  httplib::Result get(const std::string& path);
  // Posts the form as it is: a form that should carry its token gets it from the caller.
  httplib::Result post(const std::string& path, const httplib::Params& form);
  // Posts the form with the token of the page it is on, as the page's own form would.
  httplib::Result submit(const std::string& page, const std::string& path, httplib::Params form);
  // Signs in through the sign-in page's form; the answer to the form's post.
  httplib::Result signIn(const std::string& name, const std::string& password);
  bool signedIn();
  // The Cookie header this client sends, to replay it after the console ended it.
  httplib::Headers cookies() const;

  // The value of the page's first hidden "csrf" field; empty when it has none.
  static std::string csrfOf(const std::string& page);
  // The text inside the element with this id; empty when there is none.
  static std::string textOf(const std::string& page, const std::string& id);

 private:
  void keepCookies(const httplib::Result& result);

  httplib::Client http_;
  std::map<std::string, std::string> cookies_;
};
