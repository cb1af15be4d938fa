/*
 * Builds each server request as a NetworkItem, sends it and hands the answer to the code that
 * reads it. The send_ methods end in sendNetworkItem, which puts a quiet item on a list that
 * update polls, or makes the item mp_WorkItem and starts WaitForRequest. That routine unseals a
 * POST answer, takes a GET answer as it is, and calls the item's recv_ handler. The handlers find
 * the receiver and its method names in mp_WorkItem, so telling the caller comes last: the caller
 * may send again and replace it. Requests that pay something also carry an id checked through
 * PendingRequests.
 */
#include "services/NetworkManager.h"

#include <spdlog/spdlog.h>

#include "core/KesLocal.h"
#include "core/ServerEnvelope.h"
#include "platform/Device.h"
#include "platform/ServerSettings.h"
#include "services/GameListManager.h"
#include "services/PendingRequests.h"
#include "services/SocialManager.h"
#include "stovanel/BuildSettings.h"
#include "ui/PopupManager.h"
#include "ui/UIManager.h"

STOVANEL_REGISTER_BEHAVIOUR(NetworkManager)

namespace {
constexpr const char* kLoadingPanel = "UI_Loading";
constexpr const char* kFailedText = "통신을 실패 했습니다.";
constexpr const char* kDamagedText = "데이터에 오류가 있습니다. 다시 시도합니다.";
// Shown for an answer too broken to carry the service's own complaint.
constexpr const char* kBrokenAnswerText = "데이터에 오류가 있습니다.";

// Builds an object and dumps it, so quotes inside a value, such as those of a save that is itself
// structured text, are escaped and the value stays one string member.
std::string json(std::initializer_list<std::pair<const char*, std::string>> members) {
  Json body = Json::object();
  for (const auto& [key, value] : members) {
    body[key] = value;
  }
  return body.dump();
}

// Fills in what all requests share. The answer limit, the quiet flag and the request id keep their
// defaults, so a sender that needs others sets them before sendNetworkItem.
NetworkItem item(bool post, NetworkItem::Handler handler, SceneObject* receiver, const std::string& completemethod,
                 const std::string& failmethod, const std::string& url, const std::string& page,
                 const std::string& data) {
  NetworkItem item;
  item.mbln_IsPost = post;
  item.mstr_Url = url;
  item.mstr_Page = page;
  item.mstr_Data = data;
  item.mp_Handler = handler;
  item.mp_Receiver = ObjectHandle(receiver);
  item.mstr_CompleteMethod = completemethod;
  item.mstr_FailMethod = failmethod;
  return item;
}

// Empty when there is no SocialManager; the queries then carry an empty User.
std::string userID() {
  const SocialManager* social = SocialManager::getInstance();
  return social != nullptr ? social->getUserID() : std::string();
}

// A save reached the server in a request body of at most the server's largest, as part
// of a sealed JSON text, so the answer that carries it back, sealed, is no longer than a
// sealed text as long as that whole body.
constexpr std::size_t kUserLoadAnswerBytes =
    ServerEnvelope::sealedLength(static_cast<std::size_t>(BuildSettings::ServerMaxBodyBytes));

std::unique_ptr<HttpTransfer> startTransfer(const NetworkItem& item) {
  const auto& settings = ServerSettings::current();
  const HttpTransfer::Limits limits{settings.connectTimeoutSeconds, settings.totalTimeoutSeconds,
                                    item.mn_AnswerBytes};
  const std::string url = item.getFullUrl();
  // A POST seals its JSON into the single form field "data". A GET appends its query unchanged, so
  // the sender must already have escaped the values in it.
  return item.mbln_IsPost ? HttpTransfer::postForm(url, "data", ServerEnvelope::seal(item.mstr_Data), limits)
                          : HttpTransfer::get(url + "?" + item.mstr_Data, limits);
}
}  // namespace

void NetworkManager::fields(FieldVisitor& v) { v.field("mbln_Debug", mbln_Debug); }

void NetworkManager::awake() { mbln_Kept = claimSingleton(); }

void NetworkManager::registerMethods() {
  // The failure popup calls retry by name, which is why it is registered.
  STOVANEL_METHOD(NetworkManager, retry);
}

void NetworkManager::send_UserSave(const std::string& strUserID, const std::string& strData, SceneObject* receiver,
                                   const std::string& success, const std::string& fail) {
  const std::string data = json({{"USERID", strUserID}, {"SAVEDATA", strData}});
  spdlog::info("send_UserSave : {}", data);
  sendMessage(&NetworkManager::recv_UserSave, receiver, success, fail, ServerSettings::gameServer(), "usersave.php", data);
}

void NetworkManager::send_UserLoad(const std::string& strUserID, SceneObject* receiver, const std::string& success,
                                   const std::string& fail) {
  NetworkItem load = item(true, &NetworkManager::recv_UserLoad, receiver, success, fail, ServerSettings::gameServer(),
                          "userload.php", json({{"USERID", strUserID}}));
  // Kept on the item, so a retry, which copies the item, has the same larger limit.
  load.mn_AnswerBytes = kUserLoadAnswerBytes;
  sendNetworkItem(load);
}

void NetworkManager::send_Coupon(const std::string& strUserID, const std::string& strCoupon, SceneObject* receiver,
                                 const std::string& success, const std::string& fail) {
  // A JSON array keeps the parts apart: user "ab" with code "c" and user "a" with code "bc" give
  // different subjects, where plain joining would give the same one.
  const std::string subject = Json::array({"coupon", strUserID, strCoupon}).dump();
  const std::string id = PendingRequests::idFor(subject);
  NetworkItem coupon = item(true, &NetworkManager::recv_Coupon, receiver, success, fail, ServerSettings::couponServer(),
                            "coupon_block.php",
                            json({{"GAMENAME", kGamePackage}, {"USERNAME", strUserID}, {"CODE", strCoupon},
                                  {"REQUESTID", id}}));
  // recv_Coupon checks the answer against this pair, and a retry sends the same id because it
  // resends the same item.
  coupon.mstr_RequestSubject = subject;
  coupon.mstr_RequestId = id;
  sendNetworkItem(coupon);
}

void NetworkManager::send_PushRegist(const std::string& strPushID, const std::string& strRegion,
                                     SceneObject* receiver, const std::string& success, const std::string& fail) {
  NetworkItem push = item(true, &NetworkManager::recv_PushRegist, receiver, success, fail, ServerSettings::gameServer(),
                          "pushregist.php",
                          json({{"PUSHID", strPushID}, {"REGION", strRegion}, {"PLATFORM", Device::serverPlatformName()}}));
  // A quiet item never reaches the handler named above; endQuiet reads its answer instead.
  push.mbln_Quiet = receiver == nullptr;
  sendNetworkItem(push);
}

void NetworkManager::send_PushUnRegist(const std::string& strPushID, SceneObject* receiver,
                                       const std::string& success, const std::string& fail) {
  NetworkItem push = item(true, &NetworkManager::recv_PushUnRegist, receiver, success, fail, ServerSettings::gameServer(),
                          "pushunregist.php", json({{"PUSHID", strPushID}}));
  push.mbln_Quiet = receiver == nullptr;
  sendNetworkItem(push);
}

void NetworkManager::send_GetTocList(SceneObject* receiver, const std::string& success, const std::string& fail) {
  // The user id is escaped because a character such as "&" in it would otherwise start a new query
  // parameter.
  const std::string query = "Type=GetList_V2&ID=fernwick&User=" + HttpTransfer::escape(userID()) +
                            "&MyPackage=" + kGamePackage;
  NetworkItem list = item(false, &NetworkManager::recv_GetTocList, receiver, success, fail, ServerSettings::promoServer(),
                          "GetList.php", query);
  list.mbln_Quiet = receiver == nullptr;
  sendNetworkItem(list);
}

void NetworkManager::send_TocReceive(const std::string& productId, SceneObject* receiver, const std::string& success,
                                     const std::string& fail) {
  // The product is part of the subject, so claims for two games wait separately.
  const std::string subject = Json::array({"install", userID(), productId}).dump();
  const std::string id = PendingRequests::idFor(subject);
  const std::string query = std::string("Type=SetPoint&ID=fernwick&MyPackage=") + kGamePackage +
                            "&User=" + HttpTransfer::escape(userID()) + "&Package=" + HttpTransfer::escape(productId) +
                            "&Request=" + id;
  NetworkItem claim = item(false, &NetworkManager::recv_TocReceive, receiver, success, fail, ServerSettings::promoServer(),
                           "GetList.php", query);
  claim.mstr_RequestSubject = subject;
  claim.mstr_RequestId = id;
  sendNetworkItem(claim);
}

void NetworkManager::sendMessageGet(NetworkItem::Handler handler, SceneObject* receiver,
                                    const std::string& completemethod, const std::string& failmethod,
                                    const std::string& url, const std::string& page, const std::string& data) {
  sendNetworkItem(item(false, handler, receiver, completemethod, failmethod, url, page, data));
}

void NetworkManager::sendMessage(NetworkItem::Handler handler, SceneObject* receiver,
                                 const std::string& completemethod, const std::string& failmethod,
                                 const std::string& url, const std::string& page, const std::string& data) {
  sendNetworkItem(item(true, handler, receiver, completemethod, failmethod, url, page, data));
}

// Starts an item in one of two ways. A quiet one leaves mp_WorkItem, the loading panel and the
// running routine untouched, so it can overlap a request that a screen waits for.
void NetworkManager::sendNetworkItem(const NetworkItem& item) {
  spdlog::info("NETWORK : {}", item.getFullUrl());
  if (item.mbln_Quiet) {
    // The item is kept beside its transfer because endQuiet needs its address, page and kind once
    // the answer is in.
    mlst_Quiet.push_back({item, startTransfer(item)});
    return;
  }
  // One request at a time: a newer one takes over from any still waiting.
  stopAllRoutines();
  // Stays in place after the exchange ends: the handler reads the receiver from it and retry sends
  // it again.
  mp_WorkItem = item;
  mp_Transfer = startTransfer(mp_WorkItem);
  LoadingOn();
  startRoutine(WaitForRequest());
}

void NetworkManager::update() {
  for (auto it = mlst_Quiet.begin(); it != mlst_Quiet.end();) {
    if (it->transfer->poll()) {
      endQuiet(*it);
      // erase returns the element after the removed one, so the iterator is advanced only in the
      // other branch.
      it = mlst_Quiet.erase(it);
    } else {
      ++it;
    }
  }
}

void NetworkManager::endQuiet(const QuietRequest& request) {
  const std::string url = request.item.getFullUrl();
  const HttpTransfer& transfer = *request.transfer;
  if (!transfer.error().empty()) {
    spdlog::warn("NETWORK : {} failed: {}; it is sent again at the next start", url, transfer.error());
    return;
  }
  if (mbln_Debug) {
    spdlog::info("RECV DATA = {}", transfer.body());
  }
  // The kind of request decides how a quiet answer is read: a GET is taken for the game list, a
  // POST for a sealed answer with RESULT. A quiet GET of another sort would need its own branch.
  if (!request.item.mbln_IsPost) {
    // The recommended games, asked for at the title; a plain JSON answer.
    GameListManager* games = GameListManager::getInstance();
    // storeGameList comes first because it does the replacing; installs are checked only after a
    // list was taken.
    if (storeGameList(transfer.body()) && games != nullptr) {
      games->checkInstalls();
    }
    return;
  }
  const auto opened = ServerEnvelope::open(transfer.body());
  if (!opened) {
    spdlog::warn("NETWORK : {} answered damaged data; it is sent again at the next start", url);
    return;
  }
  const auto read = readResult(request.item.mstr_Page, *opened);
  // An answer without RESULT or MESSAGE was already logged by readResult, so only a refusal is
  // left to report.
  if (read && read->second != 0) {
    spdlog::warn("NETWORK : {} refused with RESULT {}", url, read->second);
  }
}

Routine NetworkManager::WaitForRequest() {
  // A share of its own: a handler that sends the next request replaces mp_Transfer while this
  // transfer is still being read.
  const std::shared_ptr<HttpTransfer> transfer = mp_Transfer;
  // Polled once a frame, and once before the first wait, so a transfer that is already done costs
  // no frame.
  while (!transfer->poll()) {
    co_await Wait::nextFrame();
  }
  // Must come before the handler runs. A handler's caller may send another request, whose panel
  // would be taken down if this came afterwards.
  LoadingOff();
  if (!transfer->error().empty()) {
    spdlog::warn("NETWORK : {} failed: {}", mp_WorkItem.getFullUrl(), transfer->error());
    showFailure(kFailedText);
    co_return;
  }
  const NetworkItem::Handler handler = mp_WorkItem.mp_Handler;
  if (!mp_WorkItem.mbln_IsPost) {
    // The cross-promotion service answers in plain JSON.
    (this->*handler)(transfer->body());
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
  (this->*handler)(*opened);
}

// Offers the retry and calls neither of the receiver's methods, so the caller hears nothing until
// a repeated request brings an answer that its handler can read.
void NetworkManager::showFailure(const std::string& message) {
  if (PopupManager* popups = PopupManager::getInstance()) {
    // No way to give up: the popup has no close mark, and its back key retries.
    popups->show(POPUPTYPE::OK, KesLocal::get("네트워크"), KesLocal::get(message), gameObject(), STOVANEL_METHOD_NAME(NetworkManager, retry), "",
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

// The copy matters: sendNetworkItem takes a reference and assigns it to mp_WorkItem, so passing
// the member itself would have it assigned to itself.
void NetworkManager::retry() { sendNetworkItem(NetworkItem(mp_WorkItem)); }

// Calls a method of the work item's receiver. Nothing happens when the receiver is gone or the
// name is empty, so a sender may leave out an outcome it does not follow. An empty text still
// counts as an argument; only a missing one selects the call without.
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
  // MESSAGE is required even with RESULT 0, so a caller may read it from the returned object
  // without testing, as recv_Coupon does for a refusal.
  if (!result || !KesJson::getText(*parsed, "MESSAGE")) {
    spdlog::warn("{} : the answer lacks RESULT or MESSAGE: {}", handler, text);
    return std::nullopt;
  }
  return std::make_pair(std::move(*parsed), *result);
}

// With "SAVEDATA" as key, RESULT 0 and that member call the success method with its text; RESULT 0
// without the member, or RESULT 1, calls the failure method. A null key makes the success call
// carry no argument.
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

// The item's subject and id must still be waiting, and the answer must carry that id or none. Say
// the item waits with id A: an answer with B is turned away and A goes on waiting, an answer with
// A passes and ends the wait, and the same answer again is then turned away.
bool NetworkManager::answersTheWaitingRequest(const std::string& handler, const Json& answer, const char* idKey) {
  const std::string& subject = mp_WorkItem.mstr_RequestSubject;
  const auto id = KesJson::getText(answer, idKey);
  // A server from before the ids answers without one.
  if (PendingRequests::isWaiting(subject, mp_WorkItem.mstr_RequestId) && (!id || *id == mp_WorkItem.mstr_RequestId)) {
    PendingRequests::answered(subject);
    return true;
  }
  spdlog::warn("{} : an answer to a request no longer waiting (repeated or replayed) pays nothing: {}", handler,
               answer.dump());
  return false;
}

void NetworkManager::recv_Coupon(const std::string& text) {
  auto read = readResult("recv_Coupon", text);
  // Forgotten before the reward is paid: a game stopped in between pays nothing twice.
  if (read && !answersTheWaitingRequest("recv_Coupon", read->first, "REQUESTID")) read.reset();
  // An answer that did not match has been emptied by now and counts as broken, not as refused. A
  // refusal that did match has ended the wait as well.
  const auto reward = read ? KesJson::getText(read->first, "REWARD") : std::nullopt;
  if (read && read->second == 0 && reward) {
    answer(mp_WorkItem.mstr_CompleteMethod, *reward);
    return;
  }
  // RESULT 5 shows the service's own MESSAGE. RESULT 0 without REWARD is no refusal and shows the
  // general text. Both end in the failure call.
  const bool refused = read && read->second != 0;
  const std::string message = refused ? *KesJson::getText(read->first, "MESSAGE") : kBrokenAnswerText;
  if (PopupManager* popups = PopupManager::getInstance()) {
    popups->show(POPUPTYPE::OK, KesLocal::get("쿠폰"), KesLocal::get(message), nullptr, "", "");
  }
  answer(mp_WorkItem.mstr_FailMethod);
}

void NetworkManager::recv_GetTocList(const std::string& text) {
  // The path for a list that a receiver waits for; the quiet one reaches storeGameList through
  // endQuiet.
  answer(storeGameList(text) ? mp_WorkItem.mstr_CompleteMethod : mp_WorkItem.mstr_FailMethod);
}

bool NetworkManager::storeGameList(const std::string& text) {
  spdlog::info("msg = {}", text);
  const auto parsed = KesJson::parse(text);
  // Points into parsed, which must therefore live as long as the loop below.
  const Json* list = parsed && parsed->is_object() && parsed->contains("list") ? &(*parsed)["list"] : nullptr;
  GameListManager* games = GameListManager::getInstance();
  if (list == nullptr || !list->is_array() || games == nullptr) {
    // The list the player had stays: a damaged answer is no empty list.
    spdlog::warn("recv_GetTocList : the answer has no list of games: {}", text);
    return false;
  }
  // Cleared only once the answer is known to hold an array. An empty array is a valid answer and
  // leaves no games.
  games->clearTocList();
  int index = 0;
  for (const Json& game : *list) {
    const auto package = KesJson::getText(game, "Package");
    if (!package || package->empty()) {
      // Nothing to install or to count: no package is no game.
      spdlog::warn("recv_GetTocList : a game without a package is left out: {}", game.dump());
      continue;
    }
    auto item = std::make_shared<GameListItem>();
    item->mstr_Name = KesJson::getText(game, "AppName").value_or("");
    item->mstr_PackageName = *package;
    item->mstr_ThumbPath = KesJson::getText(game, "Icon").value_or("");
    // Counts the games kept, not their places in the answer: when the second of three has no
    // package, the other two get 0 and 1.
    item->mn_Index = index++;
    // 0 means already rewarded, as it does in recv_TocReceive. A missing Result does not equal 0,
    // so such a game keeps its initial state.
    if (KesJson::getInt(game, "Result") == 0) {
      item->m_State = GAMELISTITEM_STATE::REWARDED;
    }
    item->mbln_Featured = KesJson::getText(game, "Featured") == "2";
    games->addTocList(std::move(item));
  }
  return true;
}

void NetworkManager::recv_TocReceive(const std::string& text) {
  const auto parsed = KesJson::parse(text);
  auto result = parsed ? KesJson::getInt(*parsed, "Result") : std::nullopt;
  // Only the codes handled below, -3 to 2, are matched with the waiting request and end its wait.
  // A code such as 7 leaves it waiting. A mismatch empties the result, which then takes the
  // broken-answer path.
  if (result && *result >= -3 && *result <= 2 && !answersTheWaitingRequest("recv_TocReceive", *parsed, "Request")) {
    result.reset();
  }
  GameListManager* games = GameListManager::getInstance();
  // This is the game list's own mp_WorkItem, the game being claimed, and not the request of the
  // same name in this class. It may be null, in which case no game is marked.
  GameListItem* item = games != nullptr ? games->mp_WorkItem.get() : nullptr;
  // The popup is given no object to call, so closing it repeats nothing; the receiver hears of the
  // failure right away.
  const auto refuse = [this](const char* message) {
    if (PopupManager* popups = PopupManager::getInstance()) {
      popups->show(POPUPTYPE::OK, KesLocal::get("추천게임"), KesLocal::get(message), nullptr, "", "");
    }
    answer(mp_WorkItem.mstr_FailMethod);
  };
  if (!result) {
    spdlog::warn("recv_TocReceive : the answer has no Result: {}", text);
    refuse(kBrokenAnswerText);
    return;
  }
  switch (*result) {
    case -3:
      refuse("잘못된 패키지명 입니다.");
      break;
    case -2:
      refuse("유저 아이디가 잘못 되었습니다.");
      break;
    case -1:
      refuse("관리 아이디가 잘못 되었습니다.");
      break;
    case 0:
      // The game is marked although the receiver is told of a failure, so the list agrees with the
      // service that this install is already counted.
      if (item != nullptr) {
        item->m_State = GAMELISTITEM_STATE::REWARDED;
      }
      refuse("이미 설치 되었습니다.");
      break;
    case 1:
    case 2:
      // Marked before the success call, so a receiver that redraws the list from it sees the new
      // state.
      if (item != nullptr) {
        item->m_State = GAMELISTITEM_STATE::REWARDED;
      }
      answer(mp_WorkItem.mstr_CompleteMethod);
      break;
    default:
      spdlog::warn("recv_TocReceive : Result {} is not one the game knows", *result);
      break;
  }
}
