// The Interpay list of the Interpay screen: one line per payment of the clearing house's
// file in fourteen columns, matched to open invoices by the payment reference, and the
// line as the posting, the report and the line detail read it.
//
// Columns 0 to 9 mean what they mean in the statement list, so the line detail reads both
// lists by the same column numbers. The amount cell keeps the amount as its value, the two
// date cells the stored date "yyyymmdd"; the tag is the matched invoice's relation kind.
#pragma once

#include "banking/Detailregel.h"
#include "banking/Gmubestand.h"
#include "banking/Telebankregel.h"
#include "banking/Verrekening.h"
#include "common/RapportLijst.h"

#include <QtCore/QString>
#include <QtGui/QColor>
#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace tv::common { class Session; }
namespace tv::db { class Database; }
namespace tv::tabellen { struct OpenstaandePostRij; }

namespace tv::banking {

struct GmuKol : Regelkol {
    enum : int {
        Kenmerk = EigenKolommen,
        Naam,
        Adres,
        Woonplaats,
        Aantal
    };
};

struct Gmuregel {
    std::array<QString, GmuKol::Aantal> kolom;
    Currency bedrag;
    QString datum; // "yyyymmdd" behind both date columns; "" without a date
    QString tag;   // the matched invoice's relation kind
    QColor kleur;  // invalid for the list's own

    QString& operator[](int k) { return kolom[std::size_t(k)]; }
    const QString& operator[](int k) const { return kolom[std::size_t(k)]; }
};

// "nr.", "koppeling", … "woonplaats" with their widths and alignment.
std::vector<common::LijstKolom> GmuKolommen();

// The payment as the reader puts it in the list, with its running number (from 1).
Gmuregel AlsGmuregel(const common::Session& s, const Gmubetaling& b, int nr);
common::LijstRij AlsLijstRij(const Gmuregel& r);
std::vector<common::LijstRij> AlsLijstRijen(const std::vector<Gmuregel>& regels);

Gmuregel GmuregelVan(const common::RapportLijstModel& m, int rij);
std::vector<Gmuregel> GmuregelsVan(const common::RapportLijstModel& m);
void SchrijfGmuregel(common::RapportLijstModel& m, int rij, const Gmuregel& r);
// The line detail's change written into the line: "aangepast!", the account, the counter
// account, the relation and invoice as typed, the relation's kind.
void SchrijfDetail(Gmuregel& r, const DetailWijziging& w);
// Row `rij` of the Interpay list as the line detail reads and writes it; null for a row the
// list lacks.
std::unique_ptr<Detailregel> InterpayDetailregel(common::RapportLijstModel& m, int rij);

// The three accounts of the settings that matching and posting book on.
struct Interpayrekeningen {
    QString debiteuren, crediteuren, uitzoeken;
};

// The line matched to the invoice its reference found, or marked unmatched without one. A
// line without a reference is left as it is.
void KoppelGmuregel(Gmuregel& r, const std::optional<tabellen::OpenstaandePostRij>& post, const Interpayrekeningen& k);
// The open item a payment reference names that is no stored payment reference: the invoice
// number and relation number an invoice asks to quote ("20260001 / 10000001", in the file's 16
// characters perhaps "20260001/1000000"), the relation number, when quoted, the invoice's.
std::optional<tabellen::OpenstaandePostRij> PostVanVermelding(db::Database& d, const QString& kenmerk);
// The places of the lines in the file's own order, whatever order the list shows: by their
// running number ("nr."). Open items are settled in this order.
std::vector<std::size_t> GmuBestandsvolgorde(const std::vector<Gmuregel>& regels);

// Every line matched: one indexed seek per line that has a reference. An invoice settles once,
// as on a statement (Verrekenrun), in the file's own order: a line whose invoice has nothing
// left open is marked "XXX" and waits on the suspense account with its relation and invoice
// shown; one whose invoice earlier lines of the file pay in full is "nee" with its relation; of
// one that brings more than is open of it the rest waits on the suspense account. The outcome
// names them (a line by its place in the list) and every part-paid invoice, for the question
// before going on.
Koppeluitkomst KoppelGmuregels(db::Database& d, std::vector<Gmuregel>& regels, const Interpayrekeningen& k);

inline const QString NietGekoppeld = QStringLiteral("???");
// The "koppeling" of a line whose invoice was paid already.
inline const QString AlBetaaldGekoppeld = QStringLiteral("XXX");

} // namespace tv::banking
