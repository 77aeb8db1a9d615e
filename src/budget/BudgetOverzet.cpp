/*
 * Deletes or copies whole years of budget rows and words the Dutch texts that go with it.
 * ReorganisatieVraag counts the rows at stake and changes nothing, Reorganiseer does the work and
 * returns its counts, and the message functions turn those counts into text. The result holds
 * counts but no years, so a caller must pass the same way and years to each step. The previous
 * year is always derived by VorigBudgetjaar, and an empty answer means there is no such year to
 * read or delete.
 */
#include "budget/BudgetOverzet.h"

#include "common/Foutafhandeling.h"
#include "common/tabellen/Budgetten.h"
#include "common/tabellen/Tellingen.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/db/Value.h"

#include <vector>

namespace tv::budget {

QString VorigBudgetjaar(const QString& jaar)
{
    // Spaces around the year are dropped before parsing, so " 2012 " also gives "2011".
    bool ok = false;
    const qint64 j = jaar.trimmed().toLongLong(&ok);
    return ok ? QString::number(j - 1) : QString();
}

namespace {

// Matches the year text exactly as given, so any trimming is up to the caller; returns the number
// of rows removed.
int VerwijderJaar(db::Database& d, const QString& jaar)
{
    return d.execute(QStringLiteral("DELETE FROM Budget WHERE Budgetjaar = ?"), {jaar});
}

// Every field of a row in the table's order, the year and the key those of the new year.
std::vector<db::Value> Kopie(const tabellen::BudgetRij& r, const QString& jaar)
{
    std::vector<db::Value> w;
    w.reserve(35);
    // Year and key are replaced on a copy, before the fields are visited. The key is rebuilt from
    // the row's own account and cost centre; with the old key the insert would clash with the
    // source row, which stays in the table.
    tabellen::BudgetRij kopie = r;
    kopie.Budgetjaar = jaar;
    kopie.BudgetIndex = tabellen::MaakBudgetIndex(r.GrootboekReknr, r.Kostenplaats, jaar);
    tabellen::BudgetRij::velden(kopie, [&](const char*, const auto& veld) { w.emplace_back(veld); });
    return w;
}

// Column names and placeholders come from the same field visitor that gives Kopie its values, so
// the two follow one order and a field added to that visitor reaches both. The row made here
// serves only to be visited.
const QString& KopieSql()
{
    static const QString sql = [] {
        QString velden, plaatsen;
        tabellen::BudgetRij leeg;
        tabellen::BudgetRij::velden(leeg, [&](const char* naam, const auto&) {
            velden += (velden.isEmpty() ? QString() : QStringLiteral(", ")) + QString::fromLatin1(naam);
            plaatsen += plaatsen.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
        });
        return QStringLiteral("INSERT INTO Budget (%1) VALUES (%2)").arg(velden, plaatsen);
    }();
    return sql;
}

} // namespace

ReorganisatieUitkomst Reorganiseer(db::Database& d, Reorganisatie wijze, const QString& gekozenJaar,
                                   const QString& huidigBoekjaar)
{
    ReorganisatieUitkomst u;
    db::Transaction tx(d);
    switch (wijze) {
    case Reorganisatie::Overnemen: {
        const QString jaar = huidigBoekjaar.trimmed();
        // The current year is emptied before the copying, since a row left behind could hold a key
        // that a copy needs. This happens also when there turns out to be nothing to copy.
        u.verwijderd = VerwijderJaar(d, jaar);
        const QString vorig = VorigBudgetjaar(jaar);
        if (!vorig.isEmpty())
            for (const tabellen::BudgetRij& r : tabellen::LeesBudgettenVanJaar(d, vorig)) {
                d.execute(KopieSql(), Kopie(r, jaar));
                ++u.overgenomen;
            }
        break;
    }
    case Reorganisatie::JaarVerwijderen:
        u.verwijderd = VerwijderJaar(d, gekozenJaar);
        break;
    case Reorganisatie::VorigJaarVerwijderen:
        // Without this test a chosen year that is no number would become a delete of the rows
        // whose Budgetjaar is the empty text.
        if (const QString vorig = VorigBudgetjaar(gekozenJaar); !vorig.isEmpty())
            u.verwijderd = VerwijderJaar(d, vorig);
        break;
    case Reorganisatie::AllesVerwijderen:
        u.verwijderd = d.execute(QStringLiteral("DELETE FROM Budget"), {});
        break;
    }
    // An exception in any step above skips this commit; ReorganisatieFoutTekst counts on that when
    // it says that nothing was changed.
    tx.commit();
    return u;
}

namespace {

QString Regels(std::size_t n)
{
    return n == 1 ? QStringLiteral("1 budgetregel") : QStringLiteral("%1 budgetregels").arg(n);
}

// The verb beside `Regels(n)` as its subject: "De 1 budgetregel ... wordt", "De 2 ... worden".
QString Wordt(std::size_t n) { return n == 1 ? QStringLiteral("wordt") : QStringLiteral("worden"); }

// "2010", "2010 en 2011", "2010, 2011 en 2012".
QString Opsomming(const std::vector<QString>& jaren)
{
    QString t;
    for (std::size_t i = 0; i < jaren.size(); ++i) {
        if (i > 0)
            t += i + 1 == jaren.size() ? QStringLiteral(" en ") : QStringLiteral(", ");
        t += jaren[i];
    }
    return t;
}

const QString Doorgaan = QStringLiteral("\r\n\r\nWilt u doorgaan?");

} // namespace

// Opens no transaction of its own, so the counts hold for the moment of asking; Reorganiseer
// reports its own counts afterwards.
std::optional<QString> ReorganisatieVraag(db::Database& d, Reorganisatie wijze, const QString& gekozenJaar,
                                          const QString& huidigBoekjaar)
{
    switch (wijze) {
    case Reorganisatie::Overnemen: {
        const QString jaar = huidigBoekjaar.trimmed();
        const QString vorig = VorigBudgetjaar(jaar);
        const std::size_t nu = tabellen::LeesBudgettenVanJaar(d, jaar).size();
        // A take-over can lose only rows of the current year, so without them there is no
        // question, whatever last year holds.
        if (nu == 0)
            return std::nullopt;
        const std::size_t toen = vorig.isEmpty() ? 0 : tabellen::LeesBudgettenVanJaar(d, vorig).size();
        if (toen == 0)
            return QStringLiteral("Het jaar %1 heeft geen budgetgegevens om over te nemen.\r\n"
                                  "De %2 van %3 %4 verwijderd en er komt niets voor in de plaats.")
                       .arg(vorig, Regels(nu), jaar, Wordt(nu))
                   + Doorgaan;
        return QStringLiteral("De %1 van %2 %3 verwijderd en vervangen door de %4 van %5.")
                   .arg(Regels(nu), jaar, Wordt(nu), Regels(toen), vorig)
               + Doorgaan;
    }
    case Reorganisatie::AllesVerwijderen: {
        const std::vector<QString> jaren = tabellen::LeesBudgetjaren(d);
        std::size_t n = 0;
        for (const QString& j : jaren)
            n += tabellen::LeesBudgettenVanJaar(d, j).size();
        // Rows without a year go too; with nothing at all there is nothing to ask.
        const std::size_t alle = std::size_t(tabellen::AantalBudgetregels(d));
        // The comparison keeps the unsigned subtraction from wrapping. With 10 rows in the table
        // and 8 found under the years, 2 are reported as having no year.
        const std::size_t zonderJaar = alle > n ? alle - n : 0;
        if (alle == 0)
            return std::nullopt;
        // At least one part gets filled: alle is above 0 here, so when n is 0 zonderJaar equals
        // alle.
        QStringList delen;
        if (n > 0)
            delen << QStringLiteral("%1 van %2 %3")
                         .arg(Regels(n), jaren.size() == 1 ? QStringLiteral("het jaar") : QStringLiteral("de jaren"),
                              Opsomming(jaren));
        if (zonderJaar > 0)
            delen << QStringLiteral("%1 zonder budgetjaar").arg(Regels(zonderJaar));
        return QStringLiteral("Alle budgetgegevens worden verwijderd: %1.").arg(delen.join(QStringLiteral(" en "))) + Doorgaan;
    }
    case Reorganisatie::JaarVerwijderen: {
        const std::size_t n = gekozenJaar.isEmpty() ? 0 : tabellen::LeesBudgettenVanJaar(d, gekozenJaar).size();
        if (n == 0)
            return std::nullopt;
        return QStringLiteral("De %1 van het budgetjaar %2 %3 verwijderd.").arg(Regels(n), gekozenJaar, Wordt(n)) + Doorgaan;
    }
    case Reorganisatie::VorigJaarVerwijderen: {
        const QString vorig = VorigBudgetjaar(gekozenJaar);
        const std::size_t n = vorig.isEmpty() ? 0 : tabellen::LeesBudgettenVanJaar(d, vorig).size();
        if (n == 0)
            return std::nullopt;
        return QStringLiteral("De %1 van %2, het jaar vóór het gekozen budgetjaar %3, %4 verwijderd.")
                   .arg(Regels(n), vorig, gekozenJaar, Wordt(n))
               + Doorgaan;
    }
    }
    // Each of the four cases returns, so only a value outside the enum gets here.
    return std::nullopt;
}

QString ReorganisatieGedaanTekst(Reorganisatie wijze, const ReorganisatieUitkomst& u, const QString& gekozenJaar,
                                 const QString& huidigBoekjaar)
{
    auto verwijderd = [&](const QString& jaar) {
        if (u.verwijderd == 0)
            return QStringLiteral("Er zijn geen budgetgegevens van %1 verwijderd.").arg(jaar);
        return QStringLiteral("De budgetgegevens van %1 zijn verwijderd: %2.").arg(jaar, Regels(std::size_t(u.verwijderd)));
    };
    switch (wijze) {
    case Reorganisatie::Overnemen: return OvernameGedaanTekst(u.overgenomen, huidigBoekjaar);
    case Reorganisatie::JaarVerwijderen: return verwijderd(gekozenJaar);
    // The year is derived again from the chosen one, by the same function that Reorganiseer used
    // for the delete.
    case Reorganisatie::VorigJaarVerwijderen: return verwijderd(VorigBudgetjaar(gekozenJaar));
    case Reorganisatie::AllesVerwijderen:
        if (u.verwijderd == 0)
            return QStringLiteral("Er zijn geen budgetgegevens verwijderd.");
        return QStringLiteral("Alle budgetgegevens zijn verwijderd: %1.").arg(Regels(std::size_t(u.verwijderd)));
    }
    return {};
}

QString OvernameGedaanTekst(int aantal, const QString& huidigBoekjaar)
{
    // Trimmed as in Reorganiseer, so the message names the year under which the copies were
    // stored.
    const QString jaar = huidigBoekjaar.trimmed();
    if (aantal == 0)
        return QStringLiteral("Er zijn geen budgetgegevens van %1 overgenomen in %2.").arg(VorigBudgetjaar(jaar), jaar);
    return QStringLiteral("De budgetgegevens van %1 zijn overgenomen in %2: %3.")
        .arg(VorigBudgetjaar(jaar), jaar, Regels(std::size_t(aantal)));
}

QString ReorganisatieFoutTekst(const std::exception* fout)
{
    const common::FoutOmschrijving f = common::OmschrijvingVan(fout);
    return QStringLiteral("De reorganisatie van de budgetgegevens is niet uitgevoerd; er is niets gewijzigd.\r\n"
                          "Foutmelding: %1 - %2")
        .arg(f.nummer)
        .arg(f.omschrijving);
}

} // namespace tv::budget
