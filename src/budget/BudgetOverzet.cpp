#include "budget/BudgetOverzet.h"

#include "common/Foutafhandeling.h"
#include "common/tabellen/Budgetten.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/db/Value.h"

#include <vector>

namespace tv::budget {

QString VorigBudgetjaar(const QString& jaar)
{
    bool ok = false;
    const qint64 j = jaar.trimmed().toLongLong(&ok);
    return ok ? QString::number(j - 1) : QString();
}

namespace {

void VerwijderJaar(db::Database& d, const QString& jaar)
{
    d.execute(QStringLiteral("DELETE FROM Budget WHERE Budgetjaar = ?"), {jaar});
}

// Every field of a row in the table's order, the year and the key those of the new year.
std::vector<db::Value> Kopie(const tabellen::BudgetRij& r, const QString& jaar)
{
    std::vector<db::Value> w;
    w.reserve(35);
    tabellen::BudgetRij kopie = r;
    kopie.Budgetjaar = jaar;
    kopie.BudgetIndex = tabellen::MaakBudgetIndex(r.GrootboekReknr, r.Kostenplaats, jaar);
    tabellen::BudgetRij::velden(kopie, [&](const char*, const auto& veld) { w.emplace_back(veld); });
    return w;
}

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

void Reorganiseer(db::Database& d, Reorganisatie wijze, const QString& gekozenJaar, const QString& huidigBoekjaar)
{
    db::Transaction tx(d);
    switch (wijze) {
    case Reorganisatie::Overnemen: {
        const QString jaar = huidigBoekjaar.trimmed();
        VerwijderJaar(d, jaar);
        const QString vorig = VorigBudgetjaar(jaar);
        if (!vorig.isEmpty())
            for (const tabellen::BudgetRij& r : tabellen::LeesBudgettenVanJaar(d, vorig))
                d.execute(KopieSql(), Kopie(r, jaar));
        break;
    }
    case Reorganisatie::JaarVerwijderen:
        VerwijderJaar(d, gekozenJaar);
        break;
    case Reorganisatie::VorigJaarVerwijderen:
        if (const QString vorig = VorigBudgetjaar(gekozenJaar); !vorig.isEmpty())
            VerwijderJaar(d, vorig);
        break;
    case Reorganisatie::AllesVerwijderen:
        d.execute(QStringLiteral("DELETE FROM Budget"), {});
        break;
    }
    tx.commit();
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
