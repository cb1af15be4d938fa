#pragma once
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "server/console/ConsoleRequest.h"
#include "server/http/HttpFront.h"

// The console's pages by method and path. A page for operators is only reached signed in,
// and a change (a POST) only with the session's form token; the server checks both before
// the page runs, so no page can forget to.
class ConsoleRoutes {
 public:
  using Handler = std::function<HttpFront::Response(const ConsoleRequest&)>;
  enum class Access { Anyone, Operator };

  struct Route {
    Access access = Access::Operator;
    Handler handler;
  };

  void get(const std::string& path, Handler handler, Access access = Access::Operator) {
    routes_[{"GET", path}] = {access, std::move(handler)};
  }
  void post(const std::string& path, Handler handler, Access access = Access::Operator) {
    routes_[{"POST", path}] = {access, std::move(handler)};
  }
  const Route* find(const std::string& method, const std::string& path) const {
    const auto found = routes_.find({method, path});
    return found == routes_.end() ? nullptr : &found->second;
  }

 private:
  std::map<std::pair<std::string, std::string>, Route> routes_;
};
