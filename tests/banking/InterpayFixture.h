// An administration for the Interpay screen: the statement administration with the journal
// "Interpay ontvangsten" (7) on account 1150 (balance control, opening balance 100,00 credit,
// next document 42, no bank account), the journal "Giro" (8) without a bank account, and the
// open invoices that the payment references find: "F-7" of debtor 00000123 (reference 12345),
// "A-7" of debtor 00000200 (777), "I-9" of creditor 00000456 (456), "Z-1" of 00000300 stored as
// "012345" and "K-2" of 00000500, a relation of kind 2 (222). Payment files are written in the
// temporary folder; the line detail is replaced by a recording fake unless a test opens the
// real one.
#pragma once

#include "banking/TelebankFixture.h"
#include "common/Overdracht.h"
#include "banking/frmGMUverkeer.h"
#include "support/Invarianten.h"

#include <optional>

namespace tv::test {

using banking::frmGMUverkeer;

// One payment of a file: the amount in cents, the payer's account, the reference (16
// characters or none), the date yymmdd (or none) and the name.
struct Gmu {
    qint64 centen;
    const char* tegen = "0123456789";
    const char* kenmerk = "";
    const char* datum = "120104";
    const char* naam = "Betaler";
};

inline QByteArray GmuBestand(std::initializer_list<Gmu> betalingen)
{
    QByteArray b = "010 VERWIN 20120105\r\n050 Interpay\r\n";
    for (const Gmu& g : betalingen) {
        b += "100" + QByteArray::number(g.centen).rightJustified(13, '0') + QByteArray(g.tegen).leftJustified(10, ' ')
             + "\r\n";
        if (*g.kenmerk)
            b += QByteArray("105") + g.kenmerk + "\r\n";
        if (*g.datum)
            b += "500" + QByteArray(26, ' ') + g.datum + "\r\n";
        b += QByteArray("505") + g.naam + "\r\n510Straat 1\r\n515Dorp\r\n";
    }
    return b + "999 einde\r\n";
}

class InterpayTest : public TelebankTest {
protected:
    // Whatever a test posted, refused or undid: the ledger and the relations kept in step.
    void TearDown() override
    {
        g.reset();
        TelebankTest::TearDown();
        if (voor)
            ExpectBoekingInvarianten(s.database(), *voor);
    }

    void vulInterpay(std::function<void(Administratie&)> extra = {})
    {
        vul(4, [&](Administratie& a) {
            a.rekening(QStringLiteral("1150"), QStringLiteral("Interpay tussenrekening"), {.beginC = euro(100)})
                .dagboek(7, QStringLiteral("Interpay ontvangsten"),
                         {.reknr = QStringLiteral("1150"), .boekstukNr = QStringLiteral("41"), .periode = QStringLiteral("3"),
                          .saldoControle = true})
                .dagboek(8, QStringLiteral("Giro"), {.reknr = QStringLiteral("1100")});
            a.relatie(QStringLiteral("00000123"), QStringLiteral("Jansen"),
                      {.saldo = euro(400), .bankNr = QStringLiteral("111111111"), .postbankNr = QStringLiteral("7777")})
                .openstaandePost(QStringLiteral("00000123"), {.faktuurnr = QStringLiteral("F-7"), .datum = QStringLiteral("20111201"),
                                                              .bedrag = euro(250), .betalingskenmerk = QStringLiteral("12345")})
                .relatie(QStringLiteral("00000200"), QStringLiteral("Pietersen"),
                         {.saldo = euro(150), .bankNr = QStringLiteral("222222222"), .postbankNr = QStringLiteral("999")})
                .openstaandePost(QStringLiteral("00000200"), {.faktuurnr = QStringLiteral("A-7"), .datum = QStringLiteral("20111202"),
                                                              .bedrag = euro(150), .betalingskenmerk = QStringLiteral("777")})
                .relatie(QStringLiteral("00000456"), QStringLiteral("Leverancier"), {.soort = 1, .saldo = euro(40)})
                .openstaandePost(QStringLiteral("00000456"), {.soort = 1, .faktuurnr = QStringLiteral("I-9"), .datum = QStringLiteral("20111215"),
                                                              .bedrag = euro(40), .betalingskenmerk = QStringLiteral("456")})
                .relatie(QStringLiteral("00000300"), QStringLiteral("Voorloopnul"))
                .openstaandePost(QStringLiteral("00000300"), {.faktuurnr = QStringLiteral("Z-1"), .datum = QStringLiteral("20111215"),
                                                              .bedrag = euro(10), .betalingskenmerk = QStringLiteral("012345")})
                .relatie(QStringLiteral("00000500"), QStringLiteral("Ander soort"), {.soort = 2})
                .openstaandePost(QStringLiteral("00000500"), {.soort = 2, .faktuurnr = QStringLiteral("K-2"), .datum = QStringLiteral("20111215"),
                                                              .bedrag = euro(5), .betalingskenmerk = QStringLiteral("222")});
            if (extra)
                extra(a);
        });
        s.HuidigBoekjaar = QStringLiteral("2012");
        voor = LeesBoekenstand(s.database());
    }

    void openInterpay()
    {
        // The detail of the chosen line: its displayed position and the list.
        s.openers.insert(QStringLiteral("frmTelebankDetail"), [this](Session&, QWidget*) {
            details << QString::number(g->lvwGMU->currentIndex().row() + 1) + QStringLiteral("|interpay");
        });
        g = std::make_unique<frmGMUverkeer>(s);
        g->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(g.get()));
    }
    void kiesJournaal(const QString& omschrijving)
    {
        const int i = g->Usercombo0->findText(omschrijving);
        ASSERT_GE(i, 0) << omschrijving.toStdString();
        g->Usercombo0->setCurrentIndex(i);
        QApplication::processEvents();
    }
    // Chooses the file through "Bl&aderen".
    void kiesBestand(const QString& pad)
    {
        t.ui.answerFile(pad);
        klik(g->cmdBrowse);
    }
    // The file chosen and read into the journal "Interpay ontvangsten".
    void leesGmu(const QByteArray& inhoud, const QString& dagboek = QStringLiteral("Interpay ontvangsten"))
    {
        kiesBestand(bestand(inhoud, QStringLiteral("verwinfo.txt")));
        kiesJournaal(dagboek);
        klik(g->cmdInlezen);
    }

    QString veld(int i) const { return g->Usertext[std::size_t(i)]->text(); }
    QStringList gmuKolom(int k) const { return kolomTeksten(g->lvwGMU, k); }

    std::unique_ptr<frmGMUverkeer> g;
    std::optional<Boekenstand> voor; // the books as filled
};

} // namespace tv::test
