// The mutation report: the posted ledger mutations in document-number order (ties in the
// order they were written), limited by period, journal, document, account, booking date,
// description and whether they were printed before; and the mark that a paper print sets on
// what it printed. No widget here: the screen gathers its selection into
// JournaalpostSelectie and lists the rows it gets back.
#pragma once

#include "common/RapportLijst.h"

#include <QtCore/QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace tv::common { class Session; }

namespace tv::reports {

using common::Session;

// The columns of the list.
enum JournaalpostKolom {
    KolJpPeriode,
    KolJpDagboek,
    KolJpBoekstuk,
    KolJpBoekdatum,
    KolJpRekening,
    KolJpOmschrijving,
    KolJpDebet,
    KolJpCredit,
    KolJpRelatie,
    KolJpFaktuur,
    AantalJournaalpostKolommen
};
std::vector<common::LijstKolom> JournaalpostKolommen();

// An entry of the journal selection: "5 - Kas" with the journal's code as its item data.
struct DagboekKeuze {
    QString tekst;
    int kode = 0;
};
std::vector<DagboekKeuze> JournaalpostDagboekKeuzes(Session& s);

// A run's selections as the screen holds them. A range compares the numeric value of the
// field with the numeric values of its two texts (their leading digits; an empty text is 0).
struct JournaalpostSelectie {
    bool alleenNieuwe = true; // only mutations never printed on paper
    bool periode = false;
    QString periodeVan, periodeTm;
    bool dagboek = false;
    std::optional<int> dagboekKode; // the chosen entry; none: no journal test
    bool boekstuk = false;
    QString boekstukVan, boekstukTm;
    bool rekening = false;
    QString rekeningVan, rekeningTm;
    // Stored dates "yyyymmdd"; the test applies only when both are given.
    bool datum = false;
    QString datumVan, datumTm;
    bool omschrijving = false;
    QString omschrijvingBevat; // compared without case, "%" and "_" as themselves
};

struct JournaalpostenLijst {
    std::vector<common::LijstRij> rijen;
    // Per row the mutation's rowid, or 0 for a row whose side is neither "D" nor "C" (such
    // a row is never marked printed).
    std::vector<std::int64_t> rowids;
};

// The run: one pass over the mutations in document-number order. `voortgang` hears the
// percentage read.
JournaalpostenLijst DraaiJournaalposten(Session& s, const JournaalpostSelectie& sel,
                                        const std::function<void(int)>& voortgang = {});

// Marks the mutations of these rowids printed, all in one transaction; a rowid of 0 is
// left out. Throws when the database refuses, and then nothing is marked.
void MarkeerAfgedrukt(Session& s, const std::vector<std::int64_t>& rowids);

// The five lines of the print's selection block, as the selection was when the list was made
// ("n/a" for a selection that was off).
struct JournaalpostSelectieBlok {
    QString periode = QStringLiteral("n/a");
    QString boekdatum = QStringLiteral("n/a");
    QString dagboek = QStringLiteral("n/a");
    QString boekstuk = QStringLiteral("n/a");
    QString grbnr = QStringLiteral("n/a");
};

// The numeric value of a document number as the print groups documents: its leading digits
// after leading blanks, 0 when it starts with none.
double BoekstukWaarde(const QString& boekstukNr);

} // namespace tv::reports
