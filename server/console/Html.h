#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "server/console/ConsoleRequest.h"
#include "server/http/HttpFront.h"

// The console's HTML: every text from the database or a request goes through text()
// (or attribute()) before it is written into a page, so a name like "<script>" shows as
// itself and never runs.
namespace Html {
std::string text(std::string_view value);
inline std::string attribute(std::string_view value) { return text(value); }
// A value for a link's query string.
std::string queryValue(const std::string& value);
std::string moment(std::int64_t unixSeconds);

std::string hidden(const std::string& name, const std::string& value);
// The session's form token, which every form of a signed-in page carries.
std::string csrf(const ConsoleRequest& request);

// What a change reported once it was made, shown by the page it led to: the `done` query
// field names one of `texts` (key, text); "{}" in the text stands for the `subject` field.
std::string notice(const ConsoleRequest& request,
                   std::initializer_list<std::pair<const char*, const char*>> texts);
std::string error(const std::string& message);

// A whole signed-in page: the header with the sections and the sign-out, then body.
std::string page(const ConsoleRequest& request, std::string_view section, std::string_view title,
                 std::string_view body);
// A page outside the signed-in sections (sign-in, refusals).
std::string plainPage(std::string_view title, std::string_view body);

HttpFront::Response answer(int status, std::string html);
HttpFront::Response redirect(const std::string& location);
}  // namespace Html
