// The key filter by field kind: every input field has a kind ("bedrag", "numeriek",
// "aantal" (digits with both separators as typed), "datum", "telefoon", "alpha", "ansi" (what
// code page 1252 holds), ...) and passes each typed character through FilterKeyAscii, which
// keeps it, replaces it or drops it. On Qt the filter is installed on the real line edit
// (installKeyFilter) and covers typing, pasting, dropping and input methods alike.
#pragma once

#include <QtCore/QString>
#include <functional>

class QLineEdit;

namespace tv::common {

class Session;

// The key code to keep (possibly another character) or 0 to drop the key. Codes are those
// of the Windows code page; a character the code page lacks has its Unicode value (above
// 255). 8 is Backspace.
int FilterKeyAscii(const Session& s, int keyAscii, const QString& veldsoort);

// A text as the filter lets it through, character by character.
QString FilterTekst(const Session& s, const QString& tekst, const QString& veldsoort);

// Installs the filter on the field for the kind (kept as the field's property "Tag", in
// lower case as the forms give it). `maxLengte` above 0 limits what can be typed or pasted
// without ever cutting a text already shown. Installing again changes kind and limit.
void installKeyFilter(const Session& s, QLineEdit* veld, const QString& veldsoort, int maxLengte = 0);
// The one rule of a date field: a date is typed as its digits "ddmmyyyy" (or "ddmmyy"); the
// separators of "14-06-2026" or "14/06/2026" are dropped as typed or pasted, so a date
// written the usual way fits the field's eight places.
void installDatumFilter(const Session& s, QLineEdit* veld);
// The one filter of a bank-account field (the kind "bankrekening"): an IBAN in groups of
// four or an old number with its full stops fits (MaxBankrekeningInvoer places); any other
// character typed goes on to the field's check (KeurBankrekening), which says what is wrong.
void installBankrekeningFilter(const Session& s, QLineEdit* veld);
// A rule of one field that goes before its kind's filter: each typed, pasted or dropped
// character in turn, with the field as it then stands (text, selection and cursor), gives the
// key code to keep (possibly another character) or 0 to drop it. The kept characters go in
// one at a time, so the rule sees each one's effect on the next. For a field whose filter is
// installed.
using TekenRegel = std::function<int(const QLineEdit& veld, int keyAscii)>;
void setKeyFilterRegel(QLineEdit* veld, TekenRegel regel);
// The rule of a field typed in capitals (a house number, a town): the key's capital, by the
// case rules of its letter ("ĳ" gives "Ĳ"); any other key as it is.
int HoofdletterToets(int keyAscii);
void installHoofdletterRegel(QLineEdit* veld);
// The limit of typing of a field with the filter (0: none).
void setKeyFilterMaxLengte(QLineEdit* veld, int maxLengte);
QString veldsoort(const QLineEdit* veld);

} // namespace tv::common
