// The journals: the rules of journal maintenance (stored forms, the document-number
// proposal, saving by key) and the journal list report. No widget here.
#pragma once

#include "common/Weigering.h"
#include "ledger/Rapportnamen.h"
#include "platform/db/Currency.h"

#include <QtCore/QString>
#include <optional>

namespace tv::ledger {

// The document number proposed for a new journal: the code followed by zeros, cut to
// `positiesBoeknr` characters.
QString EersteBoekstukNr(const QString& code, int positiesBoeknr);

// The account field on leaving it: empty or blank gives `positiesGrbnr` zeros, a whole
// number shorter than the width is left-filled with zeros, anything else stays as typed.
QString VulGrootboekReknr(const QString& tekst, int positiesGrbnr);

// Leaving the bank account field: an IBAN, or an old number (a giro number as typed, a bank
// number by the eleven-test). `tekst` is what the field then shows: the account in its display
// form; a wrong old number is emptied, a wrong IBAN stays to be mended. A wrong IBAN refused
// once (`alGeweigerd`, as the field showed it) and left again unchanged, for "&Opslaan" say, is
// refused without its message a second time.
struct DagboekBankVerlaten {
    std::optional<common::Weigering> weigering;
    QString tekst;
};
DagboekBankVerlaten VerlaatDagboekBankrekening(const QString& tekst, const QString& alGeweigerd);

// The recap of an account: debit and credit totals, the balance without sign and whether
// it is a credit balance ("cr."; zero counts as "dt.").
struct DagboekRecap {
    Currency debet;
    Currency credit;
    Currency saldo;
    bool creditSaldo = false;
};
std::optional<DagboekRecap> RecapVanRekening(Session& s, const QString& grootboekReknr);

// The fields of one journal as the screen holds them.
struct DagboekInvoer {
    QString code;
    QString omschrijving;
    QString grootboekReknr;
    QString boekstukNr;
    bool saldoControle = false;
    QString datum; // display form ("5 jan 2012") or empty
    QString periode;
    QString bankrekening; // display or plain form
};

enum class DagboekOpslag { Opgeslagen, CodeLeeg, OmschrijvingLeeg, BoekstukLeeg, PeriodeOnjuist, RekeningNodig, CodeBezet, NietGevonden };

// Why an account number cannot be a journal's account: it is not in the chart, or it is a
// subtotal line; "" when it can (all zeros, the journal without an account, included).
QString GekoppeldeRekeningFout(Session& s, const QString& grootboekReknr);

// The message of a refused save ("" for Opgeslagen).
QString DagboekOpslagMelding(DagboekOpslag r);

// Stores the journal: a new row when `nieuw`, else the row of code `bestaandeCode`. The
// checks run in the screen's order; a period outside 0 to 15 is refused, and so is a sales
// journal (its description begins with "verkoop") without an account, which the posting of
// the invoice mutations books on; an empty period or 0 is stored as "1" (and given back in
// `invoer`). A code another computer stored meanwhile is refused by the unique
// index and nothing is written.
DagboekOpslag SaveDagboek(Session& s, DagboekInvoer& invoer, bool nieuw, int bestaandeCode);

// Deletes the journal of that code; false when there was none.
bool VerwijderDagboek(Session& s, int code);

// "Overzicht dagboeken": every journal, one line each, in code order.
class DagboekenReport : public Report {
public:
    explicit DagboekenReport(Session& s) : s_(s) {}
    QString reportKey() const override { return QStringLiteral("dagboeken"); }
    QStringList layouts() const override { return {QStringLiteral("Overzicht dagboeken")}; }
    void Afdrukken(PrintService& p, int iMethod, int num_copies, bool blnPrintPreview) override;

private:
    Session& s_;
};

} // namespace tv::ledger
