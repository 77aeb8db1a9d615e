// An administration for the payment advice, the direct-debit selection and the ClieOp03
// wizard: relation numbers of six digits, the payment methods of "betkd.dat", the settings
// record with the organisation's name, account and place, relations with their payment
// method, account and term, open items filled directly, and the print service on recording
// printers.
#pragma once

#include "printing/PrintTestSupport.h"
#include "common/Overdracht.h"
#include "support/Administratie.h"
#include "support/Bedragen.h"
#include "support/Lijsten.h"
#include "support/DatabaseDump.h"
#include "support/LeesBestand.h"
#include "support/PaginaDump.h"
#include "support/Typen.h"

#include "common/CodeLijst.h"
#include "common/RapportLijst.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "printing/frmPrintManager.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

namespace tv::test {

// The payment methods: 1 to 6, the third not in use.
enum Betaalwijzen { Bank = 1, Incasso = 2, Giro = 4, IncassoKwartaal = 5, Contant = 6 };

class BetaalTest : public PrintTest {
protected:
    BetaalTest()
    {
        s.PositiesRelnr = 6;
        s.database().execute(QStringLiteral("INSERT INTO UserGegevens (Boekjaar, PositiesRelnr, incassantnaam,"
                                            " incassorekening, Woonplaats) VALUES ('2012', 6, 'Diaconie Testdorp',"
                                            " '123456789', 'TESTDORP')"));
        SchrijfCodeLijst(CodeLijstPad(s, QStringLiteral("betkd.dat")),
                         {{-1, QStringLiteral("Bank")},
                          {-1, QStringLiteral("Automatische incasso")},
                          {0, QStringLiteral("Oude incasso")},
                          {-1, QStringLiteral("Giro")},
                          {-1, QStringLiteral("kwartaal-INCASSO")},
                          {-1, QStringLiteral("Contant")}});
    }
    void TearDown() override { EXPECT_TRUE(adm.ui.allShown()); }

    // A relation of that kind (1 creditor, 0 debtor) with its method, bank number and a balance.
    void relatie(int soort, const QString& nr, const QString& naam, int methode, const QString& bank,
                 Currency saldo = euro(100), const QString& giro = {}, int dagen = 30)
    {
        Administratie(s).relatie(nr, naam,
                                 {.soort = soort, .adres = QStringLiteral("Kerkstraat"), .huisnr = QStringLiteral("12"),
                                  .postkode = QStringLiteral("1234AB"), .woonplaats = QStringLiteral("EDE"),
                                  .saldo = saldo, .betaalwijze = methode,
                                  .bankNr = bank.isEmpty() ? std::optional<QString>() : bank,
                                  .postbankNr = giro.isEmpty() ? std::optional<QString>() : giro, .betaalDagen = dagen});
    }
    // An open item: its amount and what was paid of it.
    void post(const QString& relnr, const QString& factuur, const QString& datum, Currency bedrag, Currency betaald = {},
              int soort = 1, bool geexporteerd = false, const QString& kenmerk = {})
    {
        Administratie(s).openstaandePost(relnr, {.soort = soort, .faktuurnr = factuur, .datum = datum, .bedrag = bedrag,
                                                 .betaald = betaald,
                                                 .betalingskenmerk = kenmerk.isEmpty() ? std::optional<QString>() : kenmerk,
                                                 .geexporteerd = geexporteerd});
    }
    std::int64_t rowid(const QString& factuur)
    {
        auto q = s.database().query(QStringLiteral("SELECT rowid FROM OpenstaandePosten WHERE Faktuurnr = ?"), {factuur});
        return q.next() ? q.integer(0) : -1;
    }
    bool geexporteerd(std::int64_t rij)
    {
        auto q = s.database().query(QStringLiteral("SELECT IncassoBetalingFlag FROM OpenstaandePosten WHERE rowid = ?"), {rij});
        return q.next() && q.integer(0) != 0;
    }
    static QStringList rij(const common::RapportLijstModel& m, int r)
    {
        QStringList l;
        for (int k = 0; k < m.columnCount(); ++k)
            l << m.tekst(r, k);
        return l;
    }
    // The texts of a column of the list without the blanks that pad them.
    static QStringList kolom(const QTableView* v, int k)
    {
        QStringList l = kolomTeksten(v, k);
        for (QString& t : l)
            t = t.trimmed();
        return l;
    }
    static void kiesMethoden(QListWidget* l, std::initializer_list<const char*> teksten)
    {
        for (int i = 0; i < l->count(); ++i)
            l->item(i)->setSelected(false);
        for (const char* t : teksten)
            for (QListWidgetItem* it : l->findItems(QString::fromUtf8(t), Qt::MatchExactly))
                it->setSelected(true);
    }
    // The print dialog shown by a form's print button: it lists the layouts, the chosen one is
    // printed with `kopieen` copies on the recording printer.
    std::function<void(printing::frmPrintManager&)> drukViaDialoog(int layout, const QString& kopieen = QStringLiteral("1"))
    {
        return [this, layout, kopieen](printing::frmPrintManager& d) {
            d.show();
            d.lstAfdrukken()->setCurrentRow(layout - 1);
            emit d.lstAfdrukken()->itemClicked(d.lstAfdrukken()->item(layout - 1));
            d.userText(0)->setText(kopieen);
            dialoogLayouts.clear();
            for (int i = 0; i < d.lstAfdrukken()->count(); ++i)
                dialoogLayouts << d.lstAfdrukken()->item(i)->text();
            dialoogSleutel = s.overdracht.DialoogContext;
            QTest::mouseClick(d.cmdPrint(), Qt::LeftButton);
        };
    }
    QStringList dialoogLayouts;
    QString dialoogSleutel;
};

} // namespace tv::test
