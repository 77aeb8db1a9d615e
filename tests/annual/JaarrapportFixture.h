// Administrations for the annual report: the session's year with accounts that carry PKN
// rubrics, budgets and a year folder of last year beside it.
#pragma once

#include "support/Administratie.h"
#include "support/Bedragen.h"
#include "support/Fixture.h"
#include "support/PrintTo.h"

#include "annual/JaarrapportWerkruimte.h"
#include "annual/VorigJaar.h"
#include "annual/frmJaarRapportage.h"
#include "common/RapportLijst.h"
#include "platform/db/Database.h"

#include <QtTest/QTest>
#include <QtWidgets/QTableView>
#include <gtest/gtest.h>
#include <memory>

namespace tv::test {

using annual::JaarrapportWerkruimte;
using annual::Soort;

// Administration 03, fiscal year 2012 (or the ones given), accounts of four digits.
class AnnualReportTest : public ::testing::Test {
protected:
    explicit AnnualReportTest(const QString& adminNr = QStringLiteral("03"), const QString& jaar = QStringLiteral("2012"))
        : t(adminNr, jaar), s(t.session)
    {
        s.PositiesGrbnr = 4;
    }

    // An account with a rubric: opening debit and credit, cumulative debit and credit.
    void rekening(const QString& nr, const QString& pkn, Currency beginD, Currency beginC, Currency debet, Currency credit,
                  const QString& oms = QStringLiteral("Rekening"))
    {
        Administratie(s).rekening(nr, oms, {.pkn = pkn, .beginD = beginD, .beginC = beginC, .cumD = debet, .cumC = credit});
    }
    // A click on the menu's row `positie` of a report window (the row of screen positie + 1).
    static void kies(annual::JaarrapportVenster& f, int positie)
    {
        QTableView* m = f.lvwMenu();
        QTest::mouseClick(m->viewport(), Qt::LeftButton, {}, m->visualRect(f.menuModel()->index(positie, 0)).center());
    }
    void budget(const QString& nr, const QString& jaar, int kostenplaats, Currency totaal, bool opbrengst = false)
    {
        Administratie(s).budget(nr, {.jaar = jaar, .kostenplaats = kostenplaats, .opbrengst = opbrengst, .totaal = totaal});
    }

    // Last year's database (folder "032011"), open for filling.
    db::Database& vorigJaar()
    {
        if (!vorig_) {
            const QString map = t.addYear(QStringLiteral("03"), QStringLiteral("2011"));
            vorig_ = db::Database::open(map + common::DatabaseBestandsnaam);
        }
        return *vorig_;
    }
    void vorigJaarRekening(const QString& nr, const QString& pkn, Currency debet, Currency credit)
    {
        Administratie(vorigJaar()).rekening(nr, QStringLiteral("Rekening"), {.pkn = pkn, .cumD = debet, .cumC = credit});
    }

    // The administration of the worked example: after the import, the church council's
    // report shows its figures on every screen.
    void voorbeeld()
    {
        rekening("0010", "00.10", euro(1000), {}, euro(200), {});
        rekening("4010", "40.10", {}, {}, euro(250), euro(30));
        budget("4010", "2012", 1, euro(300));
        budget("4010", "2012", 2, euro(300));
        budget("4010", "2011", 1, euro(300));
        rekening("4011", "40.11", {}, {}, {}, {});
        budget("4011", "2012", 1, euro(100));
        rekening("4020", "40.20", {}, {}, {}, {});
        rekening("4410", "44.10", {}, {}, euro(5), euro(5));
        rekening("4160", "41.60", {}, {}, euro(10), {});
        rekening("4186", "41.86", {}, {}, euro(7), {});
        rekening("4190", "41.90", {}, {}, euro(20), {});
        rekening("8010", "80.10", {}, {}, euro(20), euro(500));
        rekening("2110", "21.10", {}, euro(100), euro(10), euro(30));
        rekening("5610", "56.10", {}, {}, euro(300), {});
        vorigJaarRekening("4010", "40.10", euro(100), {});
        vorigJaarRekening("4020", "40.20", {}, euro(40));
        vorigJaarRekening("4410", "44.10", {}, euro(40));
        vorigJaarRekening("5610", "56.10", euro(300), {});
    }

    // The deacons' worked example: two buildings, a fund, interest paid on loans, rent, three
    // cost accounts of group 41 with budgets (one also of another year) and last year's figure.
    void voorbeeldDiaconie()
    {
        rekening("0301", "00.30", euro(1000), {}, euro(200), {});
        rekening("0302", "00.30", euro(500), {}, {}, euro(50));
        rekening("2110", "21.10", {}, euro(1000), euro(200), euro(500));
        rekening("4820", "48.20", {}, {}, euro(100), {});
        rekening("4821", "48.20", {}, {}, euro(250), {});
        rekening("8030", "80.30", {}, {}, {}, euro(1000));
        rekening("4131", "41.31", {}, {}, euro(100), {});
        rekening("4132", "41.32", {}, {}, euro(200), {});
        rekening("4161", "41.61", {}, {}, euro(50), {});
        budget("4131", "2012", 1, Currency::fromCents(10050));
        budget("4131", "2011", 1, euro(999));
        budget("4132", "2012", 1, Currency::fromCents(10050));
        budget("4161", "2012", 1, euro(1000));
        budget("4161", "2012", 2, euro(250), true);
        vorigJaarRekening("4131", "41.31", {}, euro(150));
    }

    // A workspace of the kind as the form sets it up when it opens, last year's lines read.
    std::unique_ptr<JaarrapportWerkruimte> werkruimte(Soort soort = Soort::Gemeente)
    {
        vorig_.reset();
        auto w = std::make_unique<JaarrapportWerkruimte>(s, soort);
        w->zetVeld(1, s.HuidigBoekjaar);
        annual::VorigJaarLezing v = annual::InlezenVorigJaar(s);
        w->ZetVorigJaar(std::move(v.regels), v.aanwezig);
        w->VullenKolomkoppen();
        return w;
    }
    // The import with its routing and totals.
    std::unique_ptr<JaarrapportWerkruimte> ingelezen(Soort soort = Soort::Gemeente)
    {
        auto w = werkruimte(soort);
        if (w->LeesImportRegels(s.database()) > 0)
            w->VerwerkenImportRegels();
        return w;
    }

    TestAdministratie t;
    Session& s;

private:
    std::unique_ptr<db::Database> vorig_;
};

// The report windows driven through their widgets, with a settings record of a church
// without a registration number; every message a test does not expect fails it.
class AnnualReportWindowTest : public AnnualReportTest {
protected:
    AnnualReportWindowTest()
    {
        s.MeldingTitel = QStringLiteral("TresvanaPro");
        s.database().execute(QStringLiteral("DELETE FROM UserGegevens"));
        s.database().execute(QStringLiteral("INSERT INTO UserGegevens (Boekjaar, Naam, Woonplaats, RegNrGemeente, Classisnr) "
                                            "VALUES ('2012', 'Protestantse Gemeente', 'Ede', NULL, '12')"));
    }
    ~AnnualReportWindowTest() override { EXPECT_TRUE(t.ui.allShown()); }

    std::unique_ptr<annual::JaarrapportVenster> open(Soort soort = Soort::Gemeente)
    {
        std::unique_ptr<annual::JaarrapportVenster> f;
        if (soort == Soort::Gemeente)
            f = std::make_unique<annual::frmJaarRapportage>(s);
        else
            f = std::make_unique<annual::frmJaarrapportageDiaconie>(s);
        f->show();
        f->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
        return f;
    }
    static void klik(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    void importeer(annual::JaarrapportVenster& f)
    {
        t.ui.expectMessage(annual::GegevensIngelezenTekst);
        klik(f.cmdExecute());
        EXPECT_TRUE(t.ui.allShown());
    }
};

} // namespace tv::test
