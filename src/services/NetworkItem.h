#pragma once
#include <string>

#include "platform/Scene.h"

// One request to a remote service: where it goes, what it carries, which of the network
// manager's answer handlers reads the answer and whom that handler tells how it went.
struct NetworkItem {
  // True: a POST to the game server in the sealed envelope; false: a GET with a query.
  bool mbln_IsPost = true;
  std::string mstr_Url;
  std::string mstr_Page;
  // POST: the JSON text; GET: the query without its "?".
  std::string mstr_Data;
  std::string mstr_RecvMethod;
  // Weak, so a receiver gone by the time the answer comes is simply not told.
  ObjectHandle mp_Receiver;
  std::string mstr_CompleteMethod;
  std::string mstr_FailMethod;

  std::string getFullUrl() const { return mstr_Url + mstr_Page; }
};
