/*
 * Checks how a failure in a handler becomes one message for the user, and when a field counts as
 * left. MetFoutafhandeling runs a handler, returns whether it ran to its end, and passes what was
 * thrown to a reporter. The text functions turn that fault into Dutch text and tell a busy
 * database, a full disk and a refused read or write apart from an unknown fault. The reporters
 * made for a session also restore the pointer and show a message box, which is read back here from
 * the session's ui. The last test stands apart and sends focus events to a field with a leave
 * rule.
 */
#include "common/Foutafhandeling.h"
#include "common/Veldregels.h"
#include "common/Venster.h"
#include "KaleSessie.h"
#include "platform/db/DbError.h"

#include <QtGui/QFocusEvent>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <gtest/gtest.h>
#include <cerrno>
#include <stdexcept>

using namespace tv;

namespace {

TEST(ErrorHandling, TheUnexpectedFaultTextNamesModuleAndProcedureWithCrLf)
{
    // eersteRegels holds just the lines that differ between the cases; the closing text is the
    // same for all three and is added in the loop.
    struct Geval {
        const char* naam;
        common::FoutPlaats plaats;
        QString gevolg;
        QString eersteRegels;
    };
    // Without a module the name and its colon drop out and the procedure stands alone in quotes.
    // What was not done gets a line of its own straight after the first.
    const Geval gevallen[] = {
        {"module en procedure", {QStringLiteral("Journalisering"), QStringLiteral("SaveJournaalpostRegel")}, {},
         QStringLiteral("Er is een onbekende fout opgetreden in de module Journalisering: 'SaveJournaalpostRegel'\r\n")},
        {"alleen een procedure", {{}, QStringLiteral("SaveFields")}, {},
         QStringLiteral("Er is een onbekende fout opgetreden in de module 'SaveFields'\r\n")},
        {"met wat niet gedaan is", {QStringLiteral("Journalisering"), QStringLiteral("SaveJournaalpostRegel")},
         QStringLiteral("Deze boeking kon niet worden opgeslagen."),
         QStringLiteral("Er is een onbekende fout opgetreden in de module Journalisering: 'SaveJournaalpostRegel'\r\n"
                        "Deze boeking kon niet worden opgeslagen.\r\n")},
    };
    const db::DbError fout(db::DbError::Kind::Sqlite, QStringLiteral("database disk image is malformed"), 11);
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        // The whole text is compared, so a lone line feed where a carriage return and line feed
        // belong makes this fail.
        EXPECT_EQ(common::OnbekendeFoutTekst(g.plaats, g.gevolg, &fout),
                  g.eersteRegels
                      + QStringLiteral("Mocht u deze fout kunnen reproduceren neem dan contact op met Kelvadorn BV.\r\n\r\n"
                                       "Sluit dit onderdeel af en herstart het weer.\r\n\r\n"
                                       "Foutmelding: 11 - database disk image is malformed"));
    }
}

// Whatever a handler throws ends it and reaches the melder once, with its number and text.
TEST(ErrorHandling, EveryFaultOfAHandlerReachesTheReporter)
{
    struct Geval {
        const char* naam;
        std::function<void()> handler;
        bool doorgelopen;
        QString slot; // how the unexpected-failure message ends
    };
    // A database fault brings its own number. A runtime_error has none and is reported as 0 with
    // its text, and a thrown int has neither, so the message ends after the dash. That last case
    // also shows that the catching is not limited to std::exception.
    const Geval gevallen[] = {
        {"geen fout", [] {}, true, {}},
        {"databasefout", [] { throw db::DbError(db::DbError::Kind::Sqlite, QStringLiteral("database disk image is malformed"), 11); },
         false, QStringLiteral("Foutmelding: 11 - database disk image is malformed")},
        // Another program holding the database is no fault: the one busy message, never the text above.
        {"bezet", [] { throw db::DbError(db::DbError::Kind::Sqlite, QStringLiteral("database is locked"), 5); }, false,
         QStringLiteral("De administratie wordt op dit moment op een andere computer bijgewerkt. Probeer het over enkele "
                        "ogenblikken opnieuw.")},
        {"andere fout", [] { throw std::runtime_error("kapot"); }, false, QStringLiteral("Foutmelding: 0 - kapot")},
        {"geen std::exception", [] { throw 42; }, false, QStringLiteral("Foutmelding: 0 - ")},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        int gemeld = 0;
        QString tekst;
        // The text is made inside the reporter, while the exception still exists. A pointer kept
        // until after the call could refer to an object that is already destroyed.
        const bool doorgelopen = common::MetFoutafhandeling(g.handler, [&](const std::exception* f) {
            ++gemeld;
            tekst = common::OnbekendeFoutTekst({QStringLiteral("Test"), QStringLiteral("stap")}, {}, f);
        });
        EXPECT_EQ(doorgelopen, g.doorgelopen);
        EXPECT_EQ(gemeld, g.doorgelopen ? 0 : 1);
        // An empty ending matches any text, so the case without a fault is decided by the return
        // value and the count above, not by this line.
        EXPECT_TRUE(tekst.endsWith(g.slot)) << tekst.toStdString();
    }
}

// What the place of the books did rather than the program — the database busy on another
// computer, a full disk or share, a read or write the system refused — is said as such by every
// message of a failure, with what was not done, never as an unknown fault with SQLite's number.
TEST(ErrorHandling, BusyFullAndSystemFailuresAreSaidAsSuchByEveryFailureMessage)
{
    const QString gevolg = QStringLiteral("De journaalpost is niet verwerkt.");
    const QString vol = QStringLiteral("De schijf of netwerkmap is vol: er is niets opgeslagen. Maak ruimte vrij en probeer "
                                       "het daarna opnieuw.");
    // The busy text comes from the function itself, so this test covers where it is used; its
    // wording is pinned by the "bezet" case of the test before.
    const QString bezet = common::BezetTekst();
    // The reason between brackets is a Dutch phrase chosen by the system's error number or,
    // without such a number, the database's own text.
    auto inOut = [](const char* reden) {
        return QStringLiteral("Het bestand van de administratie kon niet worden gelezen of geschreven (%1). Er is niets "
                              "opgeslagen.")
            .arg(QLatin1String(reden));
    };
    struct Geval {
        const char* naam;
        db::DbError fout;
        QString tekst;
    };
    using K = db::DbError::Kind;
    // The last argument, the system's error number, decides before the SQLite code does: the same
    // "disk I/O error" is a full disk with EDQUOT and a missing file with ENOENT. 266, 778 and
    // 5898 are extended SQLite codes whose low byte is 10, the plain I/O error (266 = 256 + 10),
    // so a comparison with 10 alone would miss them.
    const Geval gevallen[] = {
        {"bezet", db::DbError(K::Sqlite, QStringLiteral("database is locked"), 5), bezet},
        {"tabel bezet", db::DbError(K::Sqlite, QStringLiteral("database table is locked"), 6), bezet},
        {"schijf vol", db::DbError(K::Sqlite, QStringLiteral("database or disk is full"), 13, ENOSPC), vol},
        {"quotum op", db::DbError(K::Sqlite, QStringLiteral("disk I/O error"), 778, EDQUOT), vol},
        {"journaal weg", db::DbError(K::Sqlite, QStringLiteral("disk I/O error"), 5898, ENOENT),
         inOut("het bestand of de map bestaat niet (meer)")},
        {"share weg", db::DbError(K::Sqlite, QStringLiteral("disk I/O error"), 266, ENOTCONN),
         inOut("de verbinding met de netwerkmap is verbroken")},
        {"niet te openen", db::DbError(K::Sqlite, QStringLiteral("unable to open database file"), 14, EACCES),
         inOut("u hebt geen rechten om dit bestand of deze map te lezen of te schrijven")},
        {"zonder reden van het systeem", db::DbError(K::Sqlite, QStringLiteral("disk I/O error"), 10),
         inOut("disk I/O error")},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        const common::FoutPlaats plaats{QStringLiteral("Journalisering"), QStringLiteral("cmdOpslaan_Click")};
        // For these failures the module, the procedure and the number disappear from the message.
        // The first two functions add what was not done after a blank line; the last two take no
        // such text and give the bare message.
        EXPECT_EQ(common::OnbekendeFoutTekst(plaats, gevolg, &g.fout), g.tekst + QStringLiteral("\n\n") + gevolg);
        EXPECT_EQ(common::OnverwachteRunFoutTekst(&g.fout, gevolg), g.tekst + QStringLiteral("\n\n") + gevolg);
        EXPECT_EQ(common::OnverwachteFoutTekst(&g.fout), g.tekst);
        EXPECT_EQ(common::OnbekendeFoutZonderModuleTekst(&g.fout), g.tekst);
    }
    // A database fault of the program's own stays the unknown fault, with its number.
    const db::DbError kapot(K::Sqlite, QStringLiteral("database disk image is malformed"), 11);
    // Nothing comes back for a fault that the surroundings did not cause, which is how it stays
    // apart from the cases above.
    EXPECT_FALSE(common::OmstandigheidTekst(&kapot));
}

// The usual melder restores the pointer before it shows the critical message titled with the
// product name; the short melder titles it "Foutmelding".
TEST(ErrorHandling, TheReportersRestoreTheCursorAndShowTheMessage)
{
    test::KaleSessie k;
    // The busy pointer is set first, as otherwise the check that no override cursor is left would
    // prove nothing.
    SetBusyPointer();
    // The expectation has to be there before the handler runs, because the message is shown within
    // MetFoutafhandeling.
    k.ui.expectMessage(QStringLiteral("Er is een onbekende fout opgetreden in de module Hoofdmenu: 'frmGrootboek'"));
    const common::FoutPlaats plaats{QStringLiteral("Hoofdmenu"), QStringLiteral("frmGrootboek")};
    common::MetFoutafhandeling([] { throw std::runtime_error("weg"); }, common::MeldOnbekendeFout(k.s, nullptr, plaats));
    EXPECT_FALSE(QGuiApplication::overrideCursor());
    // ASSERT, because the lines below read the last message shown and there must be one.
    ASSERT_EQ(k.ui.shown().size(), 1u);
    // The mask keeps the bits that hold the icon, so the button flags in the same value do not
    // disturb the comparison.
    EXPECT_EQ(k.ui.lastShown().flags & 0x70, int(ui::vbCritical));
    EXPECT_EQ(k.ui.lastShown().title, k.s.MeldingTitel);

    // The first reporter took the busy pointer away, so it is set again for the second.
    SetBusyPointer();
    k.ui.expectMessage(QStringLiteral("Er is een onverwachte fout opgetreden: \r\nweg"));
    common::MetFoutafhandeling([] { throw std::runtime_error("weg"); }, common::MeldOnverwachteFout(k.s, nullptr));
    EXPECT_FALSE(QGuiApplication::overrideCursor());
    // The list of messages runs on through the test, hence 2 and not 1.
    ASSERT_EQ(k.ui.shown().size(), 2u);
    EXPECT_EQ(k.ui.lastShown().title, QStringLiteral("Foutmelding"));
    EXPECT_TRUE(k.ui.allShown());
}

// Focus lost to a message box, a popup or a menu is no leave of the field; any move between
// the window's controls is, however it came.
TEST(ScreenRules, AFieldIsLeftOnlyForAnotherField)
{
    const struct {
        Qt::FocusReason reden;
        bool verlaten;
    } gevallen[] = {
        {Qt::MouseFocusReason, true},         {Qt::TabFocusReason, true},
        {Qt::BacktabFocusReason, true},       {Qt::ShortcutFocusReason, true},
        {Qt::OtherFocusReason, true},         {Qt::ActiveWindowFocusReason, false},
        {Qt::PopupFocusReason, false},        {Qt::MenuBarFocusReason, false},
    };
    test::KaleSessie k;
    QWidget form;
    // The form is the parent and deletes the field, so there is no delete here.
    auto* veld = new QLineEdit(&form);
    int verlaten = 0;
    common::Veldregels regels{k.s, &form};
    // The rule returns nullopt, which refuses nothing; the test just counts how often it is
    // called.
    regels.bijVerlaten(veld, [&]() -> std::optional<common::Weigering> {
        ++verlaten;
        return std::nullopt;
    });
    form.show();
    for (const auto& g : gevallen) {
        SCOPED_TRACE(int(g.reden));
        verlaten = 0;
        // The event is built by hand, so that each reason can be tried without opening real menus
        // or popups. sendEvent delivers it before it returns, which is why the count can be read
        // on the next line.
        QFocusEvent uit(QEvent::FocusOut, g.reden);
        QApplication::sendEvent(veld, &uit);
        EXPECT_EQ(verlaten, g.verlaten ? 1 : 0);
    }
}

} // namespace
