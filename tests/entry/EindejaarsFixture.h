// Two fiscal years of administration 01 for the year-end tests: 2011 with a profit of 80,
// and the helpers that read what a run left.
#pragma once

#include "entry/EindejaarsSessie.h"
#include "entry/posting.h"

#include "common/SessieKern.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "support/Administratie.h"
#include "support/Fixture.h"

#include <QtCore/QFile>

#include <memory>
#include <vector>

namespace tv::test {

using namespace tv::entry;

// Keeps every progress value in order of arrival, but of the status texts only the last.
struct OpnameUi : EindejaarsUi {
    std::vector<int> stappen;
    QString status;
    void voortgang(int p) override { stappen.push_back(p); }
    void statusTekst(const QString& t) override { status = t; }
};

// The two spaces after the bracket belong to the text; a comparison for equality fails if one is
// lost.
const QString Bestaat = QStringLiteral("Het aan te maken boekjaar (2012)  is reeds aanwezig, de gegevens worden niet overgezet.");
const QString Overschrijven = QStringLiteral("De beginbalans is al geboekt, wilt u de eerder geboekte balansgegevens overschrijven?");
const QString Overgezet = QStringLiteral("De eindbalans is overgezet naar het boekjaar 2012");

// Administration 01, year 2011: a bank account (debit 230), a creditor (credit 150), the
// result account 0900, an income and a cost account; the year ends with a profit of 80.
inline void VulBoek(db::Database& d, const QString& resultaat = QStringLiteral("0900"))
{
    // Income of 230 on 8000 less costs of 150 on 4000 gives the profit of 80, the same 80 by which
    // 1000 (debit 230) exceeds 1600 (credit 150). Account 1700 gets no lines, so it stands for an
    // account without movement. In this set soort is 0 for the balance accounts and 1 for income
    // and costs.
    Administratie(d)
        .instellingen({.boekjaar = QStringLiteral("2011")})
        .rekening(QStringLiteral("0900"), QStringLiteral("Algemene reserve"), {.soort = 0})
        .rekening(QStringLiteral("1000"), QStringLiteral("Bank"), {.soort = 0})
        .rekening(QStringLiteral("1600"), QStringLiteral("Crediteuren"), {.soort = 0})
        .rekening(QStringLiteral("1700"), QStringLiteral("Nul"), {.soort = 0})
        .rekening(QStringLiteral("4000"), QStringLiteral("Kosten"), {.soort = 1})
        .rekening(QStringLiteral("8000"), QStringLiteral("Collecten"), {.soort = 1})
        .dagboek(5, QStringLiteral("Memoriaal"), {.boekstukNr = QStringLiteral("0007")})
        .boekstuk({.dagboek = 5, .nr = QStringLiteral("0001"), .datum = QStringLiteral("20110303"), .periode = 3,
                   .jaar = QStringLiteral("2011")},
                  {{QStringLiteral("1000"), QStringLiteral("D"), euro(230)},
                   {QStringLiteral("8000"), QStringLiteral("C"), euro(230)}})
        .boekstuk({.dagboek = 5, .nr = QStringLiteral("0002"), .datum = QStringLiteral("20110404"), .periode = 4,
                   .jaar = QStringLiteral("2011")},
                  {{QStringLiteral("4000"), QStringLiteral("D"), euro(150)},
                   {QStringLiteral("1600"), QStringLiteral("C"), euro(150)}});
    // An UPDATE adds no row, so the settings must be there before it runs. Without a WHERE it
    // changes every row. The name carries a space at both ends.
    d.execute(QStringLiteral("UPDATE UserGegevens SET GrbrekResultaat = ?, Naam = ' Kerk Oost ', Periode = 7"),
              {db::Value(resultaat)});
    d.execute(QStringLiteral("INSERT INTO AdminGegevens (Administratienummer, Boekjaar) VALUES ('01', '2011')"));
}

// Turns each row into one text with its columns joined by a bar, such as 1000|D|20, so a whole
// result compares as one list. Rows keep the order of the query; without an ORDER BY that order is
// not fixed.
inline QStringList Rijen(db::Database& d, const QString& sql)
{
    QStringList r;
    auto q = d.query(sql);
    while (q.next()) {
        QStringList v;
        for (int c = 0; c < q.columnCount(); ++c)
            v << q.value(c).toString();
        r << v.join(u'|');
    }
    return r;
}

// A late receipt of 20 posted in 2011 as document `nr` of journal 5: the bank account 1000
// debited, the collections 8000 credited, on 30 December.
inline PostResult BoekOntvangst(Session& s, const char* nr)
{
    MutatiePostRequest req;
    req.opbouw = [nr](db::Database&, std::vector<GrootboekMutatie>& m) {
        // One debit and one credit line of the same amount, so the document balances.
        for (const auto& [reknr, dc] : {std::pair{"1000", "D"}, std::pair{"8000", "C"}}) {
            GrootboekMutatie g;
            g.GrootboekReknr = QString::fromUtf8(reknr);
            g.Boekingsjaar = QStringLiteral("2011");
            g.Periode = 12;
            g.DagboekKode = 5;
            g.BoekstukNr = QString::fromUtf8(nr);
            g.BoekingsDatum = QStringLiteral("20111230");
            g.DCKode = QString::fromUtf8(dc);
            g.Bedrag = g.BTWEXBedrag = euro(20);
            // The three keys are built from the account, journal and date, so those fields must be
            // filled first. GrbrekBoekdatum, for one, becomes 100020111230 for account 1000.
            g.grbkstplindex = GrbKstplIndex(g.GrootboekReknr, -1);
            g.DagboekBoekdatum = DagboekBoekdatumSleutel(5, g.BoekingsDatum);
            g.GrbrekBoekdatum = g.GrootboekReknr + g.BoekingsDatum;
            m.push_back(g);
        }
        return QString();
    };
    return postMutaties(s, req);
}

// Sets up 2011 through VulBoek and puts two extra files beside its database. The session belongs
// to t, so the reference from s() is valid only as long as this object.
struct Jaar {
    TestAdministratie t{QStringLiteral("01"), QStringLiteral("2011")};
    OpnameUi ui;
    Jaar(const QString& resultaat = QStringLiteral("0900"))
    {
        VulBoek(t.session.database(), resultaat);
        QFile f(t.yearDir() + QStringLiteral("kstpl.dat"));
        f.open(QIODevice::WriteOnly);
        f.write("kostenplaatsen");
        f.close();
        // On Unix a name that starts with a dot is hidden, and QDir lists such a file only when
        // asked for hidden ones; a copy of the folder can miss it.
        QFile v(t.yearDir() + QStringLiteral(".verborgen"));
        v.open(QIODevice::WriteOnly);
        v.write("x");
    }
    Session& s() { return t.session; }
    // The folder name is the administration followed by the year, 01 and 2012. The closing slash
    // lets callers append a file name directly.
    QString nieuw() const { return t.root() + QStringLiteral("012012/"); }
    // Opens the new year's database apart from the session's own; the caller owns it and closes it
    // by letting it go.
    std::unique_ptr<db::Database> open() { return db::Database::open(nieuw() + QStringLiteral("TresvanaDB.mdb")); }
};

// An old year 2011 and its next year 2012 made from it by the empty run, the old year open.
struct TweeJaren : Jaar {
    TweeJaren()
    {
        // Announced before the run, since the message comes while the run is still busy.
        t.ui.expectMessage(NieuwJaarGeopendTekst);
        CreateBoekjaarLeeg(s(), ui);
        // The old connection is closed before the path and year change, and the database is opened
        // only after both point to 2011 again, so that session and data agree.
        s().CloseAdministratieDatabase();
        s().DataPad = t.yearDir();
        s().HuidigBoekjaar = QStringLiteral("2011");
        s().OpenAdministratieDatabase();
        // Forgets the messages of this preparation, so a test sees only its own.
        t.ui.clear();
    }
};


} // namespace tv::test
