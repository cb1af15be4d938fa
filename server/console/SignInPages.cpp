// Signing in and out of the console.
#include <fmt/format.h>

#include "server/console/ConsoleCookies.h"
#include "server/console/ConsolePages.h"
#include "server/console/ConsoleSecrets.h"
#include "server/console/Html.h"

namespace {

// How long the sign-in page's form stays good.
constexpr std::int64_t kSignInFormSeconds = 60 * 60;

// The sign-in form with a fresh form token, which its cookie must match when it comes back.
HttpFront::Response signInForm(int status, const std::string& refusal) {
  // The same token goes into the hidden `csrf` field and into the cookie set below. The POST
  // handler compares the two, so a form is accepted only from a browser that also holds the
  // matching cookie.
  const std::string token = ConsoleSecrets::randomToken();
  const std::string error =
      refusal.empty() ? "" : fmt::format("<p id=\"signin-error\" role=\"alert\">{}</p>", Html::text(refusal));
  auto response = Html::answer(
      status, Html::plainPage("Sign in", fmt::format(
                                             "{}<form id=\"signin\" method=\"post\" action=\"/signin\">{}"
                                             "<label>Operator <input id=\"name\" name=\"name\" "
                                             "autocomplete=\"username\" required autofocus></label>"
                                             "<label>Password <input id=\"password\" name=\"password\" "
                                             "type=\"password\" autocomplete=\"current-password\" required>"
                                             "</label><button id=\"signin-button\">Sign in</button></form>",
                                             error, Html::hidden("csrf", token))));
  response.headers.emplace_back("Set-Cookie", ConsoleCookies::set(ConsoleCookies::kSignIn, token, kSignInFormSeconds));
  return response;
}

}  // namespace

void addSignInPages(ConsoleRoutes& routes, ConsoleSignIn& signIn, const ConsoleStores& stores) {
  routes.get(
      "/signin",
      [](const ConsoleRequest& request) {
        // An operator with a session goes straight to the coupons page and gets no new form.
        if (request.signedIn) return Html::redirect("/coupons");
        return signInForm(200, "");
      },
      ConsoleRoutes::Access::Anyone);

  routes.post(
      "/signin",
      [&signIn, &stores](const ConsoleRequest& request) {
        const auto expected = ConsoleCookies::find(request.http.cookie, ConsoleCookies::kSignIn);
        // Checked before the password, so a stale form does not reach signIn(). The test for an
        // empty cookie is needed because an empty cookie and a missing form field would otherwise
        // compare as equal. The refusal brings a fresh form and cookie, so the next try can
        // succeed.
        if (!expected || expected->empty() || !ConsoleSecrets::same(request.formField("csrf"), *expected)) {
          return signInForm(403, "This sign-in form has expired. Please sign in again.");
        }
        const std::string name = request.formField("name");
        const auto attempt = signIn.signIn(name, request.formField("password"), request.http.address, request.now);
        if (attempt.outcome == ConsoleSignIn::Outcome::HeldBack) {
          return signInForm(429, "Too many failed sign-ins. Wait a minute, then try again.");
        }
        // One message covers both cases, so the answer does not tell whether the operator name
        // exists.
        if (attempt.outcome == ConsoleSignIn::Outcome::Refused) {
          return signInForm(401, "Wrong operator name or password.");
        }
        // The entry is put together here with the name from the form, because this route is open
        // to requests that have no signed-in operator.
        stores.audit.write({request.now, name, "signin", "from " + request.http.address});
        auto response = Html::redirect("/coupons");
        // The cookie is given the lifetime signIn reports for sessions, so the browser's copy and
        // the session share one figure.
        response.headers.emplace_back("Set-Cookie", ConsoleCookies::set(ConsoleCookies::kSession, attempt.token,
                                                                         signIn.sessionSeconds()));
        // The sign-in token has done its work and its cookie is cleared. It is a second Set-Cookie
        // header beside the session's, so headers must be appended and not replaced by name.
        response.headers.emplace_back("Set-Cookie", ConsoleCookies::clear(ConsoleCookies::kSignIn));
        return response;
      },
      ConsoleRoutes::Access::Anyone);

  // Unlike the two routes above, this one is not registered for anyone. The handler dereferences
  // `signedIn` without a test, so it must stay behind the sign-in check.
  routes.post("/signout", [&signIn, &stores](const ConsoleRequest& request) {
    signIn.signOut(*request.signedIn);
    stores.record(request, "signout", "");
    auto response = Html::redirect("/signin");
    // Ending the session and clearing the cookie are separate steps: the first ends it on the
    // server, the second makes the browser stop sending the old token.
    response.headers.emplace_back("Set-Cookie", ConsoleCookies::clear(ConsoleCookies::kSession));
    return response;
  });
}
