// What the statement window shows that is not a widget: the chosen journal's fields, a date
// field's text after leaving it, an amount of the balance panel, and the window's messages.
#pragma once

#include "banking/Telebankbestand.h"
#include "platform/db/Currency.h"

#include <QtCore/QString>
#include <optional>

namespace tv::common { class Session; }

namespace tv::banking {

// The journal's fields on the statement window (and on the Interpay screen).
struct Dagboekvelden {
    QString periode;      // "Boekingsperiode:": Periodenummer; "" when it has none
    QString boekstuknr;   // "Boekstuknr.:": BoekstukNr + 1 zero-filled to PositiesBoeknr; "" when
                          // BoekstukNr is empty or no number, or the next one does not fit
    QString bankrekening; // "Bankrekening:": the account grouped with full stops, or "n/a"
    QString rekening;     // the account as the journal stores it ("" for none)
    QString omschrijving; // "Omschrijving:"
    // "Beginsaldo:": with balance control the journal's account's debits minus credits, without
    // it 0; nothing when the account is not in the chart (the field keeps its text).
    std::optional<Currency> beginsaldo;
    QString grootboekReknr;
    bool saldoControle = false;
};

// The fields of the journal with that code; nothing when there is no such journal.
std::optional<Dagboekvelden> VulDagboekVelden(common::Session& s, int dagboekKode);

// A date field left with `invoer`: the date in display form ("5 jan 2012"), "" for an empty
// field, nothing for a date the check refuses. `volledig`: only a whole calendar date passes
// (the booking date); otherwise a year alone or a month and year pass too.
std::optional<QString> DatumNaVerlaten(const common::Session& s, const QString& invoer, bool volledig);

// An amount of the balance panel: its absolute value and the side in the statement's own words,
// as its print and its totals say them: "cr" for money in (zero or more), "dt" below zero.
struct Saldotekst {
    QString bedrag;
    QString dc;
};
Saldotekst SaldoTekst(const common::Session& s, Currency bedrag);

// The balances a statement file states (MT940, CAMT.053), as the window shows them under its
// own: "" when the file states none.
QString AfschriftsaldoTekst(const common::Session& s, std::optional<Currency> begin, std::optional<Currency> eind);
// What the statement's balances say: a statement's closing balance is not its opening balance
// with its lines (each statement of a file that holds several named), or the first one's opening
// balance does not follow on the journal's (`dagboeksaldo`, nothing without balance control) once
// the lines left out as posted (`overgeslagen`, their credits less debits) are counted. "" when
// all fits.
QString AfschriftsaldoMelding(const common::Session& s, const std::vector<Inleesresultaat::Afschrift>& afschriften,
                              std::optional<Currency> dagboeksaldo, Currency overgeslagen);

// Why no statement can be read for the journal: it has no bank account.
inline const QString DagboekZonderRekeningMelding =
    QStringLiteral("Dit dagboek heeft geen bankrekening: kies een dagboek met een bankrekening om een afschrift in te lezen.");
// The question before the window closes with a matched statement not posted.
QString NietGeboektVraag();

// The messages of the window.
inline const QString OnjuisteDatumTekst = QStringLiteral("Er is een onjuiste datum ingegeven.");
inline const QString VerwijderVraag = QStringLiteral("Weet u zeker dat u deze regel wilt verwijderen ?");
inline const QString EerstKoppelenMelding = QStringLiteral(
    "Maak eerst de koppling door op de knop 'Koppelen' te klikken, daarna kunt u de specificatie bekijken.");
inline const QString SpecificatieNaKoppelingMelding =
    QStringLiteral("U kunt de specificatie pas bekijken nadat de koppeling tot stand is gebracht!");
inline const QString GeenAfdrukgegevensMelding = QStringLiteral("Er zijn geen gegevens gevonden om af te drukken...");
inline const QString FoutmeldingTitel = QStringLiteral("Foutmelding");
inline const QString GeenGeldigBestandMelding = QStringLiteral("Er is geen geldig bestand aangetroffen....");
inline const QString OnjuisteRekeningTitel = QStringLiteral("Onjuiste bank- of girorekening.");
// "Er is een onverwachte fout opgetreden: " and the fault on the next line.
QString OnverwachteFoutMelding(const QString& fout);
// The no-data message naming the configured bank.
QString GeenGegevensMelding(const QString& bankNaam);
QString OnjuisteRekeningMelding();

} // namespace tv::banking
