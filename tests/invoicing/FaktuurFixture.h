// The administration invoice entry is tried on: document numbers of six digits, accounts of
// four, relation numbers of four, VAT in use; the sales journals 7 "Verkoopboek" and 9
// "VERKOOP facturen" and the purchase journal 8 "Inkoopboek" (7 and 8 at document "000119",
// period 1), a sales journal without an account and a cash journal; VAT codes 1, 2, 4 and 5
// (no 3); the accounts the invoices book on; the debtors 1001 "Jansen BV" and 1002 "De
// Jansen" and the creditors 0042 "Smit" and 2001 "Bakker". The clock stands at 5 January 2012.
#pragma once

#include "support/Administratie.h"
#include "support/Fixture.h"

#include "common/Foutafhandeling.h"
#include "common/SessieKern.h"
#include "entry/JournaalRegel.h"
#include "entry/posting.h"
#include "invoicing/FaktuurBoeking.h"
#include "invoicing/FaktuurDocument.h"
#include "invoicing/RelatiesFakturen.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <gtest/gtest.h>

namespace tv::test {

class FaktuurTest : public ::testing::Test {
protected:
    TestAdministratie adm;
    Session& s = adm.session;

    FaktuurTest()
    {
        adm.klok.zet(QDateTime(QDate(2012, 1, 5), QTime(10, 0)));
        s.PositiesBoeknr = 6;
        s.PositiesGrbnr = 4;
        s.PositiesRelnr = 4;
        s.BTWOptie = true;
        s.HuidigBoekjaar = QStringLiteral("2012");
        const QString nr = QStringLiteral("000119");
        Administratie(s)
            .instellingen()
            .rekening(QStringLiteral("0400"), QStringLiteral("Inventaris"), {.btwKode = 3})
            .rekening(QStringLiteral("1000"), QStringLiteral("Kas"))
            .rekening(QStringLiteral("1010"), QStringLiteral("Bank"))
            .rekening(QStringLiteral("1300"), QStringLiteral("Debiteuren"))
            .rekening(QStringLiteral("1510"), QStringLiteral("BTW te vorderen"))
            .rekening(QStringLiteral("1520"), QStringLiteral("BTW af te dragen"))
            .rekening(QStringLiteral("1600"), QStringLiteral("Crediteuren"))
            .rekening(QStringLiteral("4100"), QStringLiteral("Huisvesting"), {.soort = 1, .kostenplaats = true})
            .rekening(QStringLiteral("8000"), QStringLiteral("Omzet"),
                      {.soort = 1, .btwKode = 5, .btwRekening = true, .btwVoorheffing = true})
            .dagboek(1, QStringLiteral("Kas"), {.reknr = QStringLiteral("1000")})
            .dagboek(7, QStringLiteral("Verkoopboek"), {.reknr = QStringLiteral("1300"), .boekstukNr = nr, .periode = QStringLiteral("1")})
            .dagboek(8, QStringLiteral("Inkoopboek"), {.reknr = QStringLiteral("1600"), .boekstukNr = nr, .periode = QStringLiteral("1")})
            .dagboek(9, QStringLiteral("VERKOOP facturen"), {.reknr = QStringLiteral("1300")})
            .dagboek(10, QStringLiteral("Verkoopboek oud"))
            .btwCode(1, QStringLiteral("0,00"), {.exclusief = true, .omschrijving = QStringLiteral("Nultarief/Geen BTW")})
            .btwCode(2, QStringLiteral("9,00"), {.exclusief = true, .inkoop = QStringLiteral("1510"),
                                                 .verkoop = QStringLiteral("1520"), .omschrijving = QStringLiteral("Laag")})
            .btwCode(4, QStringLiteral("21,00"), {.exclusief = true, .inkoop = QStringLiteral("1510"),
                                                  .verkoop = QStringLiteral("1520"), .omschrijving = QStringLiteral("Hoog")})
            .btwCode(5, QStringLiteral("21,00"), {.exclusief = false, .inkoop = QStringLiteral("1510"),
                                                  .verkoop = QStringLiteral("1520"), .omschrijving = QStringLiteral("Hoog")})
            .relatie(QStringLiteral("0042"), QStringLiteral("Smit"), {.soort = 1})
            .relatie(QStringLiteral("1001"), QStringLiteral("Jansen BV"),
                     {.soort = 0, .adres = QStringLiteral("Kerkstraat"), .huisnr = QStringLiteral("12"),
                      .postkode = QStringLiteral("1234 AB"), .woonplaats = QStringLiteral("Delft"),
                      .postcodeHuisnrIndex = QStringLiteral("1234AB12"), .saldo = Currency::fromCents(25000),
                      .telefoon = QStringLiteral("015-1234567")})
            .relatie(QStringLiteral("1002"), QStringLiteral("De Jansen"), {.soort = 0, .postcodeHuisnrIndex = QStringLiteral("5678CD1")})
            .relatie(QStringLiteral("2001"), QStringLiteral("Bakker"), {.soort = 1});
    }
    void TearDown() override { EXPECT_TRUE(adm.ui.allShown()); }

    std::int64_t tel(const QString& sql, const std::vector<db::Value>& w = {})
    {
        auto q = s.database().query(sql, w);
        return q.next() ? q.integer(0) : -1;
    }
};

// Invoices of 12,10 for relation 1001 numbered from `basis`, each stored and posted on the
// session's open year, as a program does that keeps posting; a refusal because another program
// holds the database is tried again. The number posted; at another refusal the number posted
// before it, with its message in `weigering`.
inline int BoekFacturen(Session& eigen, int basis, int aantal, QString* weigering = nullptr)
{
    eigen.HuidigBoekjaar = QStringLiteral("2012");
    eigen.PositiesBoeknr = 6;
    eigen.BTWOptie = true;
    entry::GeenSubAdministratie zonder;
    const QString bezet = common::BezetTekst();
    auto geweigerd = [&](const QString& melding, int gedaan) {
        if (weigering)
            *weigering = melding;
        return gedaan;
    };
    int gedaan = 0;
    for (int i = 0; i < aantal; ++i) {
        invoicing::FaktuurKop k{.dagboekKode = 7, .inkoop = false, .boekstukNr = QString::number(basis + i).rightJustified(6, u'0'),
                                .boekingsDatum = QStringLiteral("20120105"), .periode = 1, .boekjaar = QStringLiteral("2012"),
                                .relnr = QStringLiteral("1001"), .faktnr = QStringLiteral("F%1").arg(basis + i),
                                .bedrag = Currency::fromCents(1210)};
        invoicing::FaktuurBoekingVerzoek v;
        int pogingen = 0;
        for (;;) {
            // A store that fails ends as the screen's failure handling ends it, with its message.
            QString melding;
            try {
                v.doc = {};
                const invoicing::FaktuurRegelOpslag kop = invoicing::SaveFaktuurRegel(eigen, k, v.doc);
                if (!kop.ok())
                    return geweigerd(kop.melding, gedaan);
                entry::RegelWaarden w;
                w.grootboekReknr = QStringLiteral("8000");
                w.omschrijving = QStringLiteral("Omzet");
                w.dcKode = QStringLiteral("C");
                w.bedrag = Currency::fromCents(1210);
                const invoicing::FaktuurRegelOpslag tegen = invoicing::SaveTegenregel(eigen, k, w, v.doc);
                if (!tegen.ok())
                    return geweigerd(tegen.melding, gedaan);
                break;
            } catch (const std::exception& e) {
                melding = common::OnbekendeFoutTekst({invoicing::InvoerenFakturenModule, QStringLiteral("SaveJournaalpostRegel")},
                                                     {}, &e);
            }
            if (!melding.startsWith(bezet) || ++pogingen > 200)
                return geweigerd(melding, gedaan);
        }
        v.kop = {.relnr = QStringLiteral("1001"), .faktuurnr = k.faktnr, .faktuurdatum = QStringLiteral("20120105"),
                 .faktuurbedrag = k.bedrag, .betalingskenmerk = k.faktnr, .acceptcode = QStringLiteral("-1")};
        for (entry::PostResult r = invoicing::postInvoice(eigen, v, zonder); !r.ok();
             r = invoicing::postInvoice(eigen, v, zonder))
            if (!r.melding.startsWith(bezet) || ++pogingen > 200)
                return geweigerd(r.melding, gedaan);
        ++gedaan;
    }
    return gedaan;
}

} // namespace tv::test
