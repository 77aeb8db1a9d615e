// An administration for the trial balance and the balance check: accounts with their six
// balance fields, group headings, cost centres and mutations (the details fixture's).
#pragma once

#include "reports/DetailsFixture.h"

#include "reports/VerslagProefbalans.h"
#include "support/Administratie.h"

namespace tv::test {

// Six amounts in cents: opening debit and credit, rebuilt mutations debit and credit,
// running mutations debit and credit.
struct Saldi {
    std::int64_t beginD = 0, beginC = 0, cumD = 0, cumC = 0, lopendD = 0, lopendC = 0;
};

class TrialBalanceTest : public DetailsTest {
protected:
    TrialBalanceTest() { s.PositiesGrbnr = 4; }

    void rekening6(const QString& nr, const QString& oms, const Saldi& z)
    {
        Administratie(s).rekening(nr, oms,
                                  {.beginD = Currency::fromCents(z.beginD), .beginC = Currency::fromCents(z.beginC),
                                   .cumD = Currency::fromCents(z.cumD), .cumC = Currency::fromCents(z.cumC),
                                   .lopendD = Currency::fromCents(z.lopendD), .lopendC = Currency::fromCents(z.lopendC)});
    }
    // A mutation of account 1000 in a document, as the balance check reads it.
    static void boek(Administratie& a, const QString& stuk, int dagboek, const QString& datum, std::int64_t centen,
                     const QString& dc)
    {
        a.mutatie(QStringLiteral("1000"), dc, Currency::fromCents(centen),
                  {.periode = 1, .dagboek = dagboek, .boekstukNr = stuk, .datum = datum, .kostenplaats = -1});
    }
    void boek(const QString& stuk, int dagboek, const QString& datum, std::int64_t centen, const QString& dc)
    {
        Administratie a(s);
        boek(a, stuk, dagboek, datum, centen, dc);
    }
    // `evenwicht` balanced documents of two lines and `fout` with only a debit line; by
    // default one more of each than a 16-bit counter and the old list of 9 999 hold.
    void grootBoek(int evenwicht = 32768, int fout = 10000)
    {
        Administratie a(s);
        a.indexenAchteraf(QStringLiteral("GrootboekMutaties"));
        for (int i = 0; i < evenwicht + fout; ++i) {
            const QString stuk = QStringLiteral("%1").arg(i, 6, 10, QChar(u'0'));
            boek(a, stuk, 5, QStringLiteral("20120105"), 1000, QStringLiteral("D"));
            if (i < evenwicht)
                boek(a, stuk, 5, QStringLiteral("20120105"), 1000, QStringLiteral("C"));
        }
    }
    void factuurmutatie() { s.database().execute(QStringLiteral("INSERT INTO FaktuurMutaties DEFAULT VALUES")); }

    // Accounts 1100, 1200 and 2100 under the headings 1***, 11**, 12**, 2*** and 21**.
    void drieRekeningen()
    {
        rekening6("1***", "Activa", {});
        rekening6("11**", "Liquide middelen", {});
        rekening6("1100", "Bank", {.beginD = 100000, .lopendD = 10000, .lopendC = 4000});
        rekening6("12**", "Vorderingen", {});
        rekening6("1200", "Debiteuren", {.beginD = 5000, .cumD = 2500});
        rekening6("2***", "Passiva", {});
        rekening6("21**", "Eigen vermogen", {});
        rekening6("2100", "Kapitaal", {.beginC = 105000, .cumC = 2500, .lopendC = 6000});
    }

    // The texts of a run as the list shows them: number, description and the amounts.
    QStringList regelTeksten(const reports::ProefbalansResultaat& r, int kolom)
    {
        common::RapportLijstModel m(s, reports::ProefbalansKolommen(s.ScrollbalkBreedte));
        m.zet(reports::ProefbalansLijstRijen(r.regels));
        QStringList l;
        for (int i = 0; i < m.aantal(); ++i)
            l << m.tekst(i, kolom);
        return l;
    }
    static reports::ProefbalansSelectie integraal(bool subtotalen = false, int niveau = 0)
    {
        reports::ProefbalansSelectie sel;
        sel.subtotalen = subtotalen;
        sel.SubtotaalNiveau = subtotalen ? niveau : 0;
        return sel;
    }
    static reports::ProefbalansSelectie opKostenplaatsen(std::vector<reports::KostenplaatsKeuze> k,
                                                       bool subtotalen = false, int niveau = 0)
    {
        reports::ProefbalansSelectie sel = integraal(subtotalen, niveau);
        sel.integraal = false;
        sel.kostenplaatsen = std::move(k);
        return sel;
    }
};

} // namespace tv::test
