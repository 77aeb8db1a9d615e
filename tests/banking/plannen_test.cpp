// The plans of the statement window's look-ups on a book of some thousands of relations,
// members and open items: a CAMT.053 statement read (the lines left out that a posting holds),
// matched (payers by IBAN among the relations and the members of the own register, by bank and
// giro number, invoices by number) and posted. Every statement it runs reads through an index,
// never a large table whole, both on the book as the program leaves it and on the same book once
// the program's own close has written SQLite's statistics of the tables it used; and each keeps
// its plan.
#include "banking/Afschriften.h"
#include "banking/Afschriftsessie.h"
#include "banking/Telebanking.h"

#include "common/SessieKern.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "support/Administratie.h"
#include "support/Bedragen.h"
#include "support/Fixture.h"
#include "support/Plankeuring.h"

#include <QtCore/QFile>
#include <gtest/gtest.h>
#include <map>

namespace tv::test {

using namespace tv::banking;

namespace {

constexpr int Aantal = 2000;
const QString EigenIban = QStringLiteral("NL44RABO0123456789");

QString Relnr(int i) { return QString::number(10'000 + i); }
QString Regnr(int i) { return QString::number(500'000 + i); }
QString BankNr(int i) { return QString::number(100'000'000 + i); }
QString Iban(const char* bank, int i) { return NederlandseIban(bank, i); }

// The tables of a few rows each, which a plan may read whole (SQLite's own among them).
const QStringList Klein{QStringLiteral("UserGegevens"), QStringLiteral("Dagboek"), QStringLiteral("AdminGegevens"),
                        QStringLiteral("sqlite_master"), QStringLiteral("main.sqlite_stat1")};

class Plannen : public ::testing::Test {
protected:
    Plannen() : s(t.session)
    {
        s.PositiesBoeknr = 6;
        s.PositiesGrbnr = 4;
        s.RootPad = t.root();
        Administratie a(s);
        a.instellingen({.boekjaar = QStringLiteral("2026"), .positiesBoeknr = 6, .debiteuren = QStringLiteral("1300"),
                        .crediteuren = QStringLiteral("1600"), .uitzoeken = QStringLiteral("1999"), .positiesGrbnr = 4,
                        .telebank = 3})
            .rekening(QStringLiteral("1100"), QStringLiteral("Bank"))
            .rekening(QStringLiteral("1300"), QStringLiteral("Debiteuren"))
            .rekening(QStringLiteral("1600"), QStringLiteral("Crediteuren"))
            .rekening(QStringLiteral("1999"), QStringLiteral("Uitzoeken"))
            .dagboek(5, QStringLiteral("Bank"),
                     {.reknr = QStringLiteral("1100"), .boekstukNr = QStringLiteral("41"), .periode = QStringLiteral("3"),
                      .bankrekening = EigenIban});
        // As books are: nearly every relation with its bank number or IBAN and no giro number,
        // every member with an IBAN.
        for (int i = 0; i < Aantal; ++i) {
            RelatieVelden r{.soort = i % 5 == 0 ? 1 : 0};
            if (i % 2)
                r.bankNr = Iban("ABNA", i);
            else
                r.bankNr = BankNr(i);
            if (i % 50 == 0)
                r.postbankNr = QString::number(1'000'000 + i);
            a.relatie(Relnr(i), QStringLiteral("Relatie %1").arg(i), r);
            for (int k = 0; k < 2; ++k)
                a.openstaandePost(Relnr(i), {.soort = r.soort, .faktuurnr = QStringLiteral("F%1-%2").arg(i).arg(k),
                                             .datum = QStringLiteral("20260201"), .bedrag = euro(10 + k),
                                             .betalingskenmerk = QStringLiteral("%1").arg(70'000'000 + 2 * i + k)});
            a.lid(Regnr(i), QStringLiteral("Lid %1").arg(i), {.bankNr = Iban("INGB", i)});
        }
        // A year of bookings.
        for (int i = 0; i < 4 * Aantal; ++i)
            a.mutatie(i % 2 ? QStringLiteral("1300") : QStringLiteral("1100"), i % 2 ? QStringLiteral("C") : QStringLiteral("D"),
                      euro(10), {.periode = 1 + i % 3, .dagboek = 1 + i % 5, .boekstukNr = QString::number(i / 2).rightJustified(6, u'0'),
                                 .datum = QStringLiteral("20260115"), .omschrijving = QStringLiteral("Boeking")});
        a.klaar();
    }

    // A statement of the book's kinds of payers read, matched and posted by the session.
    void afschrift(int ronde)
    {
        CamtAfschrift a;
        a.iban = EigenIban;
        a.begin = QStringLiteral("0.00");
        a.eind = QStringLiteral("0.00");
        for (int j = 0; j < 40; ++j) {
            const int r = (ronde * 40 + j) * 37 % Aantal;
            CamtPost p;
            p.kenmerk = QStringLiteral("R-%1-%2").arg(ronde).arg(j);
            p.bedrag = QStringLiteral("10.00");
            CamtTransactie x{.naam = QStringLiteral("Betaler %1").arg(r)};
            switch (j % 5) {
            case 0: x.iban = Iban("ABNA", r | 1); x.referentie = QString::number(70'000'000 + 2 * (r | 1)); break;
            case 1: x.iban = Iban("INGB", r); x.omschrijving = QStringLiteral("Gift"); break;
            case 2: x.iban = Iban("ABNA", 900'000 + r); x.omschrijving = QStringLiteral("Factuur F%1-0").arg(r); break;
            case 3: x.iban = Iban("RABO", r); x.eindeTotEinde = Relnr(r) + QStringLiteral("/F%1-1").arg(r); break;
            default: x.iban = Iban("ABNA", 800'000 + r); x.omschrijving = QStringLiteral("relatie %1").arg(Relnr(r)); break;
            }
            p.transacties = {x};
            a.posten.push_back(p);
        }
        const QString pad = t.root() + QStringLiteral("afschrift%1.xml").arg(ronde);
        QFile f(pad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Camt053({a}));
        f.close();
        Afschriftsessie sessie(s);
        const auto dagboek = VulDagboekVelden(s, 5);
        ASSERT_TRUE(dagboek.has_value());
        const Leesuitkomst u = sessie.lees({.pad = pad, .formaat = BankFormaat::Rabobank, .eigenRekening = dagboek->rekening});
        ASSERT_EQ(u.status, Leesuitkomst::Status::Gelezen) << u.reden.toStdString();
        ASSERT_EQ(sessie.aantal(), 40);
        sessie.koppel(KoppelRekeningenVan(s), false);
        // The members and the relations are found.
        const auto gevonden = [&](Afschriftkoppeling::Stand stand) {
            return std::count_if(sessie.regels().begin(), sessie.regels().end(),
                                 [&](const Afschriftregel& r) { return r.koppeling.stand == stand; });
        };
        EXPECT_EQ(gevonden(Afschriftkoppeling::Stand::Lid), 8);
        EXPECT_GT(gevonden(Afschriftkoppeling::Stand::Factuur), 0);
        const Telebankboeking b = sessie.boek(QStringLiteral("3"), QStringLiteral("5 mrt 2026"), dagboek->boekstuknr, 5);
        ASSERT_EQ(b.status, Telebankboeking::Status::Geboekt) << b.melding.toStdString();
    }

    static std::string Lijst(const std::vector<std::string>& l)
    {
        std::string t;
        for (const std::string& r : l)
            t += r + "\n";
        return t;
    }

    std::map<std::string, QStringList> plannen(const Plankeuring& k)
    {
        std::map<std::string, QStringList> uit;
        for (const std::string& sql : k.statements())
            uit[sql] = Plankeuring::Plan(s.database().handle(), sql);
        return uit;
    }

    TestAdministratie t{QStringLiteral("01"), QStringLiteral("2026")};
    Session& s;
};

TEST_F(Plannen, TheStatementWindowsLookUpsReadNoLargeTableWholeWithOrWithoutTheProgramsOwnStatistics)
{
    Plankeuring k(s.database().handle());
    afschrift(0);
    ASSERT_GT(k.statements().size(), 10u);
    EXPECT_EQ(Lijst(k.volledigGelezen(s.database().handle(), Klein)), "") << "never analysed";
    const auto voor = plannen(k);

    // The program's close writes the statistics of the tables the session used.
    k.stop();
    s.CloseAdministratieDatabase();
    ASSERT_TRUE(s.OpenAdministratieDatabase());
    {
        auto q = s.database().query(QStringLiteral("SELECT COUNT(DISTINCT tbl) FROM sqlite_stat1 WHERE tbl IN"
                                                   " ('RelatieGegevens', 'OpenstaandePosten', 'LedenGegevens')"));
        ASSERT_TRUE(q.next());
        ASSERT_EQ(q.integer(0), 3);
    }
    EXPECT_EQ(Lijst(k.volledigGelezen(s.database().handle(), Klein)), "") << "after the program's own close";
    const auto na = plannen(k);
    for (const auto& [sql, plan] : voor)
        EXPECT_EQ(na.at(sql).join(u'\n').toStdString(), plan.join(u'\n').toStdString()) << sql;

    // A second statement on the analysed book runs no other statement.
    Plankeuring tweede(s.database().handle());
    afschrift(1);
    EXPECT_EQ(Lijst(tweede.volledigGelezen(s.database().handle(), Klein)), "");
}

} // namespace

} // namespace tv::test
