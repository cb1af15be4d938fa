#pragma once

class Database;

// Creates the tables the server keeps, the same on SQLite and PostgreSQL, when they are
// not there yet, and brings a database made by an older server up to date.
class Schema {
 public:
  static void ensure(Database& database);
};
