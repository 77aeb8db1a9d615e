// The reminder letters: a letter template of the user's own (a ".ccm" text file) merged into
// one letter per overdue debtor. The template is outside input: it is read as text only (at
// most 99 lines), decoded so that no byte can fail, and it can name nothing but the merge
// fields below; what it cannot say is printed as written.
//
// A merge field is a name between apostrophes ('naam'); the marker line "kopregel" makes the
// next line the heading of the invoice table, whose words fix the column positions, and the
// marker "header" makes the next line the invoice line, printed once per open item with only
// its column fields.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <array>
#include <functional>
#include <stdexcept>
#include <vector>

namespace tv::relations {

// A template that breaks one of the limits; its text is the description the message shows.
struct SjabloonFout : std::runtime_error {
    using std::runtime_error::runtime_error;
};

inline constexpr int MaxSjabloonRegels = 99;
inline constexpr int MaxKolommen = 100;
// The longest line a template may have (a line of a letter holds about a hundred).
inline constexpr int MaxSjabloonRegelLengte = 1000;

// The lines of a template file: UTF-8 when the bytes are valid UTF-8 (a byte-order mark is
// dropped), else Windows-1252; lines end at CR LF, LF or CR. Throws SjabloonFout beyond 99
// lines or for a line longer than MaxSjabloonRegelLengte, naming it.
QStringList LeesBriefsjabloon(const QByteArray& inhoud);

// The values of the merge fields for one debtor and, for the column fields, one item.
struct BriefVelden {
    QString naam, kontaktpersoon, adres, huisnr, postcode, woonplaats, relnr, saldo, kredietdagen, briefdatum,
        boekdatum;
    QString factuurnr, factuurdatum, factuurbedrag, betaaldatum, bedragbetaald, factuursaldo, ouderdom;
};

// A merged line: its text (every field's value in its place) and the values of its column
// fields in the order the merge met them.
struct SamengevoegdeRegel {
    QString tekst;
    std::vector<QString> kolomvelden;
};
// Merges one template line. Throws SjabloonFout for more than 100 column fields.
SamengevoegdeRegel MergeRegel(const QString& regel, const BriefVelden& v);

// A text right-justified in 15 characters (only its last 15 remain).
QString Rechts15(const QString& tekst);

// The column positions fixed by a merged heading line: at every blank at position p (from 1)
// the position of the current column becomes the width of p capital "X"s (p times `xBreedte`,
// the width of one in twips, rounded), the column number going up at the first character of
// every word. Positions the heading does not reach keep their value. Throws SjabloonFout for
// more than 100 words.
void KolomPosities(const QString& kopregel, double xBreedte, std::array<int, MaxKolommen>& posities);

} // namespace tv::relations
