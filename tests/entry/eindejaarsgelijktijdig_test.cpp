// A receipt posted in the old year while a second program runs the year-end: it is in the new
// year's opening balance, or it lands after the year-end and the question whether to carry
// the balance again is asked; it is never missing from the new year without a word.
#include "EindejaarsFixture.h"

#include "common/Foutafhandeling.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Ui.h"
#include "support/DatabaseDump.h"
#include "support/Kindprogramma.h"
#include "support/Wachttijd.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QThread>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace tv;
using namespace tv::entry;
using namespace tv::test;

namespace {

const char* const KindRoot = "TV_EINDEJAAR_ROOT";
const char* const KindRun = "TV_EINDEJAAR_RUN";     // "metbalans" or "overzetten"
const char* const KindPauze = "TV_EINDEJAAR_PAUZE"; // ms the run stands still once it has read the old year
const char* const KindStap = "TV_EINDEJAAR_STAP";   // ms at each of its steps

enum class Run { MetBalans, Overzetten };

// Run only as the second program: the year-end of the parent's year 2011, a new year with the
// balance or the carry into the next year there, which tells the parent when it starts and
// when it has read the old year.
TEST(YearEndChild, Program)
{
    const QString root = qEnvironmentVariable(KindRoot);
    if (root.isEmpty())
        GTEST_SKIP() << "only as the second program";
    KindSessie k(root, QStringLiteral("01"), QStringLiteral("2011"));
    ASSERT_TRUE(k.s.OpenAdministratieDatabase());
    const bool overzetten = qEnvironmentVariable(KindRun) == u"overzetten";
    const auto pauze = qEnvironmentVariableIntValue(KindPauze);
    const auto stap = qEnvironmentVariableIntValue(KindStap);
    bool gemeld = false;
    auto gelezen = [&] {
        if (gemeld)
            return;
        gemeld = true;
        MeldAanOuder("GELEZEN");
        QThread::msleep(pauze);
    };
    // The new year's copy is made before its first plain file is copied; the carry has read the
    // old year when it opens the next one.
    EindejaarsHaken h;
    h.bestandsstap = [&](const QString& s) {
        if (s.startsWith(QStringLiteral("kopie ")))
            gelezen();
        QThread::msleep(stap);
        return true;
    };
    h.database = [&](db::Database&) {
        if (overzetten)
            gelezen();
        QThread::msleep(stap);
    };
    OpnameUi ui;
    k.ui.expectMessage(overzetten ? Overgezet : NieuwJaarGeopendTekst);
    MeldAanOuder("BEGONNEN");
    if (overzetten)
        TransferBeginbalans(k.s, ui, h);
    else
        CreateBoekjaarMetBalans(k.s, ui, h);
    EXPECT_TRUE(k.ui.allShown());
    MeldAanOuder("KLAAR");
}

// What became of a receipt posted here while the other program ran the year-end.
struct Afloop {
    bool geboekt = false;
    bool gevraagd = false; // the question whether to carry the balance again
    QString melding;
    Currency eindsaldo;    // the bank account's closing balance in 2011
    Currency beginsaldo;   // its opening balance in 2012
};

Currency Saldo(db::Database& d, const char* velden)
{
    auto q = d.query(QStringLiteral("SELECT %1 FROM RekeningSchema WHERE GrootboekReknr = '1000'").arg(QLatin1String(velden)));
    // Sums of the currency fields come back as their raw integers.
    return q.next() ? Currency::fromRaw(q.integer(0)) : Currency();
}

// The year 2011 is opened here only once the other program's year-end has begun ("BEGONNEN")
// or read the old year ("GELEZEN"), `vertraging` ms later; then the receipt is posted.
Afloop OntvangstTijdensJaareinde(Run run, const QByteArray& wachtOp, int vertraging, int pauze, int stap)
{
    std::unique_ptr<Jaar> j = run == Run::MetBalans ? std::make_unique<Jaar>() : std::make_unique<TweeJaren>();
    j->s().CloseAdministratieDatabase();
    auto kind = StartKindprogramma(QStringLiteral("YearEndChild.Program"),
                                   {{QLatin1String(KindRoot), j->t.root()},
                                    {QLatin1String(KindRun), run == Run::MetBalans ? QStringLiteral("metbalans")
                                                                                  : QStringLiteral("overzetten")},
                                    {QLatin1String(KindPauze), QString::number(pauze)},
                                    {QLatin1String(KindStap), QString::number(stap)}},
                                   wachtOp);
    Afloop a;
    if (!kind)
        return a;
    QThread::msleep(vertraging);
    EXPECT_TRUE(j->s().OpenAdministratieDatabase());
    j->t.ui.expectMessage(SaldoOvergebrachtVraag(QStringLiteral("2012")), ui::vbNo);
    const PostResult r = BoekOntvangst(j->s(), "0008");
    a.geboekt = r.ok();
    a.melding = r.melding;
    a.gevraagd = j->t.ui.allShown();
    j->t.ui.clear();
    QByteArray uit;
    EXPECT_TRUE(WachtOpKind(*kind, "KLAAR", uit)) << uit.toStdString();
    kind->waitForFinished();
    EXPECT_EQ(kind->exitCode(), 0) << uit.toStdString() << kind->readAllStandardOutput().toStdString();
    a.eindsaldo = Saldo(j->s().database(), "BeginsaldoDebet + MutatieLopendDebet + MutatieCumDebet - BeginsaldoCredit"
                                           " - MutatieLopendCredit - MutatieCumCredit");
    a.beginsaldo = Saldo(*j->open(), "BeginsaldoDebet - BeginsaldoCredit");
    return a;
}

std::string Beschrijf(const Afloop& a)
{
    return (a.geboekt ? "geboekt" : "niet geboekt: " + a.melding.toStdString()) + (a.gevraagd ? ", gevraagd" : "")
           + ", eindsaldo 2011 " + std::to_string(a.eindsaldo.toDouble()) + ", beginsaldo 2012 "
           + std::to_string(a.beginsaldo.toDouble());
}

class YearEndWhilePosting : public ::testing::TestWithParam<Run> {};

// The receipt posted just after the year-end has read the old year, while it stands still
// there. The new year's copy holds the old year until the new year is in place: the receipt
// waits for it, lands after it and the question is asked. The carry reads the old year again
// under that hold before it writes: the receipt is in the carried balance.
TEST_P(YearEndWhilePosting, AReceiptPostedOnceTheYearEndHasReadTheOldYearIsCarriedOrAsked)
{
    const bool kopie = GetParam() == Run::MetBalans;
    const Afloop a = OntvangstTijdensJaareinde(GetParam(), "GELEZEN", 0, 300, 0);
    EXPECT_TRUE(a.geboekt) << Beschrijf(a);
    EXPECT_EQ(a.eindsaldo, euro(250)) << Beschrijf(a);
    EXPECT_EQ(a.beginsaldo, kopie ? euro(230) : euro(250)) << Beschrijf(a);
    EXPECT_EQ(a.gevraagd, kopie) << Beschrijf(a);
}

// The receipt posted at twenty moments of the year-end, from its start to its end.
TEST_P(YearEndWhilePosting, AReceiptPostedAtAnyMomentOfTheYearEndIsCarriedOrAsked)
{
    for (int moment = 0; moment < 20; ++moment) {
        SCOPED_TRACE(moment);
        const Afloop a = OntvangstTijdensJaareinde(GetParam(), "BEGONNEN", 3 * moment, 0, 5);
        EXPECT_TRUE(a.beginsaldo == a.eindsaldo || a.gevraagd) << Beschrijf(a);
    }
}

INSTANTIATE_TEST_SUITE_P(YearEnd, YearEndWhilePosting, ::testing::Values(Run::MetBalans, Run::Overzetten),
                         [](const auto& i) { return std::string(i.param == Run::MetBalans ? "MetBalans" : "Overzetten"); });

// While another program writes in the old year, each run waits for it and is then refused as
// busy, with nothing made or carried; the screen stays open to try again.
TEST(YearEnd, ARunWaitsForAWriterInTheOldYearAndIsThenRefusedAsBusy)
{
    enum class Soort { Leeg, MetBalans, Overzetten };
    for (const Soort soort : {Soort::Leeg, Soort::MetBalans, Soort::Overzetten}) {
        SCOPED_TRACE(int(soort));
        std::unique_ptr<Jaar> j = soort == Soort::Overzetten ? std::make_unique<TweeJaren>() : std::make_unique<Jaar>();
        const QString volgend = soort == Soort::Overzetten ? dumpDatabase(*j->open()) : QString();
        KorteWachttijd kort(100);
        j->s().database().setBusyTimeout(100);
        auto ander = db::Database::open(j->t.yearDir() + QStringLiteral("TresvanaDB.mdb"));
        db::Transaction schrijft(*ander);
        // The empty run is held at its copy; the others already at bringing the balances up to date.
        j->t.ui.expectMessage(common::BezetTekst(soort == Soort::Leeg ? QStringLiteral("Het nieuwe boekjaar is niet aangemaakt.")
                                                                       : QStringLiteral("Er is niets gewijzigd.")));
        const EindejaarsUitkomst u = soort == Soort::Leeg        ? CreateBoekjaarLeeg(j->s(), j->ui)
                                     : soort == Soort::MetBalans ? CreateBoekjaarMetBalans(j->s(), j->ui)
                                                                 : TransferBeginbalans(j->s(), j->ui);
        EXPECT_EQ(u, EindejaarsUitkomst::OpenLaten);
        ASSERT_TRUE(j->t.ui.allShown());
        EXPECT_EQ(j->s().DataPad, j->t.yearDir());
        if (soort == Soort::Overzetten)
            EXPECT_EQ(dumpDatabase(*j->open()), volgend);
        else
            EXPECT_FALSE(QFileInfo::exists(j->nieuw()));
        EXPECT_TRUE(QDir(j->t.root()).entryList({QStringLiteral(".nieuw-*")}, QDir::Dirs | QDir::Hidden).isEmpty());
    }
}

} // namespace
