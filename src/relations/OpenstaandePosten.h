// The rules of the open-items dialog frmOpenstaandePosten: what its relation block and its
// three boxes on the right show for each opener, the rows of the current and the history
// view, the age of an item, and the delete of one item with the correction of the relation's
// balance.
#pragma once

#include "common/RapportLijst.h"
#include "common/tabellen/OpenstaandePosten.h"
#include "relations/Relaties.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <array>
#include <optional>
#include <vector>

namespace tv::common { class Session; }
namespace tv::db { class Database; }

namespace tv::relations {

using common::Session;

// The openers, by the text they put in DialoogContext.
inline const QString AanroepRelaties = QStringLiteral("relaties");
inline const QString AanroepBeginbalansRelaties = QStringLiteral("beginbalansrelaties");
inline const QString AanroepRelatiesFakturen = QStringLiteral("frmrelatiesfakturen");
inline const QString NietBeschikbaar = QStringLiteral("niet beschikbaar");

// What the opener hands over: its mode (DialoogContext), the relation number and the
// balance and limit as its own boxes show them.
struct OpenstaandePostenAanroep {
    QString modus;
    QString relnr;
    QString saldo;
    QString limiet;
};

// The boxes of the dialog: UserText(0) to (12).
using RelatieVakken = std::array<QString, 13>;

// The boxes for the opener: 0 to 9 from the dialog values (or, opened from invoice entry,
// from the relation's own row, since those values then belong to another dialog), 10 to 12
// (limit, balance, number) by the mode. An unknown mode leaves 10 to 12 empty.
RelatieVakken VulRelatieVakken(db::Database& db, const OpenstaandePostenAanroep& a, const DialoogVeldenLijst& velden);

// The columns of the list.
enum OpenstaandKolom { KolFaktuurnr, KolFaktuurdatum, KolFaktuurbedrag, KolBetaaldatum, KolBetaald, KolSaldo,
                       KolDagen };
std::vector<common::LijstKolom> OpenstaandePostenKolommen(int scrollbalkBreedte);

// The rows of the current view (items whose open amount shows as a non-zero amount) or of
// the history (every item), each tagged with its invoice number and carrying its row's
// identity; the relation kind of the last item read (nothing when none was read).
struct OpenstaandePostenVulling {
    std::vector<common::LijstRij> rijen;
    std::optional<int> relsoort;
};
OpenstaandePostenVulling VulOpenstaandePosten(const Session& s, db::Database& db, const QString& relnr, bool actueel,
                                              const QDate& vandaag);

// The question before a delete.
QString VerwijderVraag(const QString& faktuurnr);
inline const QString PostVerwijderdMelding = QStringLiteral("De openstaande post is verwijderd.");
inline const QString PostNietAanwezigMelding =
    QStringLiteral("De openstaande post is niet meer aanwezig; er is niets verwijderd.");

// Deletes the item with that identity when it still belongs to the relation, and lowers the
// relation's balance by the item's open amount, stamping the change date; one transaction.
// NietAanwezig: the row is gone and nothing was written.
enum class PostVerwijdering { Verwijderd, NietAanwezig };
PostVerwijdering VerwijderOpenstaandePost(db::Database& db, const QString& relnr, std::int64_t rowid,
                                          const QString& vandaag);

// The age of an item in days.

// A stored date "yyyymmdd" as a date; nothing for an empty or invalid text.
std::optional<QDate> OpgeslagenDatum(const QString& yyyymmdd);

// The whole calendar days from the stored date to `tot` (negative when `tot` lies before
// it); nothing when the stored date is empty or invalid.
std::optional<int> DagenSinds(const QString& yyyymmdd, const QDate& tot);

// The age of an item as the open-items dialog counts it: up to its payment date when one is
// recorded (a date whose value is not zero), else up to `vandaag`; nothing when a date it
// needs is invalid.
std::optional<int> OuderdomTotBetaling(const tabellen::OpenstaandePostRij& p, const QDate& vandaag);

} // namespace tv::relations
