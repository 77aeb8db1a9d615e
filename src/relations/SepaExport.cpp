#include "relations/SepaExport.h"

#include "common/Bankrekening.h"
#include "common/Datum.h"
#include "common/SepaRegels.h"
#include "common/Session.h"
#include "common/tabellen/Relaties.h"
#include "platform/ui/Ui.h"
#include "relations/BetaalbestandPlaatsen.h"
#include "relations/Betaaladvies.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QUuid>

#include <map>

namespace tv::relations {

using common::CrLf;
using common::Weigering;

namespace {

// A stored account as the file takes it: a valid IBAN without blanks, or "".
QString GeldigeIban(const QString& rekening)
{
    if (!common::IsIban(rekening) || common::IbanFout(rekening))
        return {};
    return common::IbanZonderSpaties(rekening);
}

bool Werkdag(const QDate& d) { return d.dayOfWeek() < 6; }

QDate VolgendeWerkdag(QDate d)
{
    do
        d = d.addDays(1);
    while (!Werkdag(d));
    return d;
}

QDate AlsDatum(const QString& jjjjmmdd) { return QDate::fromString(jjjjmmdd, QStringLiteral("yyyyMMdd")); }

} // namespace

SepaVoorbereiding BereidSepaVoor(db::Database& db, SepaSoort soort, const std::vector<Selectiepost>& posten,
                                 const QString& datum, const QString& omschrijving)
{
    const bool incasso = soort == SepaSoort::Incasso;
    SepaVoorbereiding uit;
    std::map<QString, std::optional<tabellen::RelatieRij>> relaties;
    for (const Selectiepost& p : posten) {
        auto [it, nieuw] = relaties.try_emplace(p.relnr);
        if (nieuw)
            it->second = tabellen::LeesRelatie(db, p.relnr);
        const std::optional<tabellen::RelatieRij>& r = it->second;
        const QString naam = p.naam.trimmed();
        SepaExportPost e;
        e.rowid = p.rowid;
        e.post.relnr = p.relnr.trimmed();
        e.post.faktuurnr = p.faktuurnr.trimmed();
        e.post.naam = naam;
        e.post.bedrag = p.bedrag;
        e.post.iban = GeldigeIban(p.rekening);
        if (e.post.iban.isEmpty() && r)
            e.post.iban = GeldigeIban(r->BankNr.trimmed().isEmpty() ? r->PostbankNr : r->BankNr);
        // A payment on its due date when that is later than the date chosen.
        e.post.datum = (!incasso && p.vervaldatum > datum) ? p.vervaldatum : datum;
        e.post.omschrijving = incasso ? omschrijving : p.betalingskenmerk.value_or(QString());
        if (r) {
            e.post.bic = common::BicZonderSpaties(r->BIC);
            e.post.mandaatId = r->MandaatId.trimmed();
            e.post.mandaatDatum = r->MandaatDatum.trimmed();
            const QString soortMandaat = r->MandaatSoort.trimmed().toUpper();
            e.post.volgorde = soortMandaat == QLatin1String("RCUR") || soortMandaat == QLatin1String("OOFF")
                                  ? soortMandaat
                                  : QStringLiteral("FRST");
            e.eerste = incasso && e.post.volgorde == QLatin1String("FRST");
        }
        QStringList mist;
        if (e.post.iban.isEmpty())
            mist << QStringLiteral("geen IBAN");
        if (incasso && (e.post.mandaatId.isEmpty() || !AlsDatum(e.post.mandaatDatum).isValid()))
            mist << QStringLiteral("geen machtiging");
        if (!mist.isEmpty()) {
            const QString regel = e.post.relnr + QStringLiteral(" - ") + naam + QStringLiteral(": ") + mist.join(QStringLiteral(", "));
            if (!uit.ontbrekend.contains(regel))
                uit.ontbrekend << regel;
            continue;
        }
        uit.posten.push_back(std::move(e));
    }
    return uit;
}

std::optional<Weigering> ControleerSepa(SepaSoort soort, const SepaOpdrachtgever& van, const QString& datum,
                                        const QDate& vandaag)
{
    const QString fout = QStringLiteral("Foutboodschap");
    if (GeldigeIban(van.iban).isEmpty())
        return Weigering{QStringLiteral("Het eigen rekeningnummer is geen geldig IBAN; een SEPA-bestand vraagt een IBAN."),
                         ui::vbCritical, fout};
    if (!van.bic.trimmed().isEmpty() && !common::IsBic(van.bic))
        return Weigering{common::OngeldigeBicMelding, ui::vbCritical, fout};
    const QDate d = AlsDatum(datum);
    if (soort == SepaSoort::Incasso) {
        if (!common::IsIncassantId(van.incassantId))
            return Weigering{QStringLiteral("Er is nog geen geldig incassant-ID ingevuld bij de instellingen; een "
                                            "SEPA-incasso vraagt er een."),
                             ui::vbCritical, fout};
        if (!d.isValid() || d < VolgendeWerkdag(vandaag))
            return Weigering{QStringLiteral("De incassodatum moet ten minste één werkdag na vandaag liggen."),
                             ui::vbExclamation, {}};
    } else if (!d.isValid() || d < vandaag) {
        return Weigering{QStringLiteral("De uitvoeringsdatum mag niet in het verleden liggen."), ui::vbExclamation, {}};
    }
    return std::nullopt;
}

QString SepaOntbrekendVraag(const QStringList& ontbrekend)
{
    return QStringLiteral("De volgende relaties kunnen niet in het SEPA-bestand worden opgenomen:") + CrLf +
           ontbrekend.join(CrLf) + CrLf + CrLf +
           QStringLiteral("Wilt u deze posten overslaan en de overige exporteren? (Nee stopt het aanmaken.)");
}

QString SepaBestandsnaam(SepaSoort soort, const QDate& datum)
{
    return QStringLiteral("SEPA-%1-%2.xml")
        .arg(soort == SepaSoort::Incasso ? QStringLiteral("incasso") : QStringLiteral("overboekingen"),
             datum.toString(QStringLiteral("yyyyMMdd")));
}

ClieopUitslag ExporteerSepa(db::Database& db, SepaSoort soort, const SepaOpdrachtgever& van,
                            const std::vector<SepaExportPost>& posten, const QString& map, const QString& naam,
                            const QDateTime& nu, const std::function<bool(const QStringList&)>& vervangen,
                            const std::function<void(const QString&)>& stap)
{
    const Weigering mislukt{SepaMisluktMelding, ui::vbExclamation, {}};
    if (posten.empty())
        return {false, {{SepaGeenPostenMelding, ui::vbExclamation, {}}}};
    std::vector<SepaPost> items;
    items.reserve(posten.size());
    for (const SepaExportPost& p : posten)
        items.push_back(p.post);
    const QString berichtId = QStringLiteral("TV") + QUuid::createUuid().toString(QUuid::Id128).toUpper();
    const std::optional<QByteArray> bestand = BouwSepa(soort, van, items, nu, berichtId);
    if (!bestand)
        return {false, {mislukt}};

    const QFileInfo doel(map);
    if (!doel.exists())
        return {false, {{GeenDisketteMelding, ui::vbCritical, {}}, mislukt}};
    if (!doel.isDir())
        return {false, {{OnbekendeFoutMelding + CrLf + map + QStringLiteral(" is geen map."), ui::vbCritical, {}}, mislukt}};
    const QString pad = QDir(map).filePath(naam);
    if (QFileInfo::exists(pad) && !vervangen({naam}))
        return {false, {}};

    TePlaatsenBestand b{map, naam, *bestand, {}, {}, {}};
    for (const SepaExportPost& p : posten) {
        b.posten.push_back(p.rowid);
        if (p.eerste && !b.eersteIncasso.contains(p.post.relnr))
            b.eersteIncasso << p.post.relnr;
    }
    return ClieopUitslagVan(PlaatsBetaalbestand(db, b, stap), pad, SepaMisluktMelding);
}

} // namespace tv::relations
