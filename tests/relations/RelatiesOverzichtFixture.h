// The selection screen of the relation reports on a small administration: three debtors and a
// creditor with open items, the code lists the screen offers, and the steps that drive it.
#pragma once

#include "relations/OpenpostenFixture.h"
#include "common/Overdracht.h"

#include "common/CodeLijst.h"
#include "printing/frmPrintManager.h"
#include "relations/RelatiesOverzicht.h"
#include "relations/frmRelatiesOverzicht.h"
#include "support/Administratie.h"
#include "support/Bedragen.h"
#include "support/Typen.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <memory>

namespace tv::test {

using namespace tv::relations;

// Builds on the open-items fixture, whose constructor has already added the settings record. A
// test opens the screen with open(), makes its choices with kiesDrukken() and prints with druk(),
// or with drukLayout() when it also wants to see which layouts were offered.
class RelationReport : public OpenpostenTest {
protected:
    RelationReport()
    {
        // A fixed clock keeps the ages of the invoices constant: on 30 June 2025 A-1 is 180 days
        // old, A-2 60 days, C-1 10 days and L-1 15 days.
        adm.klok.zet(QDateTime(QDate(2025, 6, 30), QTime(12, 0)));
        s.HuidigBoekjaar = QStringLiteral("2025");
        // Without a WHERE this changes the record that the base constructor inserted; without that
        // record it would change nothing.
        sql(QStringLiteral("UPDATE UserGegevens SET DebiteurDagen1 = 30, DebiteurDagen2 = 60, DebiteurDagen3 = 90, "
                           "KrediteurDagen1 = 10, KrediteurDagen2 = 20, KrediteurDagen3 = 40"));
        // Two records with 0 stand before the ones with -1, so a position in the whole list
        // differs from a position among the -1 records alone.
        codeLijst("relgrpkd.dat", {{0, "Uit"}, {0, "Ook uit"}, {-1, "Kerk"}, {-1, "School"}});
        codeLijst("landkd.dat", {{-1, "Nederland"}});
        codeLijst("betkd.dat", {{-1, "Bank"}, {-1, "Kas"}});
        // Each balance equals what is open on the invoices. For 1000 that is 100 - 20 on A-1, 50
        // on A-2 and nothing on the fully paid A-3, together 130. Keep the two in step when
        // changing an amount.
        Administratie(s)
            .relatie("1000", "Aalders", {.adres = "Kerkstraat", .huisnr = "1", .postkode = "6712AB", .woonplaats = "Ede",
                                         .saldo = euro(130), .limiet = euro(1000), .omzetLopend = euro(2000),
                                         .winstLopend = euro(500), .relatiegroep = 3, .bankNr = "123456789"})
            .relatie("1010", "Berg/van der", {.adres = "Dorpsweg", .huisnr = "7", .postkode = "6721CD",
                                              .woonplaats = "Bennekom", .winstLopend = euro(10), .relatiegroep = 4})
            .relatie("1020", "Corvers", {.adres = "Markt", .huisnr = "3", .postkode = "6811EF", .woonplaats = "Arnhem",
                                         .saldo = euro(-25), .relatiegroep = 3})
            .relatie("2000", "Leverancier", {.soort = 1, .woonplaats = "Utrecht", .saldo = euro(750),
                                             .limiet = euro(1000), .winstLopend = euro(500)})
            .openstaandePost("1000", {.faktuurnr = "A-1", .datum = "20250101", .bedrag = euro(100), .betaald = euro(20),
                                      .betaaldatum = QStringLiteral("20250310")})
            .openstaandePost("1000", {.faktuurnr = "A-2", .datum = "20250501", .bedrag = euro(50)})
            .openstaandePost("1000", {.faktuurnr = "A-3", .datum = "20240201", .bedrag = euro(30), .betaald = euro(30),
                                      .betaaldatum = QStringLiteral("20240215")})
            .openstaandePost("1020", {.faktuurnr = "C-1", .datum = "20250620", .bedrag = euro(-25)})
            .openstaandePost("2000", {.soort = 1, .faktuurnr = "L-1", .datum = "20250615", .bedrag = euro(750)});
        // Only 1000 gets these VAT and country fields; the other relations keep what they were
        // created with.
        sql(QStringLiteral("UPDATE RelatieGegevens SET BTWPlicht = -1, BTWNr = 'NL001', BedrijfsLandkode = 1 WHERE relnr = '1000'"));
    }
    void codeLijst(const char* naam, const std::vector<std::pair<int, const char*>>& records)
    {
        std::vector<CodeLijstRecord> r;
        for (const auto& [actief, tekst] : records)
            r.push_back({qint16(actief), QString::fromUtf8(tekst)});
        SchrijfCodeLijst(CodeLijstPad(s, QString::fromUtf8(naam)), r);
    }
    std::unique_ptr<frmRelatiesOverzicht> open(const QString& context = {})
    {
        // Set before the screen is constructed, so that the context is already there when its
        // constructor runs.
        s.overdracht.DialoogContext = context;
        auto f = std::make_unique<frmRelatiesOverzicht>(s);
        f->show();
        f->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
        return f;
    }
    // That many open invoices of 1,00 for relation 1000, in one transaction.
    void veelPosten(int n)
    {
        // One transaction around the loop spares a commit for every row. The amount 10000 is 1,00,
        // as amounts are stored with four decimals. The numbers run from N-0 to N-(n-1), so a
        // second call repeats them, and the balance of the relation is not changed.
        db::Database& d = s.database();
        d.execute(QStringLiteral("BEGIN"));
        for (int i = 0; i < n; ++i)
            d.execute(QStringLiteral("INSERT INTO OpenstaandePosten (relnr, Relsoort, Faktuurnr, Faktuurdatum, "
                                     "Faktuurbedrag, bedragbetaald) VALUES ('1000', 0, ?, '20250601', 10000, 0)"),
                      {QStringLiteral("N-%1").arg(i)});
        d.execute(QStringLiteral("COMMIT"));
    }
    static void typ(QLineEdit* e, const QString& t) { klikEnTyp(e, t); }
    // Debtors (or creditors), the report kind and sort order, to the printer.
    void kiesDrukken(frmRelatiesOverzicht& f, int soort = 0, int volgorde = 1)
    {
        // The parameter soort goes to the first box, debtors or creditors; the second box is
        // always put on its first entry.
        kies(f.Usercombo[0], soort);
        kies(f.Usercombo[1], 0);
        kies(f.Usercombo[2], volgorde);
        kies(f.Usercombo[7], UitvoerPrinter);
    }
    // "Af&drukken", the layout chosen in the print dialog and printed; what the dialog offered.
    QStringList drukLayout(frmRelatiesOverzicht& f, int layout)
    {
        QStringList aangeboden;
        // Called while the click on cmdPrint is being handled, so aangeboden is filled before this
        // method returns.
        p.toonAfdrukbeheer = [&](printing::frmPrintManager& d) {
            d.show();
            for (int i = 0; i < d.lstAfdrukken()->count(); ++i)
                aangeboden << d.lstAfdrukken()->item(i)->text();
            // Layouts count from 1. A number above the count of the list prints nothing, and the
            // method still returns what was offered.
            if (layout > d.lstAfdrukken()->count())
                return;
            // Layout 2 is row 1 of the list.
            d.lstAfdrukken()->setCurrentRow(layout - 1);
            emit d.lstAfdrukken()->itemClicked(d.lstAfdrukken()->item(layout - 1));
            QTest::mouseClick(d.cmdPrint(), Qt::LeftButton);
        };
        p.SetupPrinterPage();
        klik(f.cmdPrint);
        // The handler refers to locals of this method, so it must not stay behind.
        p.toonAfdrukbeheer = {};
        return aangeboden;
    }
    RecordingCanvas& druk(frmRelatiesOverzicht& f, int layout)
    {
        drukLayout(f, layout);
        // Checked before the recording is used, so a run that did not finish fails the test.
        EXPECT_TRUE(p.laatsteRunVoltooid);
        return laatsteRun();
    }
};

} // namespace tv::test
