// An administration for the journal reports (the mutation report and the booking overview):
// journals, cost centres, relations and posted mutations with their VAT-exclusive amount,
// relation and invoice number and printed mark, and the widget steps the screen tests share.
#pragma once

#include "reports/DetailsFixture.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableView>

namespace tv::test {

struct JournaalMutatie {
    QString rek;
    int periode = 1;
    int dagboek = 5;
    int kp = -1;
    QString stuk;
    QString datum;
    QString oms;
    std::int64_t centen = 0;
    QString dc = QStringLiteral("D");
    QString relnr{};
    QString faktnr{};
    bool afgedrukt = false;
};

class JournaalTest : public DetailsTest {
protected:
    // A mutation as the posting writes it: the VAT-exclusive amount equal to the amount.
    void post(const JournaalMutatie& m)
    {
        const Currency c = Currency::fromCents(m.centen);
        Administratie(s).mutatie(m.rek, m.dc, c,
                                 {.periode = m.periode, .dagboek = m.dagboek, .boekstukNr = m.stuk, .datum = m.datum,
                                  .omschrijving = m.oms, .kostenplaats = m.kp,
                                  .relatieNr = m.relnr.isEmpty() ? std::nullopt : std::optional<QString>(m.relnr),
                                  .faktuurnr = m.faktnr.isEmpty() ? std::nullopt : std::optional<QString>(m.faktnr),
                                  .btwEx = c, .afgedrukt = m.afgedrukt});
    }

    // Two journals, a cost centre, a relation and seven mutations in five documents: one
    // balanced, one 100,00 against 99,99, one printed before (with non-ASCII letters and "%"
    // and "_" in a description), one with a side that is neither "D" nor "C".
    void journaal()
    {
        kostenplaatsen({{2, QStringLiteral("Kerk")}});
        dagboek(5, QStringLiteral("Kas"));
        dagboek(12, QStringLiteral("Bankrekening Rabobank"));
        Administratie(s).relatie(QStringLiteral("1001"), QStringLiteral("Drukkerij De Vries"));
        for (const char* r : {"1100", "4100", "4200", "4300", "8000"})
            rekening(QString::fromUtf8(r), QStringLiteral("Rekening ") + QString::fromUtf8(r));
        post({"1100", 1, 5, -1, "0001", "20120110", "Collecte januari", 10000, "D"});
        post({"8000", 1, 5, -1, "0001", "20120110", "Collecte januari", 10000, "C"});
        post({"4100", 3, 12, 2, "0012", "20120305", "Huur maart", 10000, "D", "1001", "F12"});
        post({"1100", 3, 12, -1, "0012", "20120305", "Huur maart", 9999, "C"});
        post({"4200", 5, 12, -1, "0020", "20120510", QStringLiteral("ÉLECTRA 50%_korting"), 2500, "D", {}, {}, true});
        post({"1100", 5, 12, -1, "0020", "20120510", "Electra", 2500, "C", {}, {}, true});
        post({"4300", 6, 5, -1, "0030", "20120601", "Memo", 1000, "X"});
    }

    static void klik(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    static void typ(QLineEdit* e, const QString& tekst)
    {
        e->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        for (QChar c : tekst) {
            if (c.unicode() < 128)
                QTest::keyClicks(e, QString(c));
            else
                QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    static void verlaat(QLineEdit* e)
    {
        QTest::keyClick(e, Qt::Key_Tab);
        QApplication::processEvents();
        QApplication::processEvents();
    }
    static void klikRij(QTableView* v, int rij, bool dubbel = false)
    {
        const QPoint p = v->visualRect(v->model()->index(rij, 0)).center();
        if (dubbel) {
            QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, p);
            QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, p);
        } else {
            QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, p);
        }
    }
    static void klikKop(QTableView* v, int k)
    {
        QHeaderView* h = v->horizontalHeader();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(k) + h->sectionSize(k) / 2, h->height() / 2));
    }
    template <class F>
    static void toon(F& f)
    {
        f.show();
        f.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
    }
};

} // namespace tv::test
