#pragma once

class Database;

// Creates the tables the server keeps, the same on SQLite and PostgreSQL, when they are
// not there yet.
class Schema {
 public:
  static void ensure(Database& database);
};
