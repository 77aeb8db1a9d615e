// An administration for the final balance: groupings, accounts of each kind with their six
// balance fields, budgets per cost centre and year, cost centres and mutations.
#pragma once

#include "reports/DetailsFixture.h"

#include "reports/VerslagEindbalans.h"
#include "support/Administratie.h"

#include <QtCore/QFile>

namespace tv::test {

class BalanceSheetTest : public DetailsTest {
protected:
    BalanceSheetTest() { s.PositiesGrbnr = 4; }

    // An account of a kind under a sub grouping, its opening balance and running mutations in
    // cents (the cumulative fields are used by the tests that need all six).
    void rek(const QString& nr, const QString& oms, int soort, int sub, std::int64_t beginD = 0,
             std::int64_t beginC = 0, std::int64_t lopendD = 0, std::int64_t lopendC = 0)
    {
        Administratie(s).rekening(nr, oms,
                                  {.soort = soort, .hoofd = 0, .sub = sub, .beginD = Currency::fromCents(beginD),
                                   .beginC = Currency::fromCents(beginC), .lopendD = Currency::fromCents(lopendD),
                                   .lopendC = Currency::fromCents(lopendC)});
    }
    void budget(const QString& nr, std::int64_t centen, int kp = -1, bool opbrengst = false,
                const QString& jaar = QStringLiteral("2012"))
    {
        Administratie(s).budget(nr, {.jaar = jaar, .kostenplaats = kp, .opbrengst = opbrengst, .totaal = Currency::fromCents(centen)});
    }
    // A mutation of an account on a cost centre (-1 none).
    void kpMutatie(const QString& nr, int kp, std::int64_t centen, const QString& dc)
    {
        Administratie(s).mutatie(nr, dc, Currency::fromCents(centen), {.periode = 1, .dagboek = 5, .kostenplaats = kp});
    }

    void factuurmutatie() { s.database().execute(QStringLiteral("INSERT INTO FaktuurMutaties DEFAULT VALUES")); }

    // Main groupings 1 "Activa" and 4 "Lasten" with sub groupings 10 "Vaste activa",
    // 11 "Liquide middelen" (under 1), 40 "Personeel" and 41 "Huisvesting" (under 4).
    void groeperingen()
    {
        Administratie(s)
            .hoofdverdichting(1, QStringLiteral("Activa"))
            .hoofdverdichting(4, QStringLiteral("Lasten"))
            .subverdichting(10, QStringLiteral("Vaste activa"), 1)
            .subverdichting(11, QStringLiteral("Liquide middelen"), 1)
            .subverdichting(40, QStringLiteral("Personeel"), 4)
            .subverdichting(41, QStringLiteral("Huisvesting"), 4);
    }

    reports::EindbalansResultaat run(const reports::EindbalansOpties& o = {}) { return reports::BerekenEindbalans(s, o); }
    static reports::EindbalansOpties subtotalen(int breedte)
    {
        return {.chkSubtotalen = true, .SubTelling = breedte};
    }
    static reports::EindbalansOpties opKostenplaatsen(std::vector<reports::KostenplaatsKeuze> k, bool sub = false, int breedte = 0)
    {
        return {.chkSubtotalen = sub, .SubTelling = breedte, .integraal = false, .kostenplaatsen = std::move(k)};
    }
    static reports::EindbalansOpties gegroepeerd(bool uitgebreid = false)
    {
        return {.HoofdSub = true, .Uitgebreid = uitgebreid};
    }
    // Column k of every row.
    static QStringList kolom(const reports::EindbalansResultaat& r, int k)
    {
        QStringList l;
        for (const auto& rij : r.lijst.rijen)
            l << rij.cellen.value(k);
        return l;
    }
    static QStringList vakken(const reports::EindbalansResultaat& r)
    {
        QStringList l;
        for (int i : {0, 1, 2, 3, 4, 5, 10, 11, 12, 13, 14, 15})
            l << r.Usertext[std::size_t(i)];
        return l;
    }
};

} // namespace tv::test
