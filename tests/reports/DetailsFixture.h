// An administration for the account and document details: accounts, journals, the cost
// centres of "kstpl.dat" and posted mutations written as the posting writes them.
#pragma once

#include "printing/PrintTestSupport.h"
#include "support/Administratie.h"

#include "common/CodeLijst.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "reports/GrootboekDetails.h"
#include "support/PrintTo.h"

#include <QtTest/QTest>

using namespace tv::common;

namespace tv::test {

class DetailsTest : public PrintTest {
protected:
    DetailsTest() { s.PositiesBoeknr = 5; }

    void rekening(const QString& nr, const QString& oms, std::int64_t beginDebetCent = 0,
                  std::int64_t beginCreditCent = 0, bool verdicht = false)
    {
        Administratie(s).rekening(nr, oms,
                                  {.mutatieVerdichting = verdicht, .beginD = Currency::fromCents(beginDebetCent),
                                   .beginC = Currency::fromCents(beginCreditCent)});
    }
    void dagboek(int code, const QString& oms) { Administratie(s).dagboek(code, oms); }
    void kostenplaatsen(const std::vector<std::pair<int, QString>>& lijst)
    {
        Administratie a(s);
        for (const auto& [code, oms] : lijst)
            a.kostenplaats(code, oms);
    }
    // A posted mutation; kp -1 is no cost centre.
    void mutatie(const QString& rek, int periode, int dagboek, int kp, const QString& stuk, const QString& datum,
                 const QString& oms, std::int64_t centen, const QString& dc)
    {
        Administratie(s).mutatie(rek, dc, Currency::fromCents(centen),
                                 {.periode = periode, .dagboek = dagboek, .boekstukNr = stuk, .datum = datum,
                                  .omschrijving = oms, .kostenplaats = kp});
    }

    // Account 4100 "Huur" with an opening credit of 250,00 and mutations of periods 0, 1, 3
    // and 5 in journals 5 "Kas" and 12 "Bank", entered out of date order, beside account 1100.
    void huur()
    {
        kostenplaatsen({{2, QStringLiteral("Kerk")}, {3, QStringLiteral("Jeugdwerk")}});
        dagboek(5, QStringLiteral("Kas"));
        dagboek(12, QStringLiteral("Bank"));
        dagboek(90, QStringLiteral("Memoriaalboekingen"));
        rekening(QStringLiteral("1100"), QStringLiteral("Bank"));
        rekening(QStringLiteral("4100"), QStringLiteral("Huur"), 0, 25000);
        mutatie("4100", 3, 12, 2, "00012", "20120305", "Huur maart", 123450, "D");
        mutatie("4100", 0, 90, -1, "00001", "20120101", "Beginbalans", 25000, "C");
        mutatie("1100", 3, 12, -1, "00012", "20120305", "Huur maart", 123450, "C");
        mutatie("4100", 1, 5, -1, "00003", "20120115", "Huur januari", 10000, "D");
        mutatie("4100", 5, 12, 3, "00020", "20120510", "Correctie", 5000, "X");
        mutatie("4100", 5, 5, -1, "00021", "20120520", "Teruggave", 2500, "C");
    }
    void opRekening(const QString& nr)
    {
        ASSERT_TRUE(reports::SeekRekening(s, nr));
    }
};

} // namespace tv::test
