#pragma once
#include <string>

// The ids of the requests that give the player something (a coupon redeemed, an install
// rewarded) while their answer is awaited. The server answers a request sent again with
// its id as it answered the first time, so a lost answer costs the player nothing; the
// game pays only an answer that carries the id of a request still waiting, and forgets
// the id once paid, so an answer repeated or replayed pays nothing more.
//
// Each subject (a coupon code for a player, an install for a player) has at most one id.
// The ids are kept in the preference store, so a game closed while it waited sends the
// same id when the player asks again.
namespace PendingRequests {
// The id of the waiting request for `subject`; a new one (128 random bits) when none waits.
std::string idFor(const std::string& subject);
// True when `id` is that of the request waiting for `subject`.
bool isWaiting(const std::string& subject, const std::string& id);
// The answer for `subject` arrived: a later request for it is a new one.
void answered(const std::string& subject);
}  // namespace PendingRequests
