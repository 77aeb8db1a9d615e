/*
 * Charges one amount to the relations of a group in a single posting, and holds the lookups and
 * field checks around it. The checks return a refusal or nothing and write no data.
 * MaakContributies hands two callbacks to entry::postMutaties; both work on its local run by
 * reference, the first filling the number range and the total, the second storing the last number
 * from it. LeesContributieOverzicht reads items back by such a range.
 */
#include "members/Contributies.h"

#include "common/Bedrag.h"
#include "common/Boekingsperiode.h"
#include "common/Datum.h"
#include "common/Namen.h"
#include "common/SessieKern.h"
#include "common/Subtotaalregel.h"
#include "common/Tekst.h"
#include "common/tabellen/Dagboeken.h"
#include "common/tabellen/Rekeningen.h"
#include "common/tabellen/RelatieSchrijver.h"
#include "common/tabellen/Relaties.h"
#include "common/tabellen/UserGegevens.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Ui.h"

namespace tv::members {

using namespace tv::common;
using db::Value;

std::optional<QString> ContributiesOntbrekenTekst(bool relaties, bool rekeningen, bool dagboeken)
{
    QStringList ontbreekt;
    if (!relaties)
        ontbreekt << QStringLiteral("relaties");
    if (!rekeningen)
        ontbreekt << QStringLiteral("grootboekrekeningen");
    if (!dagboeken)
        ontbreekt << QStringLiteral("dagboeken");
    if (ontbreekt.isEmpty())
        return std::nullopt;
    // The last word is taken off first so that "en" stands before it and commas between the
    // others: all three missing gives "relaties, grootboekrekeningen en dagboeken", a single one
    // stands alone.
    QString lijst = ontbreekt.takeLast();
    if (!ontbreekt.isEmpty())
        lijst = ontbreekt.join(QStringLiteral(", ")) + QStringLiteral(" en ") + lijst;
    return QStringLiteral("Er kunnen nog geen contributies worden berekend: er zijn nog geen ") + lijst
           + QStringLiteral(" in deze administratie.");
}

std::vector<tabellen::DagboekRij> Verkoopdagboeken(db::Database& d)
{
    std::vector<tabellen::DagboekRij> uit;
    // The description is compared untrimmed, so one with a leading blank does not qualify. Rows
    // are moved out of the temporary result, which lives until the loop ends.
    for (tabellen::DagboekRij& r : tabellen::LeesDagboeken(d))
        if (r.Omschrijving.left(3).toLower() == u"ver" && NumeriekeWaarde(r.GrootboekReknr) != 0)
            uit.push_back(std::move(r));
    return uit;
}

QString DagboekKeuzeTekst(const tabellen::DagboekRij& d)
{
    return QString::number(d.DagboekKode) + QStringLiteral(" - ") + d.Omschrijving.trimmed();
}

std::vector<QString> ResultaatrekeningKeuzes(db::Database& d)
{
    std::vector<QString> uit;
    // The number comes first and is followed by a blank, which is what RekeningnrVanKeuze cuts on:
    // "8100 - Contributies" gives back "8100". Changing this layout means changing that function
    // too.
    for (const tabellen::RekeningRij& r :
         tabellen::LeesRekeningen(d, tabellen::RekeningVolgorde::Nummer, tabellen::Subtotaalregels::Zonder))
        if (r.SoortRek == 1)
            uit.push_back(r.GrootboekReknr + QStringLiteral(" - ") + r.Omschrijving.trimmed());
    return uit;
}

std::optional<QString> RekeningnrVanKeuze(const QString& tekst)
{
    const qsizetype p = tekst.indexOf(u' ');
    // Covers both no blank (-1) and a leading blank (0), so an empty account number is not
    // returned.
    if (p <= 0)
        return std::nullopt;
    return tekst.left(p);
}

DatumOordeel KeurDatumveld(const Session& s, const QString& tekst, bool leegMag)
{
    // An empty text that is not allowed falls through to the length test and is refused as
    // incomplete.
    if (tekst.isEmpty() && leegMag)
        return {};
    const auto weiger = [](const QString& melding) {
        return DatumOordeel{{}, Weigering{melding, ui::vbCritical, ProductNaam}};
    };
    if (tekst.size() != 8)
        return weiger(IncompleteDatumMelding);
    QString invoer = tekst, resultaat;
    // A check that passes but yields no date is refused as well, so it cannot be mistaken for a
    // field left empty.
    if (!CheckDatum(s, invoer, resultaat, true) || resultaat.isEmpty())
        return weiger(OnjuisteDatumMelding);
    return {FormatDatum(ConvertDatum(resultaat, true)), std::nullopt};
}

QString OpgeslagenDatum(const QString& getoond)
{
    return ConvertDatum(ParseDatum(getoond), true);
}

bool StartnummerVrij(const QString& startnummer, const QString& FAKTNR)
{
    // Strictly above: with 120 as the last number, 120 is refused and 121 passes. A higher start
    // that leaves a gap passes too. The same test serves the field check and the run itself, so
    // the two cannot disagree on the rule.
    return NumeriekeWaarde(startnummer) > leadingNumber(FAKTNR);
}

std::optional<Weigering> KeurStartnummer(const QString& startnummer, const QString& FAKTNR)
{
    if (StartnummerVrij(startnummer, FAKTNR))
        return std::nullopt;
    return Weigering{StartwaardeGebruiktMelding, ui::vbInformation, ProductNaam};
}

std::optional<Weigering> KeurOmschrijving(const QString& omschrijving)
{
    if (!omschrijving.isEmpty())
        return std::nullopt;
    return Weigering{OmschrijvingOntbreektMelding, ui::vbInformation, ProductNaam};
}

std::optional<Weigering> ControleerContributieVelden(const ContributieVelden& v)
{
    // The order of the entries is the order of checking and gives the place reported in the
    // refusal, so inserting or moving one renumbers those after it. The entries point into v and
    // copy nothing.
    const std::pair<const QString*, const char*> keten[] = {
        {&v.dagboek, "De dagboekkeuze is niet gemaakt - opnieuw svp"},
        {&v.rekening, "Het rekeningnummer is niet gekozen - opnieuw svp"},
        {&v.periode, "Het periodenummer is niet ingevoerd - opnieuw svp"},
        {&v.boekstukNr, "Het boekstuknummer is niet ingevoerd - opnieuw svp"},
        {&v.boekingsdatum, "De boekingsdatum is niet ingevoerd - opnieuw svp"},
        {&v.faktuurnummer, "Het volgnummer is niet ingevoerd - opnieuw svp"},
        {&v.faktuurdatum, "De datum vordering is niet ingevoerd - opnieuw svp"},
        {&v.bedrag, "Het bedrag is niet ingevoerd - opnieuw svp"},
        {&v.omschrijving, "De journaalpostomschrijving is niet ingevoerd - opnieuw svp"},
    };
    int stap = 0;
    for (const auto& [veld, melding] : keten) {
        // Counted before the tests, so places start at 1: with journal and account chosen and the
        // period empty, the refusal carries 3.
        ++stap;
        if (veld->isEmpty())
            return Weigering{QString::fromUtf8(melding), ui::vbInformation, ProductNaam, stap};
        // Comparing addresses picks out the period entry. A filled but invalid period is refused
        // here, before the later fields are looked at, with its own message and icon.
        if (veld == &v.periode && !LeesBoekingsperiode(v.periode))
            return Weigering{OnjuistePeriodeMelding(), ui::vbExclamation, ProductNaam, stap};
    }
    // The group is a flag and not a text, so it is tested after the loop with the place that
    // follows the nine entries.
    if (!v.groepGekozen)
        return Weigering{QStringLiteral("De relatiegroep is niet gekozen - opnieuw svp"), ui::vbInformation, ProductNaam,
                         10};
    return std::nullopt;
}

entry::GrootboekMutatie EigenMutatie(const EigenBoekingKop& kop, const QString& reknr, const QString& dc, Currency bedrag)
{
    entry::GrootboekMutatie m;
    m.GrootboekReknr = reknr;
    m.Kostenplaats = -1;
    m.Boekingsjaar = kop.boekjaar;
    m.Periode = kop.periode;
    m.DagboekKode = kop.dagboekKode;
    m.BoekstukNr = kop.boekstukNr;
    m.BoekingsDatum = kop.boekingsDatum;
    m.Omschrijving = kop.omschrijving;
    m.DCKode = dc;
    m.Bedrag = bedrag;
    m.Subadministratie = true;
    m.BTWKODE = -1;
    m.BTWEXBedrag = bedrag;
    // This key takes the trimmed account number, while GrbrekBoekdatum below takes it as given:
    // "8100" gives "810000" here, and with booking date "20240131" it gives "810020240131" there.
    m.grbkstplindex = reknr.trimmed() + QStringLiteral("00");
    m.DagboekBoekdatum = entry::DagboekBoekdatumSleutel(kop.dagboekKode, kop.boekingsDatum);
    m.GrbrekBoekdatum = reknr + kop.boekingsDatum;
    return m;
}

// On a refusal or failure the counters in the result may still hold what the build step reached
// before the rollback, so test ok() before using the range, count or total.
ContributieRun MaakContributies(Session& s, const ContributieOpdracht& o)
{
    ContributieRun run;
    const std::int64_t start = std::int64_t(NumeriekeWaarde(o.startnummer));
    run.eerste = start;
    // One below the start makes the range empty until an item is made. Start 121 with three
    // relations ends at 123 and proposes 124; with no relations it stays at 120.
    run.laatste = start - 1;
    // Set by the build step to tell its own refusal from those of the posting engine, which need
    // another status and icon.
    bool gebruikt = false;
    entry::MutatiePostRequest req;
    req.periode0Lopend = true;
    req.herkomst = {QStringLiteral("Contributies"), QStringLiteral("cmdExecute_Click")};
    req.opbouw = [&](db::Database& d, std::vector<entry::GrootboekMutatie>& mutaties) -> QString {
        // Under the write lock: the number as another invoice may just have moved it.
        if (!StartnummerVrij(o.startnummer, tabellen::LeesUserGegevens(d).FAKTNR)) {
            gebruikt = true;
            return StartwaardeGebruiktMelding;
        }
        const QString vandaag = Vandaag(s);
        const Currency omzet = o.bedrag;
        std::int64_t nummer = start;
        // Keeps the typed text for the first item, leading zeros included: "0121" is followed by
        // "122".
        QString faktuurnr = o.startnummer;
        // The sort order decides who gets which number; rowid settles it for rows that share a
        // relation number, and such rows get an item apiece.
        auto q = d.query(QStringLiteral("SELECT rowid, relnr, Relsoort, bedrijfsnaam FROM RelatieGegevens "
                                        "WHERE Relatiegroep = ? ORDER BY relnr, rowid"),
                         {Value(o.relatiegroep)});
        while (q.next()) {
            const QString relnr = q.value(1).toString();
            const int soort = int(q.value(2).toInt());
            tabellen::NieuwePost p;
            p.relnr = relnr;
            p.Relsoort = soort;
            p.Faktuurnr = faktuurnr;
            p.Faktuurdatum = o.faktuurdatum;
            p.Faktuurbedrag = o.bedrag;
            tabellen::BoekOpenstaandePost(d, p, {.omzetlopendjaar = omzet, .MutatieDatum = vandaag});
            // Recorded before the number is raised below, so it is the number just used and not
            // the next one.
            run.laatste = nummer;
            ++run.aantal;
            run.totaal += o.bedrag;
            run.laatsteRelnr = relnr;
            run.laatsteNaam = JoinVoorvoegsel(q.value(3).toString()).trimmed();
            faktuurnr = QString::number(++nummer);
        }
        // Both mutations are built after the loop because they carry the finished total, which
        // keeps debit and credit equal: three claims of 25.00 give 75.00 on either side.
        mutaties.push_back(EigenMutatie(o.kop, o.dagboekReknr, QStringLiteral("D"), run.totaal));
        mutaties.push_back(EigenMutatie(o.kop, o.opbrengstReknr, QStringLiteral("C"), run.totaal));
        return {};
    };
    // Depends on run.laatste as the build step left it. Storing the number in the same transaction
    // as the claims means neither is kept without the other.
    req.binnenTransactie = [&](db::Database& d) {
        d.execute(QStringLiteral("UPDATE UserGegevens SET FAKTNR = ? WHERE ") + tabellen::EersteUserGegevensSql(),
                  {Value(QString::number(run.laatste))});
    };
    const entry::PostResult p = entry::postMutaties(s, req);
    if (!p.ok()) {
        run.status = gebruikt ? ContributieRun::Status::StartnummerGebruikt : ContributieRun::Status::Geweigerd;
        run.melding = p.melding;
        using PS = entry::PostResult::Status;
        // The start number refusal asks for another entry and gets the information icon; a
        // database error or a busy database is critical, other refusals are a warning.
        run.icoon = gebruikt                                                 ? ui::vbInformation
                    : p.status == PS::DatabaseError || p.status == PS::Busy ? ui::vbCritical
                                                                             : ui::vbExclamation;
        return run;
    }
    run.melding = ContributiesAangemaaktMelding;
    run.volgendNummer = QString::number(run.laatste + 1);
    return run;
}

std::vector<ContributieOverzichtRegel> LeesContributieOverzicht(db::Database& d, std::int64_t eerste, std::int64_t laatste)
{
    std::vector<ContributieOverzichtRegel> uit;
    // The subquery joins the oldest row of a relation number, so duplicate relations do not repeat
    // an item, and the left join keeps items whose relation is gone. The cast compares as numbers,
    // so "0121" falls within 121 to 123. A range whose start exceeds its end yields no rows.
    auto q = d.query(QStringLiteral("SELECT o.relnr, r.bedrijfsnaam, r.Bedrijfspostkode, r.Bedrijfswoonplaats, o.Faktuurnr, "
                                    "o.Faktuurbedrag FROM OpenstaandePosten o LEFT JOIN RelatieGegevens r ON r.rowid = "
                                    "(SELECT MIN(rowid) FROM RelatieGegevens WHERE relnr = o.relnr) "
                                    "WHERE CAST(o.Faktuurnr AS INTEGER) BETWEEN ? AND ? ORDER BY o.Faktuurnr, o.rowid"),
                     {Value(eerste), Value(laatste)});
    // The values are placed by position, so the selected columns must stay in the order of the
    // fields of ContributieOverzichtRegel.
    while (q.next())
        uit.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                       q.value(4).toString(), q.currency(5)});
    return uit;
}

} // namespace tv::members
