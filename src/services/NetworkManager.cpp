#include "services/NetworkManager.h"

#include <spdlog/spdlog.h>

#include "core/KesLocal.h"
#include "platform/Device.h"
#include "platform/ServerSettings.h"
#include "platform/Url.h"
#include "services/ServerEnvelope.h"
#include "ui/PopupManager.h"
#include "ui/UIManager.h"

STOVANEL_REGISTER_BEHAVIOUR(NetworkManager)

namespace {
constexpr const char* kLoadingPanel = "UI_Loading";
constexpr const char* kFailedText = "통신을 실패 했습니다.";
constexpr const char* kDamagedText = "데이터에 오류가 있습니다. 다시 시도합니다.";
// Shown for a coupon answer too broken to carry the server's own complaint.
constexpr const char* kBrokenCouponText = "데이터에 오류가 있습니다.";

std::string json(std::initializer_list<std::pair<const char*, std::string>> members) {
  Json body = Json::object();
  for (const auto& [key, value] : members) {
    body[key] = value;
  }
  return body.dump();
}

HttpTransfer::Limits limits() {
  const auto& settings = ServerSettings::current();
  return {settings.connectTimeoutSeconds, settings.totalTimeoutSeconds};
}
}  // namespace

void NetworkManager::fields(FieldVisitor& v) { v.field("mbln_Debug", mbln_Debug); }

void NetworkManager::awake() { mbln_Kept = claimSingleton(); }

void NetworkManager::registerMethods() {
  registerMethod("cmd_Retry", [this] { cmd_Retry(); });
  registerMethod("cmd_Move_Market", [this] { cmd_Move_Market(); });
  registerMethod("recv_UserSave", [this](const std::string& text) { recv_UserSave(text); });
  registerMethod("recv_UserLoad", [this](const std::string& text) { recv_UserLoad(text); });
  registerMethod("recv_Coupon", [this](const std::string& text) { recv_Coupon(text); });
  registerMethod("recv_PushRegist", [this](const std::string& text) { recv_PushRegist(text); });
  registerMethod("recv_PushUnRegist", [this](const std::string& text) { recv_PushUnRegist(text); });
}

void NetworkManager::send_UserSave(const std::string& strUserID, const std::string& strData, SceneObject* receiver,
                                   const std::string& success, const std::string& fail) {
  const std::string data = json({{"USERID", strUserID}, {"SAVEDATA", strData}});
  spdlog::info("send_UserSave : {}", data);
  sendMessage("recv_UserSave", receiver, success, fail, ServerSettings::gameServer(), "usersave.php", data);
}

void NetworkManager::send_UserLoad(const std::string& strUserID, SceneObject* receiver, const std::string& success,
                                   const std::string& fail) {
  sendMessage("recv_UserLoad", receiver, success, fail, ServerSettings::gameServer(), "userload.php",
              json({{"USERID", strUserID}}));
}

void NetworkManager::send_Coupon(const std::string& strUserID, const std::string& strCoupon, SceneObject* receiver,
                                 const std::string& success, const std::string& fail) {
  sendMessage("recv_Coupon", receiver, success, fail, ServerSettings::couponServer(), "coupon_block.php",
              json({{"GAMENAME", kGamePackage}, {"USERNAME", strUserID}, {"CODE", strCoupon}}));
}

void NetworkManager::send_PushRegist(const std::string& strPushID, const std::string& strRegion,
                                     SceneObject* receiver, const std::string& success, const std::string& fail) {
  sendMessage("recv_PushRegist", receiver, success, fail, ServerSettings::gameServer(), "pushregist.php",
              json({{"PUSHID", strPushID}, {"REGION", strRegion}, {"PLATFORM", Device::serverPlatformName()}}));
}

void NetworkManager::send_PushUnRegist(const std::string& strPushID, SceneObject* receiver,
                                       const std::string& success, const std::string& fail) {
  sendMessage("recv_PushUnRegist", receiver, success, fail, ServerSettings::gameServer(), "pushunregist.php",
              json({{"PUSHID", strPushID}}));
}

void NetworkManager::sendMessage(const std::string& recvMethod, SceneObject* receiver,
                                 const std::string& completemethod, const std::string& failmethod,
                                 const std::string& url, const std::string& page, const std::string& data) {
  NetworkItem item;
  item.mbln_IsPost = true;
  item.mstr_Url = url;
  item.mstr_Page = page;
  item.mstr_Data = data;
  item.mstr_RecvMethod = recvMethod;
  item.mp_Receiver = ObjectHandle(receiver);
  item.mstr_CompleteMethod = completemethod;
  item.mstr_FailMethod = failmethod;
  sendNetworkItem(item);
}

void NetworkManager::sendNetworkItem(const NetworkItem& item) {
  // One request at a time: a newer one takes over from any still waiting.
  stopAllRoutines();
  mp_WorkItem = item;
  const std::string url = mp_WorkItem.getFullUrl();
  mp_Transfer = HttpTransfer::postForm(url, "data", ServerEnvelope::seal(mp_WorkItem.mstr_Data), limits());
  LoadingOn();
  startRoutine(WaitForRequest());
  spdlog::info("NETWORK : {}", url);
}

Routine NetworkManager::WaitForRequest() {
  const std::shared_ptr<HttpTransfer> transfer = mp_Transfer;
  while (!transfer->poll()) {
    co_await Wait::nextFrame();
  }
  LoadingOff();
  if (!transfer->error().empty()) {
    spdlog::warn("NETWORK : {} failed: {}", mp_WorkItem.getFullUrl(), transfer->error());
    showFailure(kFailedText);
    co_return;
  }
  if (mbln_Debug) {
    spdlog::info("RECV DATA = {}", transfer->body());
  }
  const auto opened = ServerEnvelope::open(transfer->body());
  if (!opened) {
    showFailure(kDamagedText);
    co_return;
  }
  // Last: the handler's caller may send the next request, which replaces the work item.
  const std::string handler = mp_WorkItem.mstr_RecvMethod;
  invokeMethod(gameObject(), handler, *opened);
}

void NetworkManager::showFailure(const std::string& message) {
  if (PopupManager* popups = PopupManager::getInstance()) {
    // No way to give up: the popup has no close mark, and its back key retries.
    popups->show(POPUPTYPE::OK, KesLocal::get("네트워크"), KesLocal::get(message), gameObject(), "cmd_Retry", "",
                 false);
  }
}

void NetworkManager::LoadingOn() {
  if (UIManager* ui = UIManager::getInstance()) {
    ui->activeUI(kLoadingPanel);
  }
}

void NetworkManager::LoadingOff() {
  if (UIManager* ui = UIManager::getInstance()) {
    ui->DeactiveUI(kLoadingPanel);
  }
}

void NetworkManager::cmd_Retry() { sendNetworkItem(NetworkItem(mp_WorkItem)); }

void NetworkManager::cmd_Move_Market() { Url::open(std::string("market://details?id=") + kGamePackage); }

void NetworkManager::answer(const std::string& method, const std::optional<std::string>& text) {
  SceneObject* receiver = mp_WorkItem.mp_Receiver.get();
  if (receiver == nullptr || method.empty()) {
    return;
  }
  if (text) {
    invokeMethod(receiver, method, *text);
  } else {
    invokeMethod(receiver, method);
  }
}

std::optional<std::pair<Json, std::int32_t>> NetworkManager::readResult(const std::string& handler,
                                                                         const std::string& text) {
  auto parsed = KesJson::parse(text);
  const auto result = parsed ? KesJson::getInt(*parsed, "RESULT") : std::nullopt;
  if (!result || !KesJson::getText(*parsed, "MESSAGE")) {
    spdlog::warn("{} : the answer lacks RESULT or MESSAGE: {}", handler, text);
    return std::nullopt;
  }
  return std::make_pair(std::move(*parsed), *result);
}

void NetworkManager::answerResult(const std::string& handler, const std::string& text, const char* argumentKey) {
  const auto read = readResult(handler, text);
  if (!read || read->second != 0) {
    answer(mp_WorkItem.mstr_FailMethod);
    return;
  }
  if (argumentKey == nullptr) {
    answer(mp_WorkItem.mstr_CompleteMethod);
    return;
  }
  const auto argument = KesJson::getText(read->first, argumentKey);
  if (!argument) {
    spdlog::warn("{} : the answer lacks {}: {}", handler, argumentKey, text);
    answer(mp_WorkItem.mstr_FailMethod);
    return;
  }
  answer(mp_WorkItem.mstr_CompleteMethod, *argument);
}

void NetworkManager::recv_UserSave(const std::string& text) { answerResult("recv_UserSave", text, nullptr); }

void NetworkManager::recv_UserLoad(const std::string& text) { answerResult("recv_UserLoad", text, "SAVEDATA"); }

void NetworkManager::recv_PushRegist(const std::string& text) { answerResult("recv_PushRegist", text, nullptr); }

void NetworkManager::recv_PushUnRegist(const std::string& text) {
  answerResult("recv_PushUnRegist", text, nullptr);
}

void NetworkManager::recv_Coupon(const std::string& text) {
  const auto read = readResult("recv_Coupon", text);
  const auto reward = read ? KesJson::getText(read->first, "REWARD") : std::nullopt;
  if (read && read->second == 0 && reward) {
    answer(mp_WorkItem.mstr_CompleteMethod, *reward);
    return;
  }
  const bool refused = read && read->second != 0;
  const std::string message = refused ? *KesJson::getText(read->first, "MESSAGE") : kBrokenCouponText;
  if (PopupManager* popups = PopupManager::getInstance()) {
    popups->show(POPUPTYPE::OK, KesLocal::get("쿠폰"), KesLocal::get(message), nullptr, "", "");
  }
  answer(mp_WorkItem.mstr_FailMethod);
}
