// A treasurer's month on the bank journal, through the real windows: the journal's IBAN typed
// with its spaces in the journal screen, then its statement read in the statement window,
// matched, a gift put on its account in the line detail and posted; the same statement from
// the bank's other format, an overlapping download and a statement in dollars read after it;
// and the window closed over a matched statement not posted.
#include "banking/TelebankFixture.h"

#include "banking/Telebankboeking.h"
#include "banking/Telebanking.h"
#include "banking/Telebanklijst.h"
#include "banking/frmTelebankDetail.h"
#include "ledger/frmDagboeken.h"
#include "support/MainwinSupport.h"
#include "support/Uitgesteld.h"

namespace tv::test {
namespace {

using banking::Kol;
using V = banking::DetailVeld;

class Treasurer : public TelebankTest {
protected:
    void SetUp() override
    {
        vul(3, [](Administratie& a) {
            a.rekening(QStringLiteral("8310"), QStringLiteral("Giften"), {.soort = 1});
            a.relatie(QStringLiteral("00000201"), QStringLiteral("Jansen"), {.saldo = euro(242), .bankNr = QStringLiteral("NL91ABNA0417164300")})
                .openstaandePost(QStringLiteral("00000201"), {.faktuurnr = QStringLiteral("20260001"),
                                                              .datum = QStringLiteral("20260210"), .bedrag = euro(242)});
        });
        s.database().execute(QStringLiteral("INSERT INTO AdminGegevens (Administratienummer, Boekjaar) VALUES ('01', '2026')"));
        s.HuidigBoekjaar = QStringLiteral("2026");
        s.database().execute(QStringLiteral("UPDATE Dagboek SET SaldoControle = 0 WHERE DagboekKode = 5"));
    }

    // The bank journal's account typed as the bank prints it, key by key, and saved.
    void typRekening(const QString& iban)
    {
        ledger::frmDagboeken d(s);
        d.show();
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        int rij = -1;
        for (int r = 0; r < aantalRijen(d.lvwDagboeken()); ++r)
            for (int k = 0; k < d.lvwDagboeken()->model()->columnCount(); ++k)
                if (cel(d.lvwDagboeken(), r, k).trimmed() == u"Bank")
                    rij = r;
        ASSERT_GE(rij, 0);
        klikLijstRij(d.lvwDagboeken(), rij);
        QLineEdit* e = d.userText(10);
        e->setFocus(Qt::TabFocusReason);
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, iban);
        d.userText(9)->setFocus(Qt::TabFocusReason);
        QTest::mouseClick(d.cmdSave(), Qt::LeftButton);
        ASSERT_TRUE(t.ui.allShown());
    }

    void koppelEnBoek(const QString& boekstuk)
    {
        klik(f->cmdKoppel);
        ASSERT_TRUE(f->gekoppeld());
        boekAfschrift(QStringLiteral("3"), QStringLiteral("2 mrt 2026"), boekstuk);
    }

    // The line detail of row `rij`, opened from the list's popup entry "Specificatie".
    void specificatie(int rij, const std::function<void(banking::frmTelebankDetail&)>& doe)
    {
        klikLijstRij(f->lvwTelebank, rij);
        ASSERT_TRUE(f->cmdDetails->isEnabled());
        bool geopend = false;
        opModal({}, [&](QWidget* w) {
            auto* d = qobject_cast<banking::frmTelebankDetail*>(w);
            ASSERT_NE(d, nullptr);
            geopend = true;
            doe(*d);
        });
        f->mnuDetail->trigger();
        EXPECT_TRUE(geopend);
    }

    Rijen geboekt()
    {
        return rijen(QStringLiteral("SELECT GrootboekReknr, DCKode, Bedrag, BoekstukNr FROM GrootboekMutaties "
                                    "WHERE GrootboekReknr <> '1100' ORDER BY rowid"));
    }
};

// ING's MT940: one statement number for the whole period, the bank's reference after "//".
QStringList IngMaart()
{
    return {"{1:F01INGBNL2ABXXX0000000000}", "{2:I940INGBNL2AXXXN}", "{4:", ":20:P260302000000001",
            ":25:NL44RABO0123456789EUR", ":28C:00000", ":60F:C260301EUR500,00",
            ":61:2603020302C242,00NTRFNONREF//26061000000001", "/TRCD/00100/",
            ":86:/EREF/NOTPROVIDED//CNTP/NL91ABNA0417164300/ABNANL2A/J. Jansen///REMI/USTD//Factuur 2026000",
            "1 huur/",
            ":61:2603030303C25,00NTRFNONREF//26062000000002", "/TRCD/00100/",
            ":86:/CNTP/NL20INGB0001234567/INGBNL2A/A. de Vries///REMI/USTD//Gift voor de kerk/",
            ":62F:C260303EUR767,00", "-}"};
}

CamtAfschrift CamtMaart()
{
    CamtAfschrift a;
    a.begin = QStringLiteral("500.00");
    a.eind = QStringLiteral("767.00");
    CamtPost huur;
    huur.bedrag = QStringLiteral("242.00");
    huur.kenmerk = QStringLiteral("26061000000001");
    huur.transacties = {{.naam = QStringLiteral("J. Jansen"), .iban = QStringLiteral("NL91ABNA0417164300"),
                         .omschrijving = QStringLiteral("Factuur 20260001 huur")}};
    CamtPost gift;
    gift.bedrag = QStringLiteral("25.00");
    gift.boekdatum = gift.valutadatum = QStringLiteral("2026-03-03");
    gift.kenmerk = QStringLiteral("26062000000002");
    gift.transacties = {{.naam = QStringLiteral("A. de Vries"), .iban = QStringLiteral("NL20INGB0001234567"),
                         .omschrijving = QStringLiteral("Gift voor de kerk")}};
    a.posten = {huur, gift};
    return a;
}

TEST_F(Treasurer, AMonthOnTheBankJournalWithItsIbanTypedAsPrinted)
{
    typRekening(QStringLiteral("NL44 RABO 0123 4567 89"));
    EXPECT_EQ(een(QStringLiteral("SELECT Bankrekening FROM Dagboek WHERE DagboekKode = 5")), QStringLiteral("NL44RABO0123456789"));

    open();
    s.openers.insert(QStringLiteral("frmTelebankDetail"), banking::OpenFrmTelebankDetail);
    kiesDagboek(QStringLiteral("Bank"));
    EXPECT_EQ(tekst(1), QStringLiteral("NL44 RABO 0123 4567 89"));
    ASSERT_TRUE(f->cmdInlezen->isEnabled());

    // The statement read, its wrapped text whole, matched: the rent settles Jansen's invoice,
    // the gift goes to the suspense account until the line detail puts it on 8310.
    leesIn(bestand(Mt940(IngMaart()), QStringLiteral("maart.940")));
    ASSERT_TRUE(t.ui.allShown());
    ASSERT_EQ(f->lijst().aantal(), 2);
    EXPECT_EQ(kolom(Kol::Omschrijving1), (QStringList{"Factuur 20260001 huur", "Gift voor de kerk"}));
    EXPECT_EQ(kolom(Kol::Tegenrekening), (QStringList{"NL91ABNA0417164300", "NL20INGB0001234567"}));
    klik(f->cmdKoppel);
    ASSERT_TRUE(t.ui.allShown());
    EXPECT_EQ(kolom(Kol::Koppeling), (QStringList{"ja", "nee"}));
    specificatie(1, [&](banking::frmTelebankDetail& d) {
        d.Usertext[V::Rekening]->setFocus(Qt::MouseFocusReason);
        WachtOpUitgesteld();
        d.Usertext[V::Rekening]->selectAll();
        QTest::keyClick(d.Usertext[V::Rekening], Qt::Key_Delete);
        QTest::keyClicks(d.Usertext[V::Rekening], QStringLiteral("8310"));
        QTest::keyClick(d.Usertext[V::Rekening], Qt::Key_Tab);
        WachtOpUitgesteld();
        EXPECT_EQ(d.Usertext[V::RekeningOmschrijving]->text(), QStringLiteral("Giften"));
        klik(d.cmdChange);
    });
    EXPECT_EQ(f->lijst().tekst(1, Kol::Grbrek), QStringLiteral("8310"));

    // Closing now would lose the matched statement: the window asks, No keeps it.
    t.ui.expectMessage(banking::NietGeboektVraag(), ui::vbNo);
    klik(f->cmdClose);
    ASSERT_TRUE(t.ui.allShown());
    ASSERT_TRUE(f->isVisible());

    f->Usertext[3]->setText(QStringLiteral("3"));
    f->Usertext[4]->setText(QStringLiteral("3 mrt 2026"));
    t.ui.expectMessage(banking::TelebankGeboektMelding);
    klik(f->cmdExecute);
    ASSERT_TRUE(t.ui.allShown());
    EXPECT_EQ(geboekt(), (Rijen{"1300|C|242|000042", "8310|C|25|000042"}));
    EXPECT_EQ(een(QStringLiteral("SELECT bedragbetaald FROM OpenstaandePosten WHERE Faktuurnr = '20260001'")), QStringLiteral("242"));

    // The same statement downloaded as CAMT.053: nothing to book, and the document named.
    t.ui.expectMessage(QStringLiteral("2 regels van dit afschrift zijn al geboekt en zijn overgeslagen. Ze staan in "
                                      "boekstuk 000042 van dagboek Bank."));
    leesIn(bestand(Camt053({CamtMaart()}), QStringLiteral("maart.xml")));
    ASSERT_TRUE(t.ui.allShown());
    EXPECT_EQ(f->lijst().aantal(), 0);
    EXPECT_FALSE(f->cmdKoppel->isEnabled());

    // The next download starts a day early: the gift again, and a collection.
    QStringList volgende = IngMaart();
    volgende.erase(volgende.begin() + 7, volgende.begin() + 11);
    volgende[6] = QStringLiteral(":60F:C260302EUR742,00");
    volgende.insert(volgende.size() - 2, QStringLiteral(":61:2603040304C61,35NTRFNONREF//26063000000003"));
    volgende.insert(volgende.size() - 2, QStringLiteral(":86:/CNTP/NL20INGB0001234567/INGBNL2A/Diaconie///REMI/USTD//Collecte/"));
    volgende[volgende.size() - 2] = QStringLiteral(":62F:C260304EUR828,35");
    t.ui.expectMessage(QStringLiteral("1 regel van dit afschrift is al geboekt en is overgeslagen. Hij staat in "
                                      "boekstuk 000042 van dagboek Bank."));
    leesIn(bestand(Mt940(volgende), QStringLiteral("maart-2.940")));
    ASSERT_TRUE(t.ui.allShown());
    ASSERT_EQ(f->lijst().aantal(), 1);
    EXPECT_EQ(kolom(Kol::Bedrag), QStringList{"61,35"});
    koppelEnBoek(QStringLiteral("000043"));
    EXPECT_EQ(geboekt(), (Rijen{"1300|C|242|000042", "8310|C|25|000042", "1999|C|61.35|000043"}));

    // A statement of the account in dollars is not read, and the window says which.
    QStringList dollars{":20:P260305000000001", ":25:NL44RABO0123456789USD", ":28C:00000", ":60F:C260304USD100,00",
                        ":61:2603050305C5,00NTRFNONREF//26064000000004", ":86:/REMI/USTD//Gift/", ":62F:C260305USD105,00", "-"};
    t.ui.expectMessage(QStringLiteral("Afschrift 00000 (USD) van deze rekening staat niet in euro en is niet ingelezen."));
    leesIn(bestand(Mt940(dollars), QStringLiteral("dollars.940")));
    ASSERT_TRUE(t.ui.allShown());
    EXPECT_EQ(f->lijst().aantal(), 0);
    EXPECT_EQ(geboekt().size(), 3u);
}

} // namespace
} // namespace tv::test
