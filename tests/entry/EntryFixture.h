// An administration with accounts, journals and VAT codes for the journal-entry tests, and
// the helpers to store lines and compare whole databases.
#pragma once

#include "common/Bedrag.h"
#include "common/Overdracht.h"
#include "common/SessieKern.h"
#include "entry/JournaalRegel.h"
#include "entry/posting.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "support/Administratie.h"
#include "support/DatabaseDump.h"
#include "support/Fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace tv::common;
using namespace tv::entry;

namespace tv::test {


// Adds one row: the values are set between addNew and update, and update is what stores them.
// Columns not listed are left unset here, and a repeated name keeps its last value.
inline void addRow(db::Recordset& rs, const std::vector<std::pair<const char*, db::Value>>& fields)
{
    rs.addNew();
    for (const auto& [n, v] : fields)
        rs.setField(QLatin1String(n), v);
    rs.update();
}

// A sub-administration step that records its calls and can refuse.
class RecordingSubAdmin : public SubAdminVerwerker {
public:
    // mutatiesOnDisk is the number of rows in GrootboekMutaties at the moment of the call, which
    // shows whether the lines were written before or after this step.
    struct Call { QString boekstukNr, boekingsDatum; int mutatiesOnDisk; };
    std::vector<QString> checks;
    std::vector<Call> calls;
    // Returned as they stand by the check and by the run, so a test can let the check pass and
    // refuse only the run.
    QString refuseCheck, refuseRun;
    QString controleer(Session&, const QString& nr) override
    {
        checks.push_back(nr);
        return refuseCheck;
    }
    QString VerwerkSubAdministratie(Session& s, const QString& nr, const QString& datum) override
    {
        // Counted through the session's own database, so it also sees rows of a transaction still
        // open there. COUNT always yields one row, which is why next needs no test.
        auto q = s.database().query(QStringLiteral("SELECT COUNT(*) FROM GrootboekMutaties"));
        q.next();
        calls.push_back({nr, datum, int(q.integer(0))});
        return refuseRun;
    }
};

// Recording doubles of the chart of accounts and the account details, the screens a line's
// account box opens: each opening with the command it was given; `grootboekDoet` runs while
// the chart is open (to make the account it was asked for).
struct RekeningSchermen {
    struct Geopend {
        QString naam, opdracht;
    };
    std::vector<Geopend> geopend;
    std::function<void()> grootboekDoet;

    // The openers stored in the session capture this, so the object must outlive their use and may
    // not be moved after installing.
    void installeer(Session& s)
    {
        for (const char* naam : {"frmGrootboek", "frmGrootboekDetails"}) {
            const QString n = QLatin1String(naam);
            s.openers[n] = [this, n](Session& ss, QWidget*) {
                // The command is noted before the hook runs, as the hook may itself change the
                // session.
                geopend.push_back({n, ss.overdracht.FormOpdracht});
                if (n == QLatin1String("frmGrootboek") && grootboekDoet)
                    grootboekDoet();
            };
        }
    }
};

// GoogleTest makes a new object for each test, so every test starts from its own fresh
// administration.
class EntryTest : public ::testing::Test {
protected:
    TestAdministratie t;
    // Refers into t, so t has to stay declared above it.
    Session& s = t.session;

    void SetUp() override
    {
        // The widths match the numbers used below: five positions as in 00001, four as in 1100.
        s.PositiesBoeknr = 5;
        s.PositiesGrbnr = 4;
        Administratie a(s);
        for (const auto& [nr, naam] : std::vector<std::pair<const char*, const char*>>{
                 {"1100", "Bank"}, {"1520", "Te vorderen BTW"}, {"1530", "Af te dragen BTW"},
                 {"4100", "Kantoorkosten"}, {"8000", "Collecten"}, {"1600", "Crediteuren"}})
            a.rekening(QLatin1String(nr), QLatin1String(naam));
        // Journal 5 is tied to account 1100 and has the balance check on; journal 12 has neither,
        // so tests can choose between them.
        a.dagboek(5, QStringLiteral("Bank"),
                  {.reknr = QStringLiteral("1100"), .boekstukNr = QStringLiteral("00000"), .periode = QStringLiteral("2"),
                   .saldoControle = true})
            .dagboek(12, QStringLiteral("Memoriaal"),
                     {.reknr = QStringLiteral("0000"), .boekstukNr = QStringLiteral("00100"), .periode = QStringLiteral("1")});
    }

    // Date, text and period are three separate values: a test that passes another date must also
    // pass the text and period that go with it.
    static KopWaarden kop(int dagboek, const QString& nr, int periode = 3, const QString& datum = QStringLiteral("20120303"),
                          const QString& tekst = QStringLiteral("3 mrt 2012"))
    {
        return KopWaarden{dagboek, nr, datum, tekst, periode};
    }

    // The amount is given without a side; dc says debit or credit.
    static RegelWaarden regel(const QString& reknr, const char* dc, double bedrag, const QString& omschrijving = QStringLiteral("Regel"))
    {
        RegelWaarden r;
        r.grootboekReknr = reknr;
        r.dcKode = QLatin1String(dc);
        r.bedrag = euro(bedrag);
        r.omschrijving = omschrijving;
        return r;
    }

    RegelOpslag nieuweRegel(const KopWaarden& k, int nr, const RegelWaarden& r)
    {
        OpslagVerzoek v;
        v.kop = k;
        // Marks the document as already stored under this number, so the line joins it. The
        // counter line, which opens a document, leaves this field unset.
        v.opgeslagenBoekstukNr = k.boekstukNr;
        v.regelNr = nr;
        v.regel = r;
        return SaveJournaalpostRegel(s, v);
    }

    RegelOpslag tegenregel(const KopWaarden& k, double teBoeken)
    {
        OpslagVerzoek v;
        v.kop = k;
        v.regelNr = 1;
        v.tegenregel = true;
        v.teBoeken = euro(teBoeken);
        return SaveJournaalpostRegel(s, v);
    }

    // The bank statement document: counter line 1100 D 250,00, line 8000 C 250,00.
    void bankDocument(const QString& nr = QStringLiteral("00001"))
    {
        const KopWaarden k = kop(5, nr);
        // A failed ASSERT leaves only this helper, not the test that called it; such a test goes
        // on unless it checks for fatal failures itself.
        ASSERT_TRUE(tegenregel(k, 250).ok());
        ASSERT_TRUE(nieuweRegel(k, 2, regel(QStringLiteral("8000"), "C", 250, QStringLiteral("Collecte"))).ok());
    }

    Currency veld(const QString& reknr, const char* naam)
    {
        // A column name cannot be bound as a parameter, so it is put into the text; the account
        // number is bound.
        auto q = s.database().query(QStringLiteral("SELECT %1 FROM RekeningSchema WHERE GrootboekReknr = ?").arg(QLatin1String(naam)),
                                    {db::Value(reknr)});
        // An unknown account gives raw -1, which keeps it apart from an account whose amount is
        // zero.
        return q.next() ? q.currency(0) : Currency::fromRaw(-1);
    }
    // Reads the first column of the first row without testing for one, so the query must yield a
    // row, as COUNT does.
    int count(const QString& sql, const std::vector<db::Value>& p = {})
    {
        auto q = s.database().query(sql, p);
        q.next();
        return int(q.integer(0));
    }
};

} // namespace tv::test
