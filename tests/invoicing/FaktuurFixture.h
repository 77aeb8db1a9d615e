// The administration invoice entry is tried on: document numbers of six digits, accounts of
// four, relation numbers of four, VAT in use; the sales journals 7 "Verkoopboek" and 9
// "VERKOOP facturen" and the purchase journal 8 "Inkoopboek" (7 and 8 at document "000119",
// period 1), a sales journal without an account and a cash journal; VAT codes 1, 2, 4 and 5
// (no 3); the accounts the invoices book on; the debtors 1001 "Jansen BV" and 1002 "De
// Jansen" and the creditors 0042 "Smit" and 2001 "Bakker". The clock stands at 5 January 2012.
#pragma once

#include "support/Administratie.h"
#include "support/Fixture.h"

#include "common/SessieKern.h"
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

} // namespace tv::test
