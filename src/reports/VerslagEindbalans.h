// The final balance: the balance sheet and the statement of income and expenditure of the open
// fiscal year with the year's budget beside them, in three presentations:
// - plain: one row per account with figures, over all cost centres ("integraal", from the
//   balances stored on the accounts) or over chosen cost centres (the sums of the account's
//   mutations on them), optionally with red subtotal rows per account-number prefix;
// - grouped: one row per sub grouping under a heading per main grouping, with group totals;
// - extended: every account with figures under its main and sub grouping, with group totals.
// An account's balance goes whole to the debit column of its pair (balance sheet for SoortRek
// 0, profit and loss for 1, neither for any other kind) when it is zero or more, and as its
// absolute value to the credit column otherwise. Its budget is the sum of all its budget rows of
// the year (of the chosen cost centres when there are any): revenue rows on the credit side,
// the others on the debit side.
//
// No widget here: the screen gathers its options into EindbalansOpties and shows the
// EindbalansResultaat it gets back; the export and the print read the same result.
#pragma once

#include "common/RapportLijst.h"
#include "platform/db/Currency.h"
#include "reports/Rapportselectie.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <array>
#include <vector>

namespace tv::common { class Session; }

namespace tv::reports {

using common::Session;

enum class EindbalansPresentatie { Plat, Gegroepeerd, Uitgebreid };

// The six amount columns, in list order: balance sheet debit and credit, profit and loss
// debit and credit, budget debit and credit.
using EindbalansBedragen = std::array<Currency, 6>;

// The options of a run, as the screen's boxes and cost-centre list stand.
struct EindbalansOpties {
    bool chkSubtotalen = false;
    int SubTelling = 0; // the subtotal width copied when "Subtotalen weergeven." was ticked
    bool HoofdSub = false;
    bool Uitgebreid = false;
    bool integraal = true;
    // The selected cost centres (codes and texts, in list order) when "integraal" is not selected.
    std::vector<KostenplaatsKeuze> kostenplaatsen;

    EindbalansPresentatie presentatie() const;
};

// One row of the list, its cells as shown.
struct EindbalansRij {
    enum class Soort {
        Rekening,            // plain: an account
        Leeg,                // plain: the spacer around a subtotal row
        Subtotaal,           // plain: "----->", red
        Hoofdkop,            // grouped and extended: a main grouping's heading
        Subverdichting,      // grouped: "* " and a sub grouping with its amounts
        Streep,              // grouped and extended: the rule above a group's totals
        Groepstotaal,        // grouped and extended: a main grouping's totals
        UitgebreideRekening, // extended: an account under its sub grouping
    };
    Soort soort = Soort::Leeg;
    QStringList cellen; // as many as the list has columns
    bool rood = false;
    QString rekening;   // the account number of the row; empty when it has none
};

// What the print reads of a run: the rows, the width of the list's first column, the three
// option boxes and the cost-centre selection.
struct EindbalansLijst {
    std::vector<EindbalansRij> rijen;
    int eersteKolomBreedte = 800; // twips
    bool chkSubtotalen = false, chkHoofdSub = false, chkUitgebreid = false;
    bool integraal = true;
    QStringList kostenplaatsen; // the selected cost centres' texts when not "integraal"

    EindbalansPresentatie presentatie() const;
    // "integraal", or the selected texts joined by ", ".
    QString KostenplaatsOmschrijving() const;
};

struct EindbalansResultaat {
    EindbalansLijst lijst;
    // The chart of accounts is empty (plain presentation): the run ended after the columns;
    // the boxes and buttons stay as they are.
    bool rekeningschemaLeeg = false;
    // The texts of the boxes Usertext 0 to 5 (balance check) and 10 to 15 (totals); the
    // others are unused.
    std::array<QString, 16> Usertext{};
    // Print and export are offered.
    bool afdrukbaar = false;
    // The six grand totals.
    EindbalansBedragen totalen{};
    // Extended presentation: the records of the work file "Balans.dat", in the order the
    // accounts were visited.
    QByteArray balansDat;
};

// The columns of a presentation: the leading ones, then six "Debet"/"Credit" of 1162.5 twips.
std::vector<common::LijstKolom> EindbalansKolommen(EindbalansPresentatie p);
// The caption over the list that names the three column pairs.
QString EindbalansBandkop();
// The heading of the group of sub groupings whose main grouping is gone.
inline const QString OnbekendeHoofdverdichting = QStringLiteral("ONBEKENDE HOOFDVERDICHTING!");

// The run of the chosen presentation.
EindbalansResultaat BerekenEindbalans(Session& s, const EindbalansOpties& opties);

// The work file "Balans.dat" of the year folder (found in any case), and its removal.
QString BalansDatPad(const Session& s);
void VerwijderBalansDat(const Session& s);
// The length of one record of the work file.
inline constexpr int BalansRecordLengte = 87;

// The rows as the list shows them (the red subtotal rows, the account number as the tag).
std::vector<common::LijstRij> EindbalansLijstRijen(const EindbalansLijst& lijst);

// The lines of the export file from the shown result: the header of the presentation, one
// line per row, a line of empty fields and the totals line with the texts of Usertext 10-15.
std::vector<QStringList> EindbalansExportRegels(const EindbalansLijst& lijst, const std::array<QString, 6>& totalen);

} // namespace tv::reports
