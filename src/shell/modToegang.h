// The access file "access.dat" in the data template folder (the scrambling of its older
// form is in common/Scramble.h).
//
// Each line of the access file is name + ":" + code field + ":" + rights string. The code
// field is a salted slow hash (Argon2id through libsodium) of the access code as the login
// compares it (trimmed, lower case); the file is UTF-8 with CR LF line ends and is always
// replaced through a temporary file, so a failed write leaves the old file as it was.
// Lines of the older scrambled form are still read; a login on such a line rewrites the
// file in the hashed form.
#pragma once

#include "common/Scramble.h"

#include <QtCore/QString>

namespace tv::shell {

inline const QString ToegangBestandsnaam = QStringLiteral("access.dat");
// The rights string of every login: 99 times "X".
inline const QString VolledigeRechten = QString(99, u'X');

// The user name or access code as the login compares it: trimmed, in lower case.
QString NormaliseerToegang(const QString& text);

// 0: the access file holds a line for `name`; 1: it does not; 2: the access data are
// corrupt (the file is missing or cannot be read, or the line for `name` is damaged).
// `name` is compared exactly with the name field; callers pass it trimmed and lower-cased.
int ZoekGebruiker(const QString& path, const QString& name);
// The rights string of the first line for `name`; empty when there is none.
QString GetGebruikersrechten(const QString& path, const QString& name);

enum class ToegangsCheck { Juist, Onjuist, Corrupt };
// Checks a typed access code against the first line for `name`: trimmed and without regard
// to case, as the login always compared. A correct code on a line of the old scrambled form
// (or on a hash made with weaker settings) rewrites the file in the current form; when that
// rewrite fails the login still holds.
ToegangsCheck ControleerToegangskode(const QString& path, const QString& name, const QString& code);

// A typed login against the access file, as the login screens check it: the name first
// (`name` as NormaliseerToegang gives it), then its code.
enum class LoginUitslag { Juist, Corrupt, OnbekendeNaam, OnjuisteCode };
LoginUitslag ControleerLogin(const QString& path, const QString& name, const QString& code);

// Replaces the access file with one line for this login: the name trimmed and in lower
// case, the hash of the code, the full rights. False (with the reason in `fout`) when the
// name is empty, a field holds ":" or a line end, the hash cannot be made, or the file
// cannot be written; the old file is then unchanged.
bool SchrijfToegangBestand(const QString& path, const QString& name, const QString& code, QString* fout = nullptr);

// The cost of the hash. The program uses libsodium's interactive limits; tests lower them.
void ZetToegangHashLimieten(unsigned long long opslimit, size_t memlimit);
void ZetStandaardToegangHashLimieten();

} // namespace tv::shell
