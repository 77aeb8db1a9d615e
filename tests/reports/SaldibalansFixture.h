// An administration for the balance list: the trial balance's accounts, cost centres and
// mutations, the book year 2012 in the settings, and budget rows.
#pragma once

#include "reports/ProefbalansFixture.h"

#include "common/Bedrag.h"
#include "reports/VerslagSaldibalans.h"

namespace tv::test {

class BalanceListTest : public TrialBalanceTest {
protected:
    BalanceListTest() { Administratie(s).instellingen(); }

    // A budget row of the year's total in cents, cost or revenue, of a cost centre (-1 none).
    void budget(const QString& reknr, std::int64_t centen, bool opbrengst = false, int kostenplaats = -1,
                const QString& jaar = QStringLiteral("2012"))
    {
        Administratie(s).budget(reknr, {.jaar = jaar, .kostenplaats = kostenplaats, .opbrengst = opbrengst,
                                        .totaal = Currency::fromCents(centen)});
    }
    // A budget row of 100,00 a month (1.200,00 a year) plus the month's number in cents.
    void maandbudget(const QString& reknr, bool opbrengst = false, int kostenplaats = -1)
    {
        BudgetVelden v{.kostenplaats = kostenplaats, .opbrengst = opbrengst, .totaal = Currency::fromCents(120078)};
        for (int m = 0; m < 12; ++m)
            v.maanden[std::size_t(m)] = Currency::fromCents(10000 + m + 1);
        Administratie(s).budget(reknr, v);
    }

    static reports::SaldibalansSelectie integraal(bool subtotalen = false, int niveau = 0)
    {
        reports::SaldibalansSelectie sel;
        sel.subtotalen = subtotalen;
        sel.SubtotaalNiveau = subtotalen ? niveau : 0;
        return sel;
    }
    static reports::SaldibalansSelectie perioden(int vanaf, int tm)
    {
        reports::SaldibalansSelectie sel;
        sel.periode = {true, vanaf, tm};
        return sel;
    }
    static reports::SaldibalansSelectie opKostenplaatsen(std::vector<reports::KostenplaatsKeuze> k)
    {
        reports::SaldibalansSelectie sel;
        sel.kostenplaatsen.integraal = false;
        sel.kostenplaatsen.kostenplaatsen = std::move(k);
        return sel;
    }

    // The texts of a run's rows as the list shows them, one column.
    QStringList kolomTeksten(const reports::SaldibalansResultaat& r, int kolom)
    {
        common::RapportLijstModel m(s, reports::SaldibalansKolommen());
        m.zet(reports::SaldibalansLijstRijen(r.regels));
        QStringList l;
        for (int i = 0; i < m.aantal(); ++i)
            l << m.tekst(i, kolom);
        return l;
    }
    // One row's eight texts.
    QStringList rijTeksten(const reports::SaldibalansResultaat& r, int rij)
    {
        common::RapportLijstModel m(s, reports::SaldibalansKolommen());
        m.zet(reports::SaldibalansLijstRijen(r.regels));
        QStringList l;
        for (int k = 0; k < reports::AantalSaldibalansKolommen; ++k)
            l << m.tekst(rij, k);
        return l;
    }
    QStringList totaalTeksten(const reports::SaldibalansResultaat& r)
    {
        QStringList l;
        for (Currency c : r.totaal.bedragen())
            l << FormatBedrag(s, c);
        return l;
    }
};

} // namespace tv::test
