/*
 * Turns the text of an Interpay payment file into a list of payments with their total, or into a
 * list of problems. Lines are read in order, and the first three characters of each select what is
 * taken from it. A 100 record opens a payment, 105, 500, 505 and 510 fill it, and 515 completes it
 * and moves it to the result. One problem anywhere empties the payments and the total, so a caller
 * gets the whole file or nothing from it.
 */
#include "banking/Gmubestand.h"

#include "banking/Telebankbestand.h"
#include "common/Ansi.h"
#include "common/Bedrag.h"
#include "common/Bestand.h"
#include "common/SessieKern.h"
#include "common/Tekst.h"

#include <QtCore/QDate>
#include <optional>

namespace tv::banking {

namespace {

// Characters `van` to `tot` (from 1, both included); what lies beyond the line is empty.
QString Tekens(const QString& regel, int van, int tot) { return regel.mid(van - 1, tot - van + 1); }

bool HeeftStuurtekens(const QString& regel)
{
    for (QChar c : regel)
        if (c.unicode() < 0x20 && c != u'\t')
            return true;
    return false;
}

// yymmdd as "yyyymmdd", or nothing when it is no date.
std::optional<QString> GmuDatum(const QString& jjmmdd)
{
    if (jjmmdd.size() != 6 || !common::AlleenCijfers(jjmmdd))
        return std::nullopt;
    // The century turns at 80: "800101" becomes "19800101" and "790101" becomes "20790101".
    const int jj = jjmmdd.left(2).toInt();
    const QString datum = (jj >= 80 ? QStringLiteral("19") : QStringLiteral("20")) + jjmmdd;
    if (!QDate::fromString(datum, QStringLiteral("yyyyMMdd")).isValid())
        return std::nullopt;
    return datum;
}

QString Op(int regel, int soort) { return QStringLiteral("Regel %1 (recordsoort %2): ").arg(regel).arg(soort); }

} // namespace

// Skips leading spaces within the first three characters and reads digits up to the first other
// character: " 10" gives 10, "1 5" gives 1. Without digits the result is 0, which the reader
// passes over.
int GmuRecordsoort(const QString& regel)
{
    const QString kop = regel.left(3);
    int i = 0;
    while (i < kop.size() && kop[i] == u' ')
        ++i;
    int soort = 0;
    for (; i < kop.size() && kop[i] >= u'0' && kop[i] <= u'9'; ++i)
        soort = soort * 10 + (kop[i].unicode() - u'0');
    return soort;
}

// Reads the number that starts after the first 11 characters, dropping leading spaces and zeros:
// "12345678901  042" gives "42". A reference without digits there gives "0", not an empty key.
QString GmuSleutel(const QString& kenmerk)
{
    const QString staart = kenmerk.mid(11);
    int i = 0;
    while (i < staart.size() && staart[i] == u' ')
        ++i;
    qint64 n = 0;
    for (; i < staart.size() && staart[i] >= u'0' && staart[i] <= u'9'; ++i)
        n = n * 10 + (staart[i].unicode() - u'0');
    return QString::number(n);
}

Gmuleesresultaat LeesGmubestand(const QByteArray& inhoud)
{
    Gmuleesresultaat r;
    const QStringList regels = common::Tekstregels(common::VanAnsi(inhoud));
    r.verwin = !regels.isEmpty() && regels.front().contains(QStringLiteral("VERWIN"));
    // Without the mark in the first line nothing is parsed and no problem is noted, so
    // GmuWeigering then gives only its general message.
    if (!r.verwin)
        return r;

    std::optional<Gmubetaling> open;
    bool teGroot = false; // the sum has passed the largest amount: said once
    for (int i = 0; i < regels.size(); ++i) {
        const QString& regel = regels[i];
        const int nr = i + 1;
        // Such a line is skipped before its record type is read, so a 100 record with a control
        // character opens no payment and its following records are reported too.
        if (HeeftStuurtekens(regel)) {
            r.problemen << QStringLiteral("Regel %1: de regel bevat stuurtekens; dit is geen tekstbestand.").arg(nr);
            continue;
        }
        const int soort = GmuRecordsoort(regel);
        if (soort == 100) {
            ++r.aantal100;
            if (open)
                r.problemen << Op(nr, soort) + QStringLiteral("de vorige betaling is niet afgesloten met een 515-record.");
            open = Gmubetaling{};
            const QString centen = Tekens(regel, 4, 16);
            // The size test catches a line that ends early; "0000000012345" is read as 12345
            // cents.
            if (centen.size() != 13 || !common::AlleenCijfers(centen))
                r.problemen << Op(nr, soort) + QStringLiteral("het bedrag op positie 4 tot en met 16 bestaat niet uit 13 cijfers.");
            else
                open->bedrag = Currency::fromCents(centen.toLongLong());
            open->tegenrekening = Tekens(regel, 17, 26);
            continue;
        }
        if (soort != 105 && soort != 500 && soort != 505 && soort != 510 && soort != 515)
            continue;
        if (!open) {
            r.problemen << Op(nr, soort) + QStringLiteral("er is geen betaling geopend met een 100-record.");
            continue;
        }
        switch (soort) {
        case 105:
            open->kenmerk = Tekens(regel, 4, 19);
            break;
        case 500: {
            const QString jjmmdd = Tekens(regel, 30, 35).trimmed();
            // A blank date is accepted and leaves the payment's date unset.
            if (jjmmdd.isEmpty())
                break;
            if (const auto d = GmuDatum(jjmmdd))
                open->datum = *d;
            else
                r.problemen << Op(nr, soort) + QStringLiteral("de datum %1 bestaat niet.").arg(jjmmdd);
            break;
        }
        case 505:
            open->naam = regel.mid(3).trimmed();
            break;
        case 510:
            open->adres = regel.mid(3).trimmed();
            break;
        case 515:
            open->woonplaats = regel.mid(3).trimmed();
            // The amount counts only once its payment is closed; when the sum fails, r.som keeps
            // its last value until the clearing below.
            if (const auto som = common::BedragSom(r.som, open->bedrag))
                r.som = *som;
            else if (!teGroot) {
                teGroot = true;
                r.problemen << Op(nr, soort) + common::TeGrootTotaalMelding;
            }
            r.betalingen.push_back(std::move(*open));
            // Moving the payment out leaves the optional filled; without the reset the next 100
            // record would be reported as following an unclosed payment.
            open.reset();
            break;
        }
    }
    if (open)
        r.problemen << QStringLiteral("Einde van het bestand: de laatste betaling is niet afgesloten met een 515-record.");
    // The problems, verwin and aantal100 survive the clearing.
    if (!r.problemen.isEmpty()) {
        r.betalingen.clear();
        r.som = Currency();
    }
    return r;
}

GekozenGmubestand LeesGmubestandVan(const QString& pad)
{
    GekozenGmubestand g;
    const common::GelezenBestand b = common::LeesGewoonBestand(pad, MaxTelebankbestand);
    g.weigering = common::BestandWeigering(pad, b);
    // The content is parsed only after a successful read.
    if (b.gelezen())
        g.gelezen = LeesGmubestand(b.inhoud);
    return g;
}

// Shows at most the first five problems, below a blank line.
QString GmuWeigering(const Gmuleesresultaat& r)
{
    QString t = OnjuistBestandMelding;
    if (!r.problemen.isEmpty())
        t += common::CrLf + common::CrLf + r.problemen.mid(0, 5).join(common::CrLf);
    return t;
}

} // namespace tv::banking
