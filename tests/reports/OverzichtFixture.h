// An administration for the ledger overview: six-digit accounts, journals with and without
// their own account, cost centres, relations, budgets and mutations written as the posting
// writes them, and the print of the overview on the recording printer.
#pragma once

#include "printing/PrintTestSupport.h"
#include "support/Administratie.h"
#include "support/CanvasRegels.h"

#include "platform/db/Database.h"
#include "printing/RecordingCanvas.h"
#include "reports/OverzichtGrootboekRapport.h"
#include "support/PrintTo.h"

#include <QtTest/QTest>
#include <cmath>

namespace tv::test {

using printing::DrawnItem;
using printing::RecordingCanvas;
using reports::OverzichtSelectie;

// Each test starts from filled settings, adds journals, mutations and budgets to the
// administration behind `s`, sets `sel`, and calls druk(). That lays `rapport` out on the
// recording printer and hands back the canvas, on which alle() and breedte() then look up texts
// and work out their edges. The data and `sel` have to be ready before druk().
class OverzichtTest : public PrintTest {
protected:
    OverzichtTest()
    {
        // Six positions fit account numbers such as 100000, and five fit the default document
        // number "00001".
        s.PositiesGrbnr = 6;
        s.PositiesBoeknr = 5;
        s.PositiesSubTelling = 3;
        Administratie(s).instellingen();
    }

    // Only `rek` has to be given: the rest makes a debit of 10,00 in period 1 on journal 12
    // without a cost centre. An empty optional reaches the administration as no value, which
    // differs from an empty text.
    struct Mut {
        QString rek;
        int periode = 1;
        int dagboek = 12;
        int kp = -1;
        QString stuk = QStringLiteral("00001");
        QString datum = QStringLiteral("20120115");
        std::optional<QString> oms = QStringLiteral("Mutatie");
        std::int64_t centen = 1000;
        QString dc = QStringLiteral("D");
        std::optional<QString> relnr = std::nullopt;
        std::optional<QString> faktnr = std::nullopt;
    };
    void mutatie(const Mut& m)
    {
        Administratie(s).mutatie(m.rek, m.dc, Currency::fromCents(m.centen),
                                 {.periode = m.periode, .dagboek = m.dagboek, .boekstukNr = m.stuk, .datum = m.datum,
                                  .omschrijving = m.oms, .kostenplaats = m.kp, .relatieNr = m.relnr,
                                  .faktuurnr = m.faktnr});
    }
    // `euro` is in whole units, unlike the cents of Mut: 1200 means 1.200,00.
    void budget(const QString& rek, int kp, const QString& jaar, std::int64_t euro)
    {
        // The index joins account, two-digit cost centre and year: 100000, 7 and 2012 give
        // "100000072012". Without a cost centre the middle part is "00", while the Kostenplaats
        // column keeps -1.
        s.database().execute(QStringLiteral("INSERT INTO Budget (GrootboekReknr, Kostenplaats, Budgetjaar, "
                                             "TotaalBudget, BudgetIndex) VALUES (?, ?, ?, ?, ?)"),
                             {db::Value(rek), db::Value(kp), db::Value(jaar), db::Value(Currency::fromUnits(euro)),
                              db::Value(rek + (kp < 0 ? QStringLiteral("00") : QString::number(kp).rightJustified(2, u'0')) + jaar)});
    }

    // Journals 5 "Kas" (own account 100000), 12 "Bank" (own account 110000) and 90 without.
    void dagboeken()
    {
        Administratie(s)
            .dagboek(5, QStringLiteral("Kas"), {.reknr = QStringLiteral("100000")})
            .dagboek(12, QStringLiteral("Bank"), {.reknr = QStringLiteral("110000")})
            .dagboek(90, QStringLiteral("Memoriaal"), {.reknr = QStringLiteral("0")});
    }

    OverzichtSelectie sel;
    // The lambda hands out a copy of `sel` at the moment the report asks, so a test may change
    // `sel` after construction.
    reports::OverzichtGrootboekRapport rapport{s, [this] { return sel; }};

    RecordingCanvas* druk(int layout)
    {
        p.SetupPrinterPage();
        p.Afdrukken(rapport, layout, 1, false);
        return laatste();
    }

    static double breedte(const QString& t) { return printing::textWidthTwips(printing::FontSpec{}, t); }
    // Matches the whole text, padding included, on all pages. The pointers refer to the canvas's
    // own items, so use them only while that canvas exists.
    static std::vector<const DrawnItem*> alle(const RecordingCanvas& c, const QString& t)
    {
        std::vector<const DrawnItem*> uit;
        for (const DrawnItem& d : c.items())
            if (d.kind == DrawnItem::Text && d.text == t)
                uit.push_back(&d);
        return uit;
    }
};

} // namespace tv::test
