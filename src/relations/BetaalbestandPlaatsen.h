// Putting a payment or collection file (ClieOp03 or SEPA) in its folder together with the
// marks of its items, as one outcome: after a crash or a kill at any moment, the next open of
// the administration finds either the file in place and every item marked, or neither. A file
// that is in the folder already is never replaced or removed.
//
//   0. the name: ClieOp03's fixed "CLIEOP03.CPY" only when no file has it; a SEPA file the
//      first of its series ("SEPA-incasso-20120315-1.xml", "-2.xml", ...) that no file has;
//   1. a row in BetaalbestandInBehandeling names the folder, the final and the temporary name
//      and the items (Stap 0), under the claim of this program (db::Claimant);
//   2. the whole file is written and synced under its temporary, hidden name;
//   3. one transaction marks every item exported, moves the first collections of their
//      mandates on to "RCUR" and sets the row to Stap 1;
//   4. the temporary file gets the final name without replacing anything (a rename that
//      refuses an existing name, or a second link): when another file took that name
//      meanwhile (another computer's export), a series goes on to its next number (the row
//      told first), a fixed name undoes the marks;
//   5. the row is removed.
//
// HerstelBetaalbestanden, at the next open, settles every row whose program no longer runs: a
// row at Stap 0 loses its temporary file; one at Stap 1 has its file put in place as in step 4
// when the temporary file is still there, and otherwise keeps its marks only when the final
// file is in the folder (it had been put in place), else its marks are undone.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace tv::db { class Database; }

namespace tv::relations {

struct TePlaatsenBestand {
    QString map;                      // the target folder
    QString naam;                     // "CLIEOP03.CPY", or the first name of a series ("SEPA-…-1.xml")
    QByteArray inhoud;                // the whole file
    std::vector<std::int64_t> posten; // the rows of OpenstaandePosten to mark exported
    QStringList eersteIncasso;        // relations whose mandate's sequence type goes from FRST to RCUR
    // What else the file leaves in the book, written in the transaction of the marks (step 3).
    std::function<void(db::Database&)> metMarkering;
};

struct PlaatsUitslag {
    enum class Soort {
        Geplaatst,            // file in place, items marked
        IntussenGeexporteerd, // an item was gone or marked meanwhile: nothing done
        Bestaat,              // a file has the (fixed) name already: nothing done
        Schrijffout,          // the file could not be written or put in place: nothing done
        Bezet,                // the administration was busy on another computer: nothing done
        Databasefout,         // another database failure: nothing done
    };
    Soort soort = Soort::Geplaatst;
    QString fout; // the system's reason of a write failure
    QString pad;  // the file put in place, or the one that has its name
    bool gelukt() const { return soort == Soort::Geplaatst; }
};

// The name after `naam` in its series ("SEPA-incasso-20120315-2.xml" after "...-1.xml");
// nothing for a name that is no member of a series ("CLIEOP03.CPY").
std::optional<QString> VolgendeInReeks(const QString& naam);

// Places the file and marks its items as above. `stap` (for tests) is told each file step
// before it is taken: "tijdelijk" (the temporary file is written), "hernoemen" (each attempt
// to put it in place).
PlaatsUitslag PlaatsBetaalbestand(db::Database& db, const TePlaatsenBestand& bestand,
                                  const std::function<void(const QString& stap)>& stap = {});

// Marks every item exported by its row, in one statement inside the caller's transaction;
// false when an item is gone or already marked (the caller then rolls back).
bool MarkeerGeexporteerd(db::Database& db, const std::vector<std::int64_t>& rijen);
// Rows as a statement reads them in one parameter: "[12,13,20]" (json_each).
QString RijenLijst(const std::vector<std::int64_t>& rijen);

// Settles the payment files that a program which no longer runs left on their way (see above)
// and returns a message for the user for each whose items were marked: put in place, or undone.
// A folder that is not there (a medium taken out) keeps its row for a later open.
QStringList HerstelBetaalbestanden(db::Database& db);

// Why no new file can be made in the folder (the system's reason), or nothing when one can: a
// file without a name is made there (or, where the file system has none such, a hidden one of
// this process, removed again), as the placing makes its temporary file; what an earlier check
// that was killed left is removed first. Asked before an export asks anything, so that nobody
// answers a question for a file that cannot be written.
QString GeenNieuwBestandIn(const QString& map);

// The line of a success message that says where the file went: "Het bestand <naam> staat in de
// map <map>."
QString BestandStaatInTekst(const QString& pad);

// The hidden temporary name of `naam` for the claim `token`; the claim file's kind.
QString TijdelijkeBetaalbestandNaam(const QString& naam, const QString& token);
inline const QString BetaalbestandClaimSoort = QStringLiteral("Betaalbestand");

} // namespace tv::relations
