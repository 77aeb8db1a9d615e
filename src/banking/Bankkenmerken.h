// Each statement line imported once. A line is known by what it says, not by its place: its
// own account, booking date, side and amount, and where the file gives them the bank's own
// reference of the line, the counterparty's account and its text. Two lines are the same line
// when those agree (a part that one of them lacks is not compared; when both carry the bank's
// reference, it alone decides), so the same statement read in MT940 and in CAMT.053, or in two
// overlapping downloads, gives each line once. A line is known by the entry the bank booked too
// (Postidentiteit): a batch entry that one format gives as its transactions and the other as one
// line is one entry, by its reference, day, side and amount. Equal lines inside one statement stay apart:
// every line of a statement is matched with at most one line of another statement or of the
// postings. The identity of each posted line is stored with the posting that booked it; a
// document removed since frees its lines. The year-end carries the identities into the next
// year's database, where the previous year's lines stay posted; a read also asks the years
// beside the open one what they booked themselves.
#pragma once

#include "banking/Afschriftregel.h"

#include <QtCore/QString>
#include <set>
#include <vector>

namespace tv::db { class Database; }
namespace tv::common { class Session; }

namespace tv::banking {

// An account as the identities compare it: an old number's digits without leading zeros, a
// Dutch IBAN as the old number it was made from, any other IBAN without spaces.
QString Rekeningsleutel(const QString& rekening);

struct Regelidentiteit {
    QString rekening; // Rekeningsleutel of the own account
    QString boekdatum;
    Zijde zijde = Zijde::Geen;
    Currency bedrag;
    QString bankreferentie;
    QString tegenrekening; // Rekeningsleutel of the counter account
    QString tekst;         // the description's letters and digits, in upper case
    // A transaction of a batch entry: the entry's reference and amount.
    QString postreferentie;
    Currency postbedrag;
};
Regelidentiteit IdentiteitVan(const Afschriftregel& r);
bool DezelfdeRegel(const Regelidentiteit& a, const Regelidentiteit& b);

// Two references of the bank are one when they are equal, or equal as far as the shorter format
// holds them: MT940 keeps 16 places of a reference that CAMT.053 gives longer.
bool ReferentieGelijk(const QString& a, const QString& b);

// The entry a line belongs to, as the bank booked it: the line itself when it is a whole entry,
// the batch entry (its reference and amount) when it is one of its transactions. An entry read
// in one format as one line and in the other as its transactions is one entry: the same
// account, booking date, side and amount, and the same reference (which both must have).
struct Postidentiteit {
    QString rekening, boekdatum;
    Zijde zijde = Zijde::Geen;
    Currency bedrag;
    QString referentie;
    bool batch = false;
};
Postidentiteit PostVan(const Regelidentiteit& i);
bool DezelfdePost(const Postidentiteit& a, const Postidentiteit& b);

// A document that holds posted lines of a statement.
struct Geboektdocument {
    int dagboekKode = 0;
    QString boekstukNr;
    QString boekjaar;
    bool operator==(const Geboektdocument&) const = default;
};

// The lines of a statement just read without those already posted, and without the second
// reading of a line that another statement of the same file holds too (two overlapping
// downloads put into one file).
struct NieuweRegels {
    std::vector<Afschriftregel> regels;
    // Already posted: how many lines of the file (an own batch the file gives as one line, read
    // as its items, is one), and their credits less their debits.
    int overgeslagen = 0;
    Currency overgeslagenNetto;
    // Line `r` left out as posted.
    void slaOver(const Afschriftregel& r);
    std::vector<Geboektdocument> documenten; // the documents that hold them, in the order met
    int dubbel = 0;             // the same line in another statement of the file

private:
    std::set<int> batchregels_; // the own batch lines counted
};
NieuweRegels LaatGeboekteRegelsWeg(db::Database& d, std::vector<Afschriftregel> regels);

// The lines of `nieuw` that the database of another year of the administration (the year before
// or after) booked itself, left out as posted there. Only that year's own postings count: the
// lines of other years that its year-end brought along are copies.
void LaatInAnderJaarGeboekteRegelsWeg(db::Database& ander, NieuweRegels& nieuw);

// The place (from 0) of the first of the lines that a posting holds already; -1 when none
// does. The posting asks this inside its own transaction.
int EersteGeboekteRegel(db::Database& d, const std::vector<Afschriftregel>& regels);
// The same asked of another year's database: only the lines that year posted itself count.
int EersteInAnderJaarGeboekteRegel(db::Database& ander, const std::vector<Afschriftregel>& regels);

// What a line of the program's own collection or payment (or its return) did, kept with it: its
// end-to-end id (empty for any other line), what it settled on its item (took back) and what of
// it is on the suspense account with the item named (came off it).
struct EigenRegel {
    QString eindeTotEinde;
    Currency verrekend, uitzoekrest;
};

// The identities of the lines stored with the document, with `eigen` (by place, when given);
// inside the posting's transaction.
void BewaarRegels(db::Database& d, const std::vector<Afschriftregel>& regels, int dagboekKode,
                  const QString& boekstukNr, const QString& boekjaar, const std::vector<EigenRegel>& eigen = {});

// "12 regels van dit afschrift zijn al geboekt en zijn overgeslagen.", with the documents
// that hold them named ("Ze staan in boekstuk 000042 van dagboek Bank.").
QString OvergeslagenMelding(int aantal, const QStringList& documenten = {});
// "3 regels staan in twee afschriften van dit bestand en zijn één keer ingelezen."
QString DubbelMelding(int aantal);
// A line of the list whose identity was posted meanwhile: the posting refuses.
QString AlGeboektMelding(int regel);

// The lines of the list that the bank reissued with another amount than the line posted
// (Afschriftregel::gewijzigd), each named with its place (from 1) and the document; the read's
// message, the posting's question and its refusal when not confirmed.
struct GewijzigdeRegelNaam {
    int regel = 0;
    Currency bedrag;  // the line's
    Currency post;    // the entry's it belongs to (the line's own when it is a whole entry)
    Currency geboekt; // the entry's as it was posted
    QString document;
};
QString GewijzigdGelezenMelding(const common::Session& s, const std::vector<GewijzigdeRegelNaam>& regels);
QString GewijzigdBoekenVraag(const common::Session& s, const std::vector<GewijzigdeRegelNaam>& regels);
QString GewijzigdNietGeboektMelding(int regel);

} // namespace tv::banking
