/*
 * Runs the shared "$n" SQL on PostgreSQL through libpqxx. Each statement text is prepared once
 * under a short name, and its parameters travel as text or NULL. A statement joins the transaction
 * opened by begin, or commits on its own when there is none. libpqxx failures and usage errors
 * reach callers as StorageError.
 */
#include "server/storage/PostgresConnection.h"

#include <fmt/format.h>

namespace {

template <typename Action>
auto translated(Action&& action) {
  try {
    return action();
  } catch (const pqxx::failure& error) {
    throw StorageError(error.what());
  } catch (const pqxx::usage_error& error) {
    throw StorageError(error.what());
  }
}

pqxx::connection connect(const std::string& url) {
  return translated([&] { return pqxx::connection(url); });
}

}  // namespace

PostgresConnection::PostgresConnection(const std::string& url) : connection_(connect(url)) {}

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
  // Emptied before committing, so even a failed commit leaves no transaction behind: a later
  // rollback does nothing and the next exec runs on its own.
  auto transaction = std::move(transaction_);
  if (transaction) translated([&] { transaction->commit(); });
}

void PostgresConnection::rollback() {
  auto transaction = std::move(transaction_);
  if (transaction) translated([&] { transaction->abort(); });
}

bool PostgresConnection::usable() const { return connection_.is_open(); }
