#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/KesJson.h"
#include "platform/Routine.h"
#include "platform/Singleton.h"
#include "services/HttpTransfer.h"
#include "services/NetworkItem.h"

// The game's one client of its server: a single request at a time under the loading
// panel, the answer opened from its envelope and read by the request's own handler,
// which tells the caller by named call. A failed exchange or a damaged answer shows a
// popup whose only button sends the same request again. A push registration that
// nothing waits for runs quietly beside it: its failure only goes to the log.
class NetworkManager : public SingletonBehaviour<NetworkManager> {
 public:
  static constexpr const char* kTypeName = "NetworkManager";
  static constexpr const char* kGamePackage = "m.fernwick.stovanel";

  // Developer switch: every sealed answer's raw text is logged.
  bool mbln_Debug = true;
  // The request now running, or the last one.
  NetworkItem mp_WorkItem;

  void send_UserSave(const std::string& strUserID, const std::string& strData, SceneObject* receiver,
                     const std::string& success, const std::string& fail);
  void send_UserLoad(const std::string& strUserID, SceneObject* receiver, const std::string& success,
                     const std::string& fail);
  void send_Coupon(const std::string& strUserID, const std::string& strCoupon, SceneObject* receiver,
                   const std::string& success, const std::string& fail);
  void send_PushRegist(const std::string& strPushID, const std::string& strRegion, SceneObject* receiver,
                       const std::string& success, const std::string& fail);
  void send_PushUnRegist(const std::string& strPushID, SceneObject* receiver, const std::string& success,
                         const std::string& fail);
  // The cross-promotion service: the recommended games (without a receiver quietly: no
  // loading panel, no retry, the list kept when it fails), and the reward of one's install.
  void send_GetTocList(SceneObject* receiver, const std::string& success, const std::string& fail);
  void send_TocReceive(const std::string& productId, SceneObject* receiver, const std::string& success,
                       const std::string& fail);

  // `handler` reads the answer and tells the receiver.
  void sendMessage(NetworkItem::Handler handler, SceneObject* receiver, const std::string& completemethod,
                   const std::string& failmethod, const std::string& url, const std::string& page,
                   const std::string& data);
  void sendMessageGet(NetworkItem::Handler handler, SceneObject* receiver, const std::string& completemethod,
                      const std::string& failmethod, const std::string& url, const std::string& page,
                      const std::string& data);
  void sendNetworkItem(const NetworkItem& item);
  void LoadingOn();
  void LoadingOff();

  // The answer handlers, each given the opened JSON text of its request's answer.
  void recv_UserSave(const std::string& text);
  void recv_UserLoad(const std::string& text);
  void recv_Coupon(const std::string& text);
  void recv_PushRegist(const std::string& text);
  void recv_PushUnRegist(const std::string& text);
  // The cross-promotion answers are plain JSON, not sealed.
  void recv_GetTocList(const std::string& text);
  void recv_TocReceive(const std::string& text);

  void fields(FieldVisitor& v) override;
  void awake() override;
  void update() override;
  void registerMethods() override;

 private:
  // The network failure popup's answer: the same request again.
  void retry();
  struct QuietRequest {
    NetworkItem item;
    std::shared_ptr<HttpTransfer> transfer;
  };
  // Replaces the recommended games with those of a list answer; false (logged, the list
  // kept) for an answer that holds no list.
  bool storeGameList(const std::string& text);
  // Logs how a quiet request ended.
  void endQuiet(const QuietRequest& request);
  // Waits for the answer of a POST or a GET.
  Routine WaitForRequest();
  void showFailure(const std::string& message);
  // The answer's object and its "RESULT", or none (logged) when either is missing or bad.
  std::optional<std::pair<Json, std::int32_t>> readResult(const std::string& handler, const std::string& text);
  void answer(const std::string& method, const std::optional<std::string>& text = std::nullopt);
  // Save, load and push: success with RESULT 0 (and the named member as argument if
  // any), failure otherwise, including an answer that lacks what is read.
  void answerResult(const std::string& handler, const std::string& text, const char* argumentKey);
  // Whether the answer is the one the work item waits for (its id under idKey, when
  // given, is the item's); if so the item stops waiting, so the same answer again pays
  // nothing.
  bool answersTheWaitingRequest(const std::string& handler, const Json& answer, const char* idKey);

  // Shared with the routine waiting on it, which keeps it while it runs its last step.
  std::shared_ptr<HttpTransfer> mp_Transfer;
  std::vector<QuietRequest> mlst_Quiet;
  bool mbln_Kept = false;
};
