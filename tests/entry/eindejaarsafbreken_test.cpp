// The year-end runs killed at random moments by SIGKILL in a second process: afterwards every
// year is absent or complete, a carry is there fully or not at all, and a rerun gives the same
// books as a run never interrupted.
#include "EindejaarsFixture.h"

#include "ledger/GrootboekControle.h"
#include "platform/ui/Ui.h"
#include "shell/Administraties.h"
#include "support/Doodpunt.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tv;
using namespace tv::entry;
using namespace tv::test;

namespace {

enum class Soort { Leeg, MetBalans, Overzetten };

const QString Saldi = QStringLiteral(
    "SELECT GrootboekReknr, BeginsaldoDebet, BeginsaldoCredit, MutatieCumDebet, MutatieCumCredit,"
    " MutatieLopendDebet, MutatieLopendCredit FROM RekeningSchema ORDER BY GrootboekReknr");
const QString Mutaties = QStringLiteral(
    "SELECT GrootboekReknr, Periode, Omschrijving, DCKode, Bedrag, Beginbalans FROM GrootboekMutaties"
    " ORDER BY GrootboekReknr, Omschrijving, DCKode, Bedrag");

void Start(Soort r, Session& s, EindejaarsUi& ui)
{
    switch (r) {
    case Soort::Leeg: CreateBoekjaarLeeg(s, ui); break;
    case Soort::MetBalans: CreateBoekjaarMetBalans(s, ui); break;
    case Soort::Overzetten: TransferBeginbalans(s, ui); break;
    }
}

// The books of the next year, checked for soundness.
QStringList Boeken(Jaar& j)
{
    auto d = j.open();
    EXPECT_TRUE(d->integrityOk());
    EXPECT_EQ(ledger::ControleerGrootboek(*d, false).onjuist, 0);
    EXPECT_EQ(Rijen(*d, QStringLiteral("SELECT COALESCE(SUM(CASE DCKode WHEN 'D' THEN Bedrag ELSE -Bedrag END), 0)"
                                       " FROM GrootboekMutaties WHERE Periode = 0")),
              QStringList{"0"});
    return Rijen(*d, Saldi) + Rijen(*d, Mutaties);
}

int AantalOvergezet(Jaar& j)
{
    return Rijen(*j.open(), QStringLiteral("SELECT COUNT(*) FROM GrootboekMutaties WHERE Beginbalans <> 0")).value(0).toInt();
}

std::unique_ptr<Jaar> Maak(Soort r)
{
    if (r == Soort::Overzetten)
        return std::make_unique<TweeJaren>();
    return std::make_unique<Jaar>();
}

// A run of `r` in a second process on a fresh year, killed: at its `bij`-th point, the points
// being those of the hooks `haken` arms, or (`bij` 0) after `wacht` microseconds. Afterwards
// the next year is absent or complete with `verwacht`'s books, and a rerun completes it with
// the same books.
void NaEenKill(Soort r, const QStringList& verwacht, int bij, const std::function<EindejaarsHaken(Doodpunt&)>& haken,
               int wacht)
{
    auto j = Maak(r);
    j->s().CloseAdministratieDatabase();
    InKind(bij, [&](Doodpunt& punt) {
        // The second process: its own connection, every message answered.
        j->t.ui.expectMessage({});
        j->s().OpenAdministratieDatabase();
        const EindejaarsHaken h = haken ? haken(punt) : EindejaarsHaken{};
        switch (r) {
        case Soort::Leeg: CreateBoekjaarLeeg(j->s(), j->ui, h); break;
        case Soort::MetBalans: CreateBoekjaarMetBalans(j->s(), j->ui, h); break;
        case Soort::Overzetten: TransferBeginbalans(j->s(), j->ui, h); break;
        }
    }, wacht);

    ASSERT_TRUE(j->s().OpenAdministratieDatabase());
    const bool aanwezig = shell::FileExistsNoCase(j->nieuw(), QStringLiteral("tresvanadb.mdb"));
    if (r == Soort::Overzetten) {
        const int n = AantalOvergezet(*j);
        EXPECT_TRUE(n == 0 || n == 3) << n;
        if (n == 3) {
            EXPECT_EQ(Boeken(*j), verwacht);
            j->t.ui.expectMessage(Overschrijven, ui::vbYes);
        }
        j->t.ui.expectMessage(Overgezet);
    } else {
        if (aanwezig) {
            EXPECT_EQ(Boeken(*j), verwacht);
        }
        j->t.ui.expectMessage(aanwezig ? Bestaat : NieuwJaarGeopendTekst);
    }
    // The rerun completes (or finds the complete year) with the same books.
    Start(r, j->s(), j->ui);
    ASSERT_TRUE(j->t.ui.allShown());
    EXPECT_EQ(Boeken(*j), verwacht);
    EXPECT_TRUE(QDir(j->t.root()).entryList({QStringLiteral(".nieuw-*")}, QDir::Dirs | QDir::Hidden).isEmpty());
}

// The books of a whole run of `r`, and the number of its file steps and database writes.
struct Referentie {
    QStringList boeken;
    int stappen = 0, schrijfacties = 0;
};
Referentie Referentierun(Soort r)
{
    Referentie uit;
    auto ref = Maak(r);
    ref->t.ui.expectMessage(r == Soort::Overzetten ? Overgezet : NieuwJaarGeopendTekst);
    EindejaarsHaken h;
    h.bestandsstap = [&](const QString&) { return ++uit.stappen, true; };
    h.database = [&](db::Database& d) { d.setWriteHook([&](const QString&) { ++uit.schrijfacties; }); };
    switch (r) {
    case Soort::Leeg: CreateBoekjaarLeeg(ref->s(), ref->ui, h); break;
    case Soort::MetBalans: CreateBoekjaarMetBalans(ref->s(), ref->ui, h); break;
    case Soort::Overzetten: TransferBeginbalans(ref->s(), ref->ui, h); break;
    }
    uit.boeken = Boeken(*ref);
    return uit;
}

} // namespace

// A kill at each file step of the run, and at the first, a middle and the last write of its
// database; one test per kind of run.
class YearEndKilled : public ::testing::TestWithParam<Soort> {};

TEST_P(YearEndKilled, AKillAtEachStepLeavesEveryYearAbsentOrComplete)
{
    const Soort r = GetParam();
    const Referentie ref = Referentierun(r);
    for (int n = 1; n <= ref.stappen; ++n) {
        SCOPED_TRACE("file step " + std::to_string(n));
        NaEenKill(r, ref.boeken, n, [](Doodpunt& punt) {
            EindejaarsHaken h;
            h.bestandsstap = [&punt](const QString&) {
                punt();
                return true;
            };
            return h;
        }, 0);
    }
    for (const int n : {1, std::max(1, ref.schrijfacties / 2), ref.schrijfacties}) {
        if (ref.schrijfacties == 0)
            break;
        SCOPED_TRACE("write " + std::to_string(n));
        NaEenKill(r, ref.boeken, n, [](Doodpunt& punt) {
            EindejaarsHaken h;
            h.database = [&punt](db::Database& d) { punt.wapen(d); };
            return h;
        }, 0);
    }
}
INSTANTIATE_TEST_SUITE_P(Runs, YearEndKilled, ::testing::Values(Soort::Leeg, Soort::MetBalans, Soort::Overzetten),
                         [](const ::testing::TestParamInfo<Soort>& i) {
                             return std::string(i.param == Soort::Leeg ? "EmptyYear"
                                                : i.param == Soort::MetBalans ? "YearWithBalance" : "TransferIntoNextYear");
                         });

// Kills at random moments of the runs instead of at their steps.
TEST(YearEndInterruptedSoak, AfterASigkillEveryYearIsAbsentOrComplete)
{
    std::mt19937 toeval(20111231);
    for (Soort r : {Soort::Leeg, Soort::MetBalans, Soort::Overzetten}) {
        SCOPED_TRACE(int(r));
        const QStringList verwacht = Referentierun(r).boeken;
        for (int poging = 0; poging < 6; ++poging) {
            SCOPED_TRACE(poging);
            NaEenKill(r, verwacht, 0, {}, int(toeval() % 120000));
        }
    }
}

TEST(YearEndInterrupted, TwoTransfersAtOnceDoubleNothing)
{
    QStringList verwacht;
    {
        TweeJaren ref;
        ref.t.ui.expectMessage(Overgezet);
        TransferBeginbalans(ref.s(), ref.ui);
        verwacht = Boeken(ref);
    }
    std::mt19937 toeval(20120101);
    TweeJaren j;
    for (int poging = 0; poging < 4; ++poging) {
        SCOPED_TRACE(poging);
        j.s().CloseAdministratieDatabase();
        // Two processes carry into the same next year at once; each answers every question
        // with its first button (the overwrite question with Yes).
        pid_t kinderen[2];
        for (pid_t& kind : kinderen) {
            const int wacht = int(toeval() % 20000);
            kind = fork();
            ASSERT_GE(kind, 0);
            if (kind == 0) {
                usleep(useconds_t(wacht));
                j.t.ui.expectMessage({});
                j.s().OpenAdministratieDatabase();
                TransferBeginbalans(j.s(), j.ui);
                _exit(0);
            }
        }
        for (pid_t kind : kinderen) {
            int status = 0;
            waitpid(kind, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        ASSERT_TRUE(j.s().OpenAdministratieDatabase());
        EXPECT_EQ(AantalOvergezet(j), 3);
        EXPECT_EQ(Boeken(j), verwacht);
    }
}

// A year-end killed at each of its file steps: while it runs, an open of the old year leaves the
// year it builds alone; once it has gone, the next open removes it, and the old year is as the
// run's own refusal leaves it.
TEST(YearEndInterrupted, TheYearAKilledRunWasBuildingGoesAtTheNextOpen)
{
    for (const char* welke : {"snapshot", "kopie kstpl.dat", "plaatsen"}) {
        SCOPED_TRACE(welke);
        Jaar j;
        const QStringList boek = Rijen(j.s().database(), Saldi) + Rijen(j.s().database(), Mutaties);
        const QStringList filter{QStringLiteral(".nieuw-*")};
        auto bouwFolders = [&] { return QDir(j.t.root()).entryList(filter, QDir::Dirs | QDir::Hidden); };
        j.s().CloseAdministratieDatabase();
        int pijp[2];
        ASSERT_EQ(pipe(pijp), 0);
        const pid_t kind = fork();
        ASSERT_GE(kind, 0);
        if (kind == 0) {
            close(pijp[0]);
            j.t.ui.expectMessage({});
            j.s().OpenAdministratieDatabase();
            EindejaarsHaken haken;
            haken.bestandsstap = [&](const QString& stap) {
                if (stap == QLatin1String(welke)) {
                    (void)!write(pijp[1], "x", 1);
                    for (;;)
                        pause();
                }
                return true;
            };
            CreateBoekjaarLeeg(j.s(), j.ui, haken);
            _exit(0);
        }
        close(pijp[1]);
        char c = 0;
        const bool gestopt = read(pijp[0], &c, 1) == 1;
        close(pijp[0]);
        if (!gestopt) {
            kill(kind, SIGKILL);
            waitpid(kind, nullptr, 0);
            FAIL() << "the run never reached its step";
        }
        EXPECT_EQ(bouwFolders().size(), 1);
        ASSERT_TRUE(j.s().OpenAdministratieDatabase());
        EXPECT_EQ(bouwFolders().size(), 1);
        j.s().CloseAdministratieDatabase();

        kill(kind, SIGKILL);
        waitpid(kind, nullptr, 0);
        ASSERT_TRUE(j.s().OpenAdministratieDatabase());
        EXPECT_TRUE(bouwFolders().isEmpty());
        EXPECT_FALSE(QFileInfo::exists(j.nieuw()));
        EXPECT_EQ(Rijen(j.s().database(), Saldi) + Rijen(j.s().database(), Mutaties), boek);
    }
}
