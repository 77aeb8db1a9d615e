/*
 * Holds the rules behind the relation report: it checks a selection, hands it over as texts, walks
 * the relations that meet it and works out the figures the layouts print. RelatieSelectie turns
 * the selection into a condition with bound values and passes both to WandelRelaties, which reads
 * the rows page by page and calls back for each; the range is tested on the way back, in C++.
 * Kind, order and output travel as list positions, so the text lists, the column tables and the
 * switches below have to keep the same order.
 */
#include "relations/RelatiesOverzicht.h"

#include "common/Bedrag.h"
#include "common/Namen.h"
#include "common/SessieKern.h"
#include "common/Tekst.h"
#include "common/tabellen/Velden.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "relations/Herinneringen.h"
#include "relations/OpenstaandePosten.h"

#include <stdexcept>

namespace tv::relations {

using namespace tv::common;
using tabellen::OpenstaandePostRij;
using tabellen::RelatieRij;

// The position doubles as the stored value: RelatieSelectie compares Relsoort with it, so swapping
// the two texts would select the other kind.
const QStringList& RelatiesoortTeksten()
{
    static const QStringList t{QStringLiteral("Debiteuren"), QStringLiteral("Crediteuren")};
    return t;
}

// A position plus one is the layout number: "Statistiek" stands at 4 and is layout 5.
const QStringList& OverzichtSoortTeksten()
{
    static const QStringList t{QStringLiteral("Algemeen overzicht"), QStringLiteral("Saldolijst"),
                               QStringLiteral("Ouderdomslijst"), QStringLiteral("Omzetlijst"),
                               QStringLiteral("Statistiek")};
    return t;
}

// The position is the index used by VolgordeKolom, VolgordeWaarde, BereikInvoerVoorVolgorde and
// InOverzichtBereik; a new order needs a place in each of them.
const QStringList& OverzichtVolgordeTeksten()
{
    static const QStringList t{QStringLiteral("Alfabetisch"), QStringLiteral("Relatienummer"),
                               QStringLiteral("Postcode"),    QStringLiteral("Woonplaats"),
                               QStringLiteral("Bankreknr."),  QStringLiteral("Postbanknr.")};
    return t;
}

const QStringList& OverzichtUitvoerTeksten()
{
    static const QStringList t{QStringLiteral("Printer"), QStringLiteral("Beeldscherm"), QStringLiteral(".CSV-bestand")};
    return t;
}

// The place in the result plus one is the OverzichtLayout number, so names may be added at the end
// but not in between. The list is a copy; the shared five report kinds stay as they are.
QStringList OverzichtLayouts(int relatiesoort)
{
    QStringList l = OverzichtSoortTeksten();
    l << QStringLiteral("Etiketten") << QStringLiteral("Relatie-stamkaart")
      << QStringLiteral("Relatie-stamkaart-financieel") << QStringLiteral("Relatie-stamkaart-historie");
    // The acceptgiro names come last, so leaving them out for creditors shifts no other layout
    // number.
    if (relatiesoort == 0)
        l << QStringLiteral("Acceptgiro per openstaande faktuur") << QStringLiteral("Acceptgiro - totaal openstaand bedrag");
    return l;
}

// Same order as CodeFilterSoort, and as the field tables in PastCodeFilters and RelatieSelectie.
const std::array<QString, 5>& CodeFilterBestanden()
{
    static const std::array<QString, 5> b{QStringLiteral("relgrpkd.dat"), QStringLiteral("mailkd.dat"),
                                          QStringLiteral("rayonkd.dat"), QStringLiteral("vertkd.dat"),
                                          QStringLiteral("betkd.dat")};
    return b;
}

QString OverzichtSelectie::soortTekst() const
{
    return soort >= 0 && soort < RelatiesoortTeksten().size() ? RelatiesoortTeksten()[soort].toLower() : QString();
}

namespace {

Weigering Nog(const char* wat) { return {.melding = QStringLiteral("U dient ") + QString::fromUtf8(wat) + QStringLiteral(" nog te bepalen...")}; }

// The order column of each sort order: the fixed table, never a text of the user's.
const char* VolgordeKolom(int volgorde)
{
    // These names become part of the SQL text. `at` throws on a position outside 0 to 5;
    // WandelRelaties first raises -1 to 0, which is the name.
    static const std::array<const char*, 6> k{"bedrijfsnaam", "relnr", "Bedrijfspostkode", "Bedrijfswoonplaats",
                                              "BankNr", "PostbankNr"};
    return k.at(std::size_t(volgorde));
}

// Has to return the field of the very column VolgordeKolom names for the same position.
// WandelRelaties takes it as the key after which the next page starts, so a mismatch would skip or
// repeat relations.
QString VolgordeWaarde(const RelatieRij& r, int volgorde)
{
    switch (volgorde) {
    case 0: return r.bedrijfsnaam;
    case 1: return r.relnr;
    case 2: return r.Bedrijfspostkode;
    case 3: return r.Bedrijfswoonplaats;
    case 4: return r.BankNr;
    default: return r.PostbankNr;
    }
}

} // namespace

// The first check that fails gives the message. A report kind is demanded just for the screen, and
// the sort order is waived for the statistics, whose sums do not depend on it.
std::optional<Weigering> ControleerUitvoeren(const OverzichtSelectie& sel)
{
    if (sel.soort < 0)
        return Nog("de relatiesoort");
    if (sel.uitvoer == UitvoerBeeldscherm && sel.overzicht < 0)
        return Nog("het soort overzicht");
    if (sel.volgorde < 0 && sel.overzicht != SoortStatistiek)
        return Nog("de sorteervolgorde");
    if (sel.uitvoer < 0)
        return Nog("de wijze van uitvoer");
    return std::nullopt;
}

// Unlike ControleerUitvoeren this asks for a sort order whatever the report kind, and does not
// look at the kind, since the layout reaches the run as a number of its own.
std::optional<Weigering> ControleerAfdrukken(const OverzichtSelectie& sel)
{
    if (sel.soort < 0)
        return Nog("de relatiesoort");
    if (sel.volgorde < 0)
        return Nog("de sorteervolgorde");
    if (sel.uitvoer < 0)
        return Nog("de wijze van uitvoer");
    return std::nullopt;
}

// Entries 51 to 99 keep their contents. The numbers go in as text, with -1 for a position not
// chosen.
void VulDialoogVelden(std::array<QString, 100>& v, const OverzichtSelectie& sel)
{
    for (int i = 0; i <= 50; ++i)
        v[std::size_t(i)].clear();
    auto getal = [](int n) { return QString::number(n); };
    v[0] = sel.soortTekst();
    v[1] = getal(sel.soort);
    v[2] = getal(sel.overzicht);
    v[3] = getal(sel.volgorde);
    for (int i = 0; i < 4; ++i)
        v[std::size_t(4 + i)] = getal(sel.codes[std::size_t(i)].positie);
    v[8] = sel.van;
    v[9] = sel.tot;
    v[10] = getal(sel.bereik ? 1 : 0);
    for (int i = 0; i < 5; ++i)
        v[std::size_t(11 + i)] = getal(sel.codes[std::size_t(i)].aan ? 1 : 0);
    // The fifth filter's position stands apart from the other four at 4 to 7, because 8 to 10 hold
    // the range.
    v[16] = getal(sel.codes[FilterBetaalwijze].positie);
    v[20] = getal(sel.uitvoer);
}

std::optional<OverzichtBereikInvoer> BereikInvoerVoorVolgorde(int volgorde, int positiesRelnr)
{
    switch (volgorde) {
    case 0: return OverzichtBereikInvoer{QString(), 10};
    case 1: return OverzichtBereikInvoer{QStringLiteral("numeriek"), positiesRelnr};
    case 2: return OverzichtBereikInvoer{QString(), common::PostcodeAlsGeschrevenLengte};
    case 3: return OverzichtBereikInvoer{QString(), 10};
    default: return std::nullopt;
    }
}

// The bounds are trimmed once for all orders. An order outside 0 to 5, -1 included, has no field
// to test and lets the relation through.
bool InOverzichtBereik(const Session& s, const RelatieRij& r, int volgorde, const QString& vanaf, const QString& tm)
{
    const QString van = vanaf.trimmed();
    const QString tot = tm.trimmed();
    switch (volgorde) {
    case 1: return InBereik(s, r.relnr, van, tot);
    case 2: return PostcodeInBereik(r.Bedrijfspostkode, van, tot);
    case 3: return KopInBereik(r.Bedrijfswoonplaats, van, tot, true);
    case 0: return KopInBereik(r.bedrijfsnaam, van, tot, true);
    case 4: return KopInBereik(r.BankNr, van.toLower(), tot.toLower(), false);
    case 5: return KopInBereik(r.PostbankNr, van.toLower(), tot.toLower(), false);
    default: return true;
    }
}

// Tests on a row what RelatieSelectie asks in SQL; a change to one condition belongs in both.
bool PastCodeFilters(const RelatieRij& r, const OverzichtSelectie& sel)
{
    const std::array<int, 5> velden{r.Relatiegroep, r.MailKode, r.RayonKode, r.VertKode, r.BETAALWIJZE};
    for (std::size_t i = 0; i < 5; ++i)
        if (sel.codes[i].aan && velden[i] != sel.codes[i].code)
            return false;
    return true;
}

void RelatieSelectie(const Session& s, db::Database& db, const OverzichtSelectie& sel, int layout,
                     const std::function<void(const RelatieRij&)>& bijRelatie, const std::function<void(int)>& voortgang)
{
    const bool statistiek = layout == LayoutStatistiek;
    // IFNULL makes a relation without a kind count as 0, a debtor.
    QString waar = QStringLiteral("IFNULL(Relsoort, 0) = ?");
    std::vector<db::Value> param{sel.soort};
    if (layout == LayoutSaldolijst || layout == LayoutOuderdomslijst || statistiek)
        waar += QStringLiteral(" AND IFNULL(SALDO, 0) <> 0");
    else if (layout == LayoutOmzetlijst)
        waar += QStringLiteral(" AND (IFNULL(omzetlopendjaar, 0) <> 0 OR IFNULL(winstlopendjaar, 0) <> 0)");
    if (!statistiek) {
        static const std::array<const char*, 5> velden{"Relatiegroep", "MailKode", "RayonKode", "VertKode", "BETAALWIJZE"};
        for (std::size_t i = 0; i < 5; ++i)
            if (sel.codes[i].aan) {
                // The column name comes from the fixed table above and the code is bound. Values
                // have to be added in the order of their question marks: kind 0 with rayon code 3
                // gives two marks and the values 0, 3.
                waar += QStringLiteral(" AND IFNULL(%1, 0) = ?").arg(QLatin1String(velden[i]));
                param.push_back(sel.codes[i].code);
            }
    }
    WandelRelaties(db, waar, param, sel.volgorde, [&](const RelatieRij& r) {
        // A relation outside the range has already been counted for the progress, so the
        // percentage still runs to the end when few relations are printed.
        if (!statistiek && sel.bereik && !InOverzichtBereik(s, r, sel.volgorde, sel.van, sel.tot))
            return;
        bijRelatie(r);
    }, voortgang);
}

void WandelRelaties(db::Database& db, const QString& waar, const std::vector<db::Value>& param, int volgordeIndex,
                    const std::function<void(const RelatieRij&)>& bijRelatie, const std::function<void(int)>& voortgang)
{
    std::int64_t aantal = 0;
    {
        // The count serves the percentage alone; the walk itself ends on the pages it reads.
        auto q = db.query(QStringLiteral("SELECT COUNT(*) FROM RelatieGegevens WHERE ") + waar, param);
        if (q.next())
            aantal = q.integer(0);
    }
    // The column's own index gives the order (its texts compare without regard to case, an
    // empty field first); the next page starts after the last row read.
    const QString kolom = QStringLiteral("\"%1\"").arg(QLatin1String(VolgordeKolom(qMax(0, volgordeIndex))));
    // The rowid and the null mark are read back by position, as columns 0 and 1, and have to stay
    // in front. `waar` is appended after `arg`, so a percent sign in it is not taken for a
    // placeholder.
    const QString select = QStringLiteral("SELECT rowid AS volgorde_rowid, %1 IS NULL AS volgorde_leeg, * "
                                          "FROM RelatieGegevens WHERE ").arg(kolom) + waar;
    const QString volgorde = QStringLiteral(" ORDER BY %1, rowid LIMIT 1000").arg(kolom);
    const QString eerste = select + volgorde;
    // After a row with an empty key come the remaining empty ones by rowid, then all rows with a
    // value. This needs its own query, as a comparison with NULL is not true and would end the
    // walk there.
    const QString naLeeg = select + QStringLiteral(" AND ((%1 IS NULL AND rowid > ?) OR %1 IS NOT NULL)").arg(kolom) + volgorde;
    // The pair is compared as a whole: after "Jansen" with rowid 12 the page starts at "Jansen"
    // with a higher rowid, or else at the next name. Without the rowid, equal names across a page
    // border would be lost.
    const QString naWaarde = select + QStringLiteral(" AND (%1, rowid) > (?, ?)").arg(kolom) + volgorde;
    struct Na {
        bool leeg = false;
        QString waarde;
        std::int64_t rowid = 0;
    };
    std::optional<Na> na;
    std::int64_t gelezen = 0;
    int procent = -1;
    for (;;) {
        std::vector<RelatieRij> pagina;
        Na laatste;
        {
            std::vector<db::Value> p = param;
            // The key's values follow those of `param`, because its condition is placed behind
            // `waar`.
            if (na && na->leeg)
                p.push_back(na->rowid);
            else if (na) {
                p.push_back(na->waarde);
                p.push_back(na->rowid);
            }
            auto q = db.query(!na ? eerste : na->leeg ? naLeeg : naWaarde, p);
            const tabellen::RijLezer<RelatieRij> lezer(q);
            while (q.next()) {
                pagina.push_back(lezer.rij());
                laatste.rowid = q.integer(0);
                laatste.leeg = q.integer(1) != 0;
            }
        }
        if (pagina.empty())
            break;
        laatste.waarde = VolgordeWaarde(pagina.back(), qMax(0, volgordeIndex));
        na = laatste;
        for (const RelatieRij& r : pagina) {
            ++gelezen;
            // Whole percentages, reported when they change: 3000 relations give 101 reports, 0 to
            // 100, instead of 3000.
            const int nu = aantal > 0 ? int(gelezen * 100 / aantal) : 100;
            if (voortgang && nu != procent) {
                procent = nu;
                voortgang(nu);
            }
            bijRelatie(r);
        }
        // A short page is the last one. With exactly 2000 relations a third query runs, finds
        // nothing and ends the loop above.
        if (pagina.size() < 1000)
            break;
    }
}

std::int64_t PostOuderdom(const OpenstaandePostRij& post, const QDate& vandaag)
{
    // An item with an amount still open is as old as its invoice: a part payment does not stop
    // its age. Only a settled item is aged to its payment.
    const auto dagen = post.openBedrag() != Currency() ? DagenSinds(post.Faktuurdatum, vandaag)
                                                        : OuderdomTotBetaling(post, vandaag);
    // Without an age the item fits no ageing class, so the run stops here with the invoice and
    // relation named.
    if (!dagen)
        throw std::runtime_error(QStringLiteral("De factuur %1 van relatie %2 heeft geen geldige datum.")
                                     .arg(post.Faktuurnr.trimmed(), post.relnr.trimmed())
                                     .toStdString());
    return *dagen;
}

// The limits have to rise. With 30, 60 and 90 an age of 29 is class 1, 30 is class 2 and 90 is
// class 4; a negative age falls in class 1.
int OuderdomKlasse(std::int64_t ouderdom, const std::array<int, 3>& grens)
{
    for (int k = 0; k < 3; ++k)
        if (ouderdom < grens[std::size_t(k)])
            return k + 1;
    return 4;
}

// OuderdomGrens has to be set before the first call. Settled items add to the counts and days but
// nothing to the amounts. TotaalSaldo comes from the relation's record and the class amounts from
// its items, so the two sums are kept independently.
void TelStatistiek::tel(const RelatieRij& r, const std::vector<OpenstaandePostRij>& posten, const QDate& vandaag)
{
    ++AantalMetSaldo;
    TotaalSaldo += r.SALDO;
    for (const OpenstaandePostRij& post : posten) {
        ++AantalFacturen;
        // The member of the same name hides the function here, hence the namespace in front.
        PostOuderdom = relations::PostOuderdom(post, vandaag);
        const std::size_t k = std::size_t(OuderdomKlasse(PostOuderdom, OuderdomGrens) - 1);
        OuderdomBedrag[k] += post.openBedrag();
        ++OuderdomAantal[k];
        OuderdomDagen[k] += PostOuderdom;
    }
}

// Passing through Currency cuts the fraction to four decimals before it is multiplied: 1/3 becomes
// 0.3333 and prints as 33.33 in the session's notation.
QString StatistiekPercentage(const Session& s, std::optional<double> quotient)
{
    return VerhoudingTekst(quotient, [&](double q) {
        const double breuk = Currency::fromDouble(q).value_or(Currency()).toDouble();
        return FormatGetal(s, breuk * 100, 2, true).value_or(QString());
    });
}

// Thousands separators go first, so that the split finds the decimal one. A text without decimals
// comes back whole, with empty cents.
std::pair<QString, QString> AcceptgiroBedrag(const Session& s, Currency bedrag)
{
    QString t = FormatBedrag(s, bedrag);
    t.remove(s.MonDuizendTeken);
    const qsizetype i = t.indexOf(s.MonDecimaalTeken);
    if (i < 0)
        return {t, QString()};
    return {t.left(i), t.mid(i + s.MonDecimaalTeken.size())};
}

// Compares the first four characters, so `vorigJaar` has to be a four-digit year. An older or
// empty date lands in this year's count too, and paid invoices count with their full amount.
StamkaartTelling TelStamkaartFakturen(const std::vector<OpenstaandePostRij>& posten, const QString& vorigJaar)
{
    StamkaartTelling t;
    for (const OpenstaandePostRij& p : posten) {
        if (p.Faktuurdatum.left(4) == vorigJaar) {
            ++t.aantalVorigJaar;
            t.totaalVorigJaar += p.Faktuurbedrag;
        } else {
            ++t.aantalDitJaar;
            t.totaalDitJaar += p.Faktuurbedrag;
        }
    }
    return t;
}

// The count is turned into a Currency so that both sides of the division have the same scale:
// 100.00 over 3 invoices gives 33.33.
Currency GemiddeldFactuurbedrag(const Session& s, Currency totaal, std::int64_t aantal)
{
    const auto q = Verhouding(totaal, Currency::fromUnits(aantal));
    if (!q)
        return Currency();
    return OpCentenAfgerond(*q);
}

QString StamkaartMarge(const Session& s, Currency winst, Currency omzet)
{
    // Tested apart because a division by 0 would otherwise print as not applicable. A profit of 25
    // on a turnover of 200 takes the path below and gives 12.50.
    if (omzet == Currency() && winst == Currency())
        return FormatGetal(s, 0.0, 2, true).value_or(QString());
    return VerhoudingTekst(Verhouding(winst, omzet),
                           [&](double q) { return FormatGetal(s, q * 100, 2, true).value_or(QString()); });
}

} // namespace tv::relations
