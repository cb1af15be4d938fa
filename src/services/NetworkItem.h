#pragma once
#include <cstddef>
#include <string>

#include "platform/Scene.h"
#include "services/HttpTransfer.h"

class NetworkManager;

// One request to a remote service: where it goes, what it carries, which of the network
// manager's answer handlers reads the answer and whom that handler tells how it went.
struct NetworkItem {
  // True: a POST to the game server in the sealed envelope; false: a GET with a query.
  bool mbln_IsPost = true;
  std::string mstr_Url;
  std::string mstr_Page;
  // POST: the JSON text; GET: the query without its "?".
  std::string mstr_Data;
  using Handler = void (NetworkManager::*)(const std::string& text);
  Handler mp_Handler = nullptr;
  // Weak, so a receiver gone by the time the answer comes is simply not told.
  ObjectHandle mp_Receiver;
  std::string mstr_CompleteMethod;
  std::string mstr_FailMethod;
  // The largest answer taken; a larger one is a failed exchange.
  std::size_t mn_AnswerBytes = HttpTransfer::kAnswerBytes;
  // Nothing waits for it (a push registration sent with no receiver): it runs beside the
  // request a screen waits for, with no loading panel, and its failure or refusal only
  // goes to the log, to be sent again at the next start.
  bool mbln_Quiet = false;
  // A request that gives the player something: what it is for (PendingRequests) and the
  // id it carries, the same each time it is sent again.
  std::string mstr_RequestSubject;
  std::string mstr_RequestId;

  std::string getFullUrl() const { return mstr_Url + mstr_Page; }
};
