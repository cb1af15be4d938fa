#include "server/storage/PostgresConnection.h"

#include <array>
#include <utility>

#include <fmt/format.h>

namespace {

// The game gives up on an answer after 15 s and HAProxy after 14 s: a connection to each
// of two hosts, then a statement, fit well inside that.
constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kLimits{{
    {"connect_timeout", "3"},
    // statement_timeout, in milliseconds.
    {"options", "-c%20statement_timeout%3D4000"},
    {"keepalives_idle", "5"},
    {"keepalives_interval", "2"},
    {"keepalives_count", "2"},
    {"tcp_user_timeout", "9000"},
}};

bool namesParameter(std::string_view query, std::string_view key) {
  std::size_t at = 0;
  while (at <= query.size()) {
    const std::size_t end = std::min(query.find('&', at), query.size());
    const std::string_view pair = query.substr(at, end - at);
    if (pair.substr(0, pair.find('=')) == key) return true;
    at = end + 1;
  }
  return false;
}

// SQLSTATEs after which the connection cannot be trusted to reach the primary: the
// connection's own failures, the server shutting down or starting, and a server that
// takes no writes (a standby, or a primary turned into one).
bool meansElsewhere(const std::string& state) {
  return state.rfind("08", 0) == 0 || state == "57P01" || state == "57P02" || state == "57P03" ||
         state == "25006";
}

pqxx::connection connect(const std::string& url) {
  try {
    return pqxx::connection(PostgresConnection::withLimits(url));
  } catch (const pqxx::failure& error) {
    throw StorageError(error.what());
  }
}

}  // namespace

std::string PostgresConnection::withLimits(const std::string& url) {
  const auto question = url.find('?');
  const std::string_view query =
      question == std::string::npos ? std::string_view() : std::string_view(url).substr(question + 1);
  std::string limited = url;
  char separator = question == std::string::npos ? '?' : '&';
  if (question != std::string::npos && question + 1 == url.size()) separator = '\0';
  for (const auto& [key, value] : kLimits) {
    if (namesParameter(query, key)) continue;
    if (separator != '\0') limited.push_back(separator);
    limited += fmt::format("{}={}", key, value);
    separator = '&';
  }
  return limited;
}

template <typename Action>
auto PostgresConnection::translated(Action&& action) {
  try {
    return action();
  } catch (const pqxx::broken_connection& error) {
    broken_ = true;
    throw StorageError(error.what());
  } catch (const pqxx::in_doubt_error& error) {
    broken_ = true;
    throw StorageError(error.what());
  } catch (const pqxx::sql_error& error) {
    if (meansElsewhere(error.sqlstate())) broken_ = true;
    throw StorageError(error.what());
  } catch (const pqxx::failure& error) {
    throw StorageError(error.what());
  } catch (const pqxx::usage_error& error) {
    throw StorageError(error.what());
  }
}

bool PostgresConnection::ReplicationWarnings::operator()(const char message[]) noexcept {
  if (std::string_view(message).find("synchronous replication") != std::string_view::npos) heard = true;
  return true;
}

PostgresConnection::PostgresConnection(const std::string& url)
    : connection_(connect(url)), warnings_(connection_) {}

const std::string& PostgresConnection::statementName(std::string_view sql) {
  const auto found = statements_.find(std::string(sql));
  if (found != statements_.end()) return found->second;
  // Names count up from the map's size: the first text becomes s0, the next s1. A text is
  // remembered only after prepare succeeds, so a failed one is prepared again next time.
  std::string name = fmt::format("s{}", statements_.size());
  connection_.prepare(name, std::string(sql));
  return statements_.emplace(std::string(sql), std::move(name)).first->second;
}

SqlResult PostgresConnection::exec(std::string_view sql, const std::vector<SqlValue>& params) {
  return translated([&] {
    const std::string& name = statementName(sql);
    // Holds the digits of whole numbers while values points at them; it is sized up front because
    // growing it could move the strings. An entry left as nullptr is sent as NULL.
    std::vector<std::string> texts(params.size());
    std::vector<const char*> values(params.size(), nullptr);
    for (std::size_t i = 0; i < params.size(); ++i) {
      if (const auto* whole = std::get_if<std::int64_t>(&params[i])) {
        texts[i] = std::to_string(*whole);
        values[i] = texts[i].c_str();
      } else if (const auto* text = std::get_if<std::string>(&params[i])) {
        values[i] = text->c_str();
      }
    }
    const auto run = [&](pqxx::transaction_base& work) {
      return work.exec_prepared(name, pqxx::prepare::make_dynamic_params(values));
    };
    pqxx::result rows;
    if (transaction_) {
      rows = run(*transaction_);
    } else {
      // Without an open transaction the statement takes effect at once, with no commit call.
      pqxx::nontransaction work(connection_);
      rows = run(work);
    }
    SqlResult result;
    result.affected = rows.affected_rows();
    result.rows.reserve(rows.size());
    for (const auto& row : rows) {
      SqlRow out;
      out.reserve(row.size());
      for (const auto& field : row) {
        if (field.is_null()) {
          out.emplace_back(std::nullopt);
        } else {
          out.emplace_back(std::string(field.c_str(), field.size()));
        }
      }
      result.rows.push_back(std::move(out));
    }
    return result;
  });
}

void PostgresConnection::begin() {
  translated([&] { transaction_ = std::make_unique<pqxx::work>(connection_); });
}

void PostgresConnection::commit() {
  auto transaction = std::move(transaction_);
  if (!transaction) return;
  warnings_.heard = false;
  translated([&] { transaction->commit(); });
  if (warnings_.heard) {
    // The commit stopped waiting for the standby (its statement ran out of time, or the
    // server is shutting down): the change is on the primary alone and would be lost
    // with it, so it is not reported as stored.
    broken_ = true;
    throw StorageError("commit not confirmed by the synchronous standby");
  }
}

void PostgresConnection::rollback() {
  auto transaction = std::move(transaction_);
  if (transaction) translated([&] { transaction->abort(); });
}

bool PostgresConnection::usable() const { return !broken_ && connection_.is_open(); }
