// The year-end session: creating the next fiscal year (empty, or with the balance accounts'
// closing balances as opening balance and the year's result on the result account), and
// carrying the balances into a next year that already exists.
//
// A new year is built in a hidden folder beside the year folders: the database as a
// consistent snapshot of the open one, the other plain files copied, the year's changes in
// one transaction on the copy, the copy checked, and only then moved into place. The carry
// into an existing year runs in one transaction on that year's database. A failure at any
// step leaves both years as they were and the old year open.
#pragma once

#include "platform/db/Currency.h"

#include <QtCore/QString>
#include <functional>

namespace tv::common { class Session; struct Jaarbezoek; }
namespace tv::db { class Database; }

namespace tv::entry {

using common::Session;

// What a run tells the screen around it while it works.
class EindejaarsUi {
public:
    virtual ~EindejaarsUi() = default;
    virtual void voortgang(int procent) = 0;
    // Panel 1 of the main window's status bar.
    virtual void statusTekst(const QString& tekst) = 0;
};

// Test seams: every database a run opens, and every file step ("snapshot", "kopie <naam>",
// "plaatsen"), before it happens; a step may throw or return false to fail.
struct EindejaarsHaken {
    std::function<void(db::Database&)> database;
    std::function<bool(const QString& stap)> bestandsstap;
};

// How a run ends: the screen closes, or stays open for another choice.
enum class EindejaarsUitkomst { Sluiten, OpenLaten };

// The numeric value of the result account setting (the number at the start of the text).
int ResultaatRekeningNummer(const QString& GrbrekResultaat);
// The result account of the open year's settings; "" when there is no settings record.
QString LeesGrbrekResultaat(Session& s);
// The open year plus one, as a plain number.
QString VolgendBoekjaar(const QString& HuidigBoekjaar);
// The folder of the next year of the open administration (ending in "/").
QString VolgendBoekjaarPad(const Session& s);

// An account's closing balance: its three debit fields less its three credit fields.
Currency Eindsaldo(Currency beginD, Currency lopendD, Currency cumD, Currency beginC, Currency lopendC,
                   Currency cumC);

// Clears away a year folder that carries the deletion marker: its files (hidden ones too;
// links are removed, never followed), the marker last, then the folder. Refuses, touching
// nothing, while a live program holds the folder; stops when the marker cannot be removed.
// True when the folder is gone or was not marked.
bool RemoveDeletedBoekjaar(const QString& folder);

EindejaarsUitkomst CreateBoekjaarLeeg(Session& s, EindejaarsUi& ui, const EindejaarsHaken& haken = {});
EindejaarsUitkomst CreateBoekjaarMetBalans(Session& s, EindejaarsUi& ui, const EindejaarsHaken& haken = {});
EindejaarsUitkomst TransferBeginbalans(Session& s, EindejaarsUi& ui, const EindejaarsHaken& haken = {});
// The same carry once more, the earlier carry replaced without the question whether to
// overwrite it (the user asked for it after a late posting).
EindejaarsUitkomst TransferBeginbalansOpnieuw(Session& s, EindejaarsUi& ui, const EindejaarsHaken& haken = {});

// The next year ("2013") into which the open year's balance was already carried; "" when
// that year does not exist or holds no carry. "" too when that year is in use elsewhere where
// this program cannot share it, and `nietNagegaan` (when given) then says so, with who.
QString OvergebrachtNaarBoekjaar(Session& s, QString* nietNagegaan = nullptr);
// After a posting into the open year: when its balance was already carried into the next
// year, the next year's opening balance no longer agrees. Says so and offers to carry the
// balance again; Yes carries it again (TransferBeginbalansOpnieuw), No leaves both years.
// While a correction of the year is open (its balances are rebuilt when it closes) it only
// says so and how to carry later.
void NaBoekingInOvergebrachtJaar(Session& s);
QString SaldoOvergebrachtVraag(const QString& volgendJaar);
QString SaldoOvergebrachtMelding(const QString& volgendJaar);
// After a posting, when the next year is in use elsewhere where this program cannot share it:
// whether the balance was carried there cannot be told; who has it, and how to carry again.
QString SaldoMogelijkOvergebrachtMelding(const QString& volgendJaar, const common::Jaarbezoek& bezoek);

// Texts of the runs.
inline const QString GeenResultaatRekeningTekst =
    QStringLiteral("Deze optie kan niet worden uitgevoerd.\r\n\r\nHet grootboekrekeningnummer voor het resultaat is "
                   "bij de bedrijfsgegevens (nog) niet ingegeven.");
inline const QString CorrectieBezigTekst =
    QStringLiteral("Op een andere computer wordt een journaalpost van dit boekjaar gecorrigeerd. De balans kan pas "
                   "worden overgezet als die correctie is opgeslagen of verwijderd.");
inline const QString NieuwJaarGeopendTekst = QStringLiteral("Het nieuwe boekjaar is aangemaakt en geopend.");

} // namespace tv::entry
