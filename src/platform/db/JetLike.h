// The pattern matching of the old database's LIKE, for searches that take the user's own
// pattern characters: "*" any run of characters, "?" one character, "#" one digit, "[abc]",
// "[a-z]" and "[!abc]" one character of (or not of) a set; text compares without case. "%"
// and "_" are plain characters. The matcher never backtracks more than one step per
// character, so a pattern such as "*a*a*a*b" costs at most the value's length times the
// pattern's, never more.
//
// It is registered with a connection as the SQL function jetlike(value, pattern), bound as
// parameters; it lives only in the connection and never in the file's schema, so any SQLite
// shell still opens the file.
#pragma once

#include <QtCore/QString>

namespace tv::db {

class Database;

bool JetLike(const QString& waarde, const QString& patroon);

// Makes jetlike(value, pattern) available on the connection (again is harmless). A Null
// value or pattern gives Null, as LIKE does.
void RegistreerJetLike(Database& db);

// Makes vouw(value) available on the connection: the text case-folded as jetlike compares it,
// for the searches that test "begins with" or "ends with" without case. A Null gives Null.
void RegistreerVouw(Database& db);

// The conditions of a search by the beginning of a name, without case in every letter
// ("ötzi" finds "Ötzi-Çelik", "d'ancona" "d'Ancona"), over the column `kolom` (quoted as the
// statement needs it), the text bound as parameters: the column begins with the text (the text
// bound twice), or a word of it after a blank does (bound once). They use vouw, so the
// connection needs RegistreerVouw.
QString BegintMetSql(const QString& kolom);
QString WoordBegintMetSql(const QString& kolom);

} // namespace tv::db
