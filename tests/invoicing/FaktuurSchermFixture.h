// The invoice entry screen on the invoice administration: opening it, moving the focus and
// typing the way a user does, the dialogs it opens as recording fakes, and closing it at the
// end of a test without leaving a question open.
#pragma once

#include "FaktuurFixture.h"
#include "common/Overdracht.h"

#include "invoicing/RelatiesFakturen.h"
#include "invoicing/frmRelatiesFakturen.h"
#include "platform/ui/Ui.h"
#include "support/Lijsten.h"
#include "support/Uitgesteld.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <memory>

namespace tv::test {

class FaktuurSchermTest : public FaktuurTest {
protected:
    std::unique_ptr<invoicing::frmRelatiesFakturen> f;

    // What a dialog saw when the screen opened it.
    struct Geopend {
        QString naam, formOpdracht, dialoogContext, aanroependForm, aanroepNotitieAdres, relatieNr;
    };
    std::vector<Geopend> geopend;
    QString zoekAntwoord; // entry 99 the relation search leaves

    void SetUp() override
    {
        for (const char* naam : {"frmOrderRelgegevens", "frmRelaties", "frmOrderAdres", "frmOrderNotitie",
                                 "frmRelatiesFaktnrs", "frmOpenstaandePosten", "frmGrootboek"}) {
            const QString n = QString::fromLatin1(naam);
            s.openers.insert(n, [this, n](Session& ss, QWidget* p) {
                geopend.push_back({n, ss.overdracht.FormOpdracht, ss.overdracht.DialoogContext, ss.overdracht.AanroependForm, ss.overdracht.AanroepNotitieAdres,
                                   p ? p->property("RelatieNr").toString() : QString()});
                if (n == u"frmOrderRelgegevens")
                    ss.overdracht.DialoogVelden[99] = zoekAntwoord;
            });
        }
    }
    void TearDown() override
    {
        sluit();
        FaktuurTest::TearDown();
    }
    void sluit()
    {
        if (f && f->isVisible()) {
            if (aantalRijen(f->lvwJournaal()) > 0)
                adm.ui.expectMessage(QStringLiteral("nog niet verwerkt"), ui::vbYes);
            else if (f->FactuurBegonnen())
                adm.ui.expectMessage(invoicing::BegonnenFactuurVraag, ui::vbYes);
            f->cmdClose()->click();
        }
        f.reset();
    }
    void open(QWidget* opener = nullptr)
    {
        f = std::make_unique<invoicing::frmRelatiesFakturen>(s, opener);
        f->show();
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
        QApplication::processEvents();
    }
    static void wacht() { ASSERT_TRUE(WachtOpUitgesteld()); }
    void naar(QWidget* w)
    {
        w->setFocus(Qt::TabFocusReason);
        wacht();
    }
    void typ(QWidget* w, const QString& tekst)
    {
        naar(w);
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            e->selectAll();
            QTest::keyClick(e, Qt::Key_Delete);
        }
        if (auto* c = qobject_cast<QComboBox*>(w); c && c->lineEdit())
            QTest::keyClicks(c->lineEdit(), tekst);
        else
            QTest::keyClicks(w, tekst);
    }
    QLineEdit* ut(int i) const { return f->usertext(i); }
    void kies(int combo, const QString& tekst)
    {
        QComboBox* c = f->usercombo(combo);
        naar(c);
        c->setCurrentIndex(c->findText(tekst));
        wacht();
    }
    // The sales header of the examples up to the description: journal "Verkoopboek", relation
    // 1001, invoice "A-17" of 5 January 2012, 121,00.
    void verkoopKop(const QString& relatie = QStringLiteral("1001"), const QString& bedrag = QStringLiteral("121"))
    {
        kies(0, QStringLiteral("Verkoopboek"));
        typ(ut(3), relatie);
        typ(ut(9), QStringLiteral("A-17"));
        naar(ut(10)); // an empty invoice date takes the booking date
        naar(ut(11));
        QTest::keyClicks(ut(11), bedrag);
        naar(ut(12));
    }
    // Leaves the description forward, as Tab does.
    void verlaatOmschrijving()
    {
        naar(f->usercombo(2));
        wacht();
    }
};

} // namespace tv::test
