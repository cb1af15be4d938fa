#pragma once
#include <cstddef>
#include <memory>
#include <string>

// One HTTP exchange on libcurl's multi interface: it starts at once and moves on only
// when polled, and a poll never waits on the network, so the frame that polls it never
// stalls. An exchange that outlives its time limits, or whose answer is larger than its
// limit, ends with an error.
class HttpTransfer {
 public:
  // The largest answer an exchange takes unless told otherwise: far above any list,
  // icon or game-server answer but a save, and small enough for a phone to hold.
  static constexpr std::size_t kAnswerBytes = 4 * 1024 * 1024;
  struct Limits {
    double connectSeconds;
    double totalSeconds;
    std::size_t answerBytes = kAnswerBytes;
  };

  // A form POST with one URL-encoded field.
  static std::unique_ptr<HttpTransfer> postForm(const std::string& url, const std::string& field,
                                                const std::string& value, const Limits& limits);
  // A GET of the address as given (its query already escaped).
  static std::unique_ptr<HttpTransfer> get(const std::string& url, const Limits& limits);
  // `text` escaped for a URL's query (every byte but letters, digits and "-._~").
  static std::string escape(const std::string& text);
  ~HttpTransfer();
  HttpTransfer(const HttpTransfer&) = delete;
  HttpTransfer& operator=(const HttpTransfer&) = delete;

  // Does whatever network work is ready; true once the exchange has ended.
  bool poll();
  // Why the exchange failed (no connection, time out, an HTTP error status); empty when
  // it succeeded or is still running.
  const std::string& error() const { return mstr_Error; }
  // The answer's body, whole once the exchange has ended; empty after a failure.
  const std::string& body() const { return mstr_Body; }

 private:
  struct Handles;
  HttpTransfer(const std::string& url, const Limits& limits);
  // libcurl's write callback: keeps the body while it stays within the limit.
  static std::size_t receive(char* data, std::size_t size, std::size_t count, void* transfer);
  std::unique_ptr<Handles> mp_Handles;
  std::string mstr_Body;
  std::string mstr_Error;
  std::string mstr_PostFields;
  std::size_t mn_AnswerBytes;
  bool mbln_TooLarge = false;
  bool mbln_Done = false;
};
