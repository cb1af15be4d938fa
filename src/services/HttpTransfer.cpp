#include "services/HttpTransfer.h"

#include <curl/curl.h>

#include <cmath>

namespace {

void initialiseCurlOnce() {
  [[maybe_unused]] static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
}

// 2.5 gives 2500. Below half a millisecond the result is 0, which curl takes as its default limit,
// not as no time at all.
long milliseconds(double seconds) { return std::lround(seconds * 1000.0); }

}  // namespace

struct HttpTransfer::Handles {
  CURLM* multi = curl_multi_init();
  CURL* easy = curl_easy_init();
  char errorText[CURL_ERROR_SIZE] = {};
  ~Handles() {
    // The easy handle has to leave the multi handle before either is cleaned up.
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
    curl_multi_cleanup(multi);
  }
};

HttpTransfer::HttpTransfer(const std::string& url, const Limits& limits) : mn_AnswerBytes(limits.answerBytes) {
  initialiseCurlOnce();
  mp_Handles = std::make_unique<Handles>();
  CURL* easy = mp_Handles->easy;
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  // Addresses come from the services' answers too (icons): never a local file or another protocol.
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // The game's thread may not take signals for name lookups.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // Each exchange has its own connection, closed when it ends rather than left idle.
  curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, milliseconds(limits.connectSeconds));
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, milliseconds(limits.totalSeconds));
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, mp_Handles->errorText);
  // An answer that says in advance it is too large ends before its body is read.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(mn_AnswerBytes));
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, receive);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
}

std::size_t HttpTransfer::receive(char* data, std::size_t size, std::size_t count, void* transfer) {
  auto* self = static_cast<HttpTransfer*>(transfer);
  const std::size_t bytes = size * count;
  if (bytes > self->mn_AnswerBytes - self->mstr_Body.size()) {
    // Taking less than given makes libcurl end the exchange with a write error.
    self->mbln_TooLarge = true;
    return 0;
  }
  self->mstr_Body.append(data, bytes);
  return bytes;
}

std::unique_ptr<HttpTransfer> HttpTransfer::postForm(const std::string& url, const std::string& field,
                                                     const std::string& value, const Limits& limits) {
  std::unique_ptr<HttpTransfer> transfer(new HttpTransfer(url, limits));
  CURL* easy = transfer->mp_Handles->easy;
  char* escaped = curl_easy_escape(easy, value.data(), static_cast<int>(value.size()));
  transfer->mstr_PostFields = field + "=" + escaped;
  curl_free(escaped);
  // curl does not copy this data, so it lives in a member for as long as the transfer.
  curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->mstr_PostFields.c_str());
  curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(transfer->mstr_PostFields.size()));
  curl_multi_add_handle(transfer->mp_Handles->multi, easy);
  return transfer;
}

std::unique_ptr<HttpTransfer> HttpTransfer::get(const std::string& url, const Limits& limits) {
  std::unique_ptr<HttpTransfer> transfer(new HttpTransfer(url, limits));
  curl_multi_add_handle(transfer->mp_Handles->multi, transfer->mp_Handles->easy);
  return transfer;
}

std::string HttpTransfer::escape(const std::string& text) {
  initialiseCurlOnce();
  char* escaped = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
  std::string result = escaped != nullptr ? escaped : "";
  curl_free(escaped);
  return result;
}

// Defined here, where Handles is complete; the unique_ptr could not delete it from the header.
HttpTransfer::~HttpTransfer() = default;

bool HttpTransfer::poll() {
  if (mbln_Done) {
    return true;
  }
  int running = 0;
  curl_multi_perform(mp_Handles->multi, &running);
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(mp_Handles->multi, &queued)) {
    if (message->msg != CURLMSG_DONE) {
      continue;
    }
    mbln_Done = true;
    const CURLcode result = message->data.result;
    long status = 0;
    curl_easy_getinfo(mp_Handles->easy, CURLINFO_RESPONSE_CODE, &status);
    if (mbln_TooLarge || result == CURLE_FILESIZE_EXCEEDED) {
      mstr_Error = "the answer is larger than " + std::to_string(mn_AnswerBytes) + " bytes";
    } else if (result != CURLE_OK) {
      mstr_Error = mp_Handles->errorText[0] != '\0' ? mp_Handles->errorText : curl_easy_strerror(result);
    } else if (status >= 400) {
      mstr_Error = "HTTP " + std::to_string(status);
    }
  }
  if (!mstr_Error.empty()) {
    // What came of a failed answer is never read: let it go at once.
    std::string().swap(mstr_Body);
  }
  return mbln_Done;
}
