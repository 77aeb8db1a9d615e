// An administration for the statement window: the bank journal "Bank" (5) on account 1100
// with balance control, next document 42 and bank account 123456789, the memorial journal
// (1) without a bank account, the three accounts of the settings in the chart, relations with
// bank and giro numbers and their open items; statement files written in a temporary folder;
// the line detail dialog replaced by a recording fake.
#pragma once

#include "banking/Afschriften.h"
#include "banking/Telebankboeking.h"
#include "banking/frmTelebanking.h"
#include "common/RapportLijst.h"
#include "common/Overdracht.h"
#include "common/SessieKern.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "support/Administratie.h"
#include "support/Bedragen.h"
#include "support/Fixture.h"
#include "support/Lijsten.h"
#include "support/Typen.h"

#include <QtCore/QFile>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <gtest/gtest.h>

#include <memory>

namespace tv::test {

using banking::frmTelebanking;

// A matched statement line from the texts its columns show ("ja", "1300", "100", "F1"; "nee"
// and "-" for no relation or invoice), of 50,00 in ("C") on 5 March 2012.
inline banking::Afschriftregel Lijnregel(const char* nr, const char* koppeling, const char* grbrek, const char* relnr,
                                         const char* factuur, const char* tegen = "", const char* oms1 = "Factuur",
                                         const char* oms2 = "", const char* oms3 = "")
{
    using Stand = banking::Afschriftkoppeling::Stand;
    banking::Afschriftregel t;
    t.nr = QString::fromUtf8(nr);
    const QString k = QString::fromUtf8(koppeling);
    t.koppeling.stand = k == u"ja"           ? Stand::Factuur
                        : k == u"nee"        ? Stand::Geen
                        : k == u"relnr."     ? Stand::Relatie
                        : k == u"XXX"        ? Stand::Betaald
                        : k == u"aangepast!" ? Stand::Aangepast
                                             : Stand::Open;
    t.koppeling.grootboek = QString::fromUtf8(grbrek);
    auto nummer = [](const char* n) {
        const QString x = QString::fromUtf8(n);
        return x == u"nee" || x == u"-" ? QString() : x;
    };
    t.koppeling.relnr = nummer(relnr);
    t.koppeling.faktuurnr = nummer(factuur);
    t.koppeling.streep = QString::fromUtf8(relnr) == u"-";
    t.bedrag = euro(50);
    t.zijde = banking::Zijde::Credit;
    t.valutadatum = t.boekdatum = QStringLiteral("20120305");
    t.tegenrekening = QString::fromUtf8(tegen);
    t.omschrijving = {QString::fromUtf8(oms1), QString::fromUtf8(oms2), QString::fromUtf8(oms3)};
    t.tag = QStringLiteral("0");
    return t;
}

class TelebankTest : public ::testing::Test {
protected:
    TelebankTest() : s(t.session)
    {
        s.PositiesBoeknr = 6;
        s.PositiesGrbnr = 4;
        s.RootPad = t.root();
    }
    void TearDown() override
    {
        f.reset();
        EXPECT_TRUE(t.ui.allShown());
    }

    // The administration; `telebank` is the statement format of the settings.
    void vul(int telebank = 4, std::function<void(Administratie&)> extra = {})
    {
        Administratie a(s);
        a.instellingen({.positiesBoeknr = 6, .debiteuren = QStringLiteral("1300"), .crediteuren = QStringLiteral("1600"),
                        .uitzoeken = QStringLiteral("1999"), .positiesGrbnr = 4, .telebank = telebank});
        a.rekening(QStringLiteral("1100"), QStringLiteral("Bank"),
                   {.beginD = euro(1000), .beginC = euro(1500), .cumD = euro(300), .cumC = euro(300),
                    .lopendD = euro(200), .lopendC = euro(200)})
            .rekening(QStringLiteral("1300"), QStringLiteral("Debiteuren"))
            .rekening(QStringLiteral("1600"), QStringLiteral("Crediteuren"))
            .rekening(QStringLiteral("1999"), QStringLiteral("Uitzoeken"))
            .dagboek(1, QStringLiteral("Memoriaal"))
            .dagboek(5, QStringLiteral("Bank"),
                     {.reknr = QStringLiteral("1100"), .boekstukNr = QStringLiteral("41"), .periode = QStringLiteral("3"),
                      .bankrekening = QStringLiteral("123456789"), .saldoControle = true});
        a.relatie(QStringLiteral("100"), QStringLiteral("Bakker"), {.bankNr = QStringLiteral("987654321")})
            .openstaandePost(QStringLiteral("100"),
                             {.faktuurnr = QStringLiteral("F1"), .datum = QStringLiteral("20120201"), .bedrag = euro(50)});
        if (extra)
            extra(a);
        a.klaar();
    }

    void open()
    {
        // The detail of the chosen line: its displayed position and the list.
        s.openers.insert(QStringLiteral("frmTelebankDetail"), [this](Session&, QWidget*) {
            details << QString::number(f->lvwTelebank->currentIndex().row() + 1) + QStringLiteral("|telebank");
        });
        f = std::make_unique<frmTelebanking>(s);
        f->toonMenu = [this](QMenu&, const QPoint&) { ++menus; };
        f->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    }

    void kiesDagboek(const QString& omschrijving)
    {
        const int i = f->Usercombo0->findText(omschrijving);
        ASSERT_GE(i, 0) << omschrijving.toStdString();
        f->Usercombo0->setCurrentIndex(i);
        QApplication::processEvents();
    }

    // A statement file in the temporary folder.
    QString bestand(const QByteArray& inhoud, const QString& naam = QStringLiteral("afschrift.txt"))
    {
        const QString pad = t.root() + naam;
        QFile bf(pad);
        EXPECT_TRUE(bf.open(QIODevice::WriteOnly));
        bf.write(inhoud);
        return pad;
    }
    // Reads the file through "Bestand &openen...".
    void leesIn(const QString& pad)
    {
        t.ui.answerFile(pad);
        klik(f->cmdInlezen);
    }
    // Posts the matched statement with "&Boeken..." in period `periode` on `datum` as document
    // `boekstuk`; the posting says `melding`.
    void boekAfschrift(const QString& periode, const QString& datum, const QString& boekstuk,
                       const QString& melding = banking::TelebankGeboektMelding)
    {
        f->Usertext[3]->setText(periode);
        f->Usertext[4]->setText(datum);
        f->Usertext[5]->setText(boekstuk);
        t.ui.expectMessage(melding);
        klik(f->cmdExecute);
        ASSERT_TRUE(t.ui.allShown());
    }
    // A Giro/Postbank statement of the journal's account: each line "B" (in) or "A" (out).
    QByteArray giro(std::initializer_list<std::tuple<const char*, const char*, const char*>> regels)
    {
        QStringList l;
        for (const auto& [tegen, bedrag, bij] : regels)
            l << GiroRegel(QStringLiteral("123456789"), QStringLiteral("20120305"), QString::fromUtf8(tegen),
                           QStringLiteral("Factuur F1"), QString::fromUtf8(bedrag), QString::fromUtf8(bij));
        return Bestand(l);
    }

    // The rows of a query, each its columns joined by "|" (Null as "<null>").
    using Rijen = std::vector<std::string>;
    Rijen rijen(const QString& sql)
    {
        Rijen uit;
        auto q = s.database().query(sql);
        while (q.next()) {
            QStringList r;
            for (int c = 0; c < q.columnCount(); ++c)
                r << (q.value(c).isNull() ? QStringLiteral("<null>") : q.value(c).toString());
            uit.push_back(r.join(u'|').toStdString());
        }
        return uit;
    }
    QString een(const QString& sql)
    {
        const Rijen r = rijen(sql);
        return r.empty() ? QString() : QString::fromStdString(r[0]);
    }

    QString tekst(int i) const { return f->Usertext[std::size_t(i)]->text(); }
    QStringList kolom(int k) const { return kolomTeksten(f->lvwTelebank, k); }

    TestAdministratie t;
    Session& s;
    std::unique_ptr<frmTelebanking> f;
    QStringList details;
    int menus = 0;
};

} // namespace tv::test
