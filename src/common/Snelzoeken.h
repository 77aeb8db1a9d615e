// The quick search of a list: typing in a search box or a combo's text finds the first
// entry that begins with the text. Every list of the program searches this way.
#pragma once

#include <QtCore/QString>
#include <functional>
#include <utility>
#include <vector>

namespace tv::common {

// The position of the first entry that begins with `tekst`, letter case ignored unless
// `zonderHoofdletters` is false; -1 when none does or the text is empty.
int EersteTreffer(const std::vector<QString>& lijst, const QString& tekst, bool zonderHoofdletters = true);

// The quick search of a maintenance list of (number, description) rows: -1 for a text that
// is empty after trimming; a text whose numeric value (its leading digits) is above 0
// searches the numbers for the text as typed; any other text searches the descriptions
// for the trimmed text. Letter case is ignored.
int ZoekInLijst(const std::vector<std::pair<QString, QString>>& rijen, const QString& tekst);
// The same with the caller's choice of column: `opNummer` searches the numbers.
int ZoekInLijst(const std::vector<std::pair<QString, QString>>& rijen, const QString& tekst, bool opNummer);

// The quick search of a search list of (text, second column) rows that looks in both: a text
// whose numeric value (its leading number, blanks before it skipped) is above 0 finds the
// first row whose text begins with the text as typed; when no row does, or the text is not
// numeric, the first row whose trimmed second column begins with the trimmed text. Letter case
// is ignored. The row is the one to choose at once (`exact`) when its text equals the text
// as typed, or its trimmed second column the trimmed text, letter case included. No row for a
// text that is empty after trimming.
struct Zoektreffer {
    int rij = -1;
    bool exact = false;
};
Zoektreffer ZoekNummerOfTekst(const std::vector<std::pair<QString, QString>>& rijen, const QString& tekst);
// The same over the `n` rows of a list, `cel(rij, kolom)` giving the text of column 0 or 1:
// a long list is searched where its rows are.
Zoektreffer ZoekNummerOfTekst(std::size_t n, const std::function<QString(std::size_t, int)>& cel, const QString& tekst);

} // namespace tv::common
