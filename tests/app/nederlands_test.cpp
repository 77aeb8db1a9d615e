// Qt's stock dialogs speak Dutch once the program has started: the message boxes, the file
// and folder choices, the question for a text and the page set-up, each opened through the
// way the program opens it.
#include "support/Fixture.h"
#include "support/MainwinSupport.h"
#include "support/Vensterkeuring.h"

#include "platform/ui/Ui.h"
#include "shell/Dispatch.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QDialog>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <gtest/gtest.h>

namespace tv::test {
namespace {

struct Gezien {
    QStringList teksten;
    QStringList engels;
    bool getoond = false;
};

// Runs `open` (which opens a modal dialog) and closes the dialog once it is read.
Gezien lees(const std::function<void()>& open)
{
    Gezien g;
    opModal(QString(), [&g](QWidget* w) {
        g.getoond = true;
        g.teksten = ZichtbareTeksten(w);
        g.engels = EngelseTeksten(w);
        if (auto* d = qobject_cast<QDialog*>(w))
            d->reject();
        else
            w->close();
    });
    open();
    return g;
}

void isNederlands(const Gezien& g, const QStringList& verwacht)
{
    ASSERT_TRUE(g.getoond);
    EXPECT_EQ(g.engels, QStringList()) << g.teksten.join(u'|').toStdString();
    for (const QString& t : verwacht)
        EXPECT_TRUE(g.teksten.contains(t)) << t.toStdString() << " not in " << g.teksten.join(u'|').toStdString();
}

TEST(StandaardDialogen, MeldingenHebbenNederlandseKnoppen)
{
    ui::UiServices& u = ui::qtUiServices();
    const struct {
        int knoppen;
        QStringList teksten;
    } gevallen[] = {
        {ui::vbOKOnly, {QStringLiteral("OK")}},
        {ui::vbOKCancel, {QStringLiteral("OK"), QStringLiteral("Annuleren")}},
        {ui::vbYesNo, {QStringLiteral("Ja"), QStringLiteral("Nee")}},
        {ui::vbYesNoCancel, {QStringLiteral("Ja"), QStringLiteral("Nee"), QStringLiteral("Annuleren")}},
        {ui::vbRetryCancel, {QStringLiteral("Opnieuw"), QStringLiteral("Annuleren")}},
        {ui::vbAbortRetryIgnore, {QStringLiteral("Afbreken"), QStringLiteral("Opnieuw"), QStringLiteral("Negeren")}},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.knoppen);
        isNederlands(lees([&] { u.message(nullptr, QStringLiteral("Wilt u de wijzigingen opslaan?"), g.knoppen | ui::vbQuestion, QStringLiteral("Tresvana")); }),
                     g.teksten);
    }
}

TEST(StandaardDialogen, BestandsKeuzesEnDeVraagNaarEenTekstZijnNederlands)
{
    ui::UiServices& u = ui::qtUiServices();
    TestAdministratie t;
    isNederlands(lees([&] { u.saveFileName(nullptr, QStringLiteral("Afdrukken naar een PDF-bestand"), t.root(), QStringLiteral("PDF-bestanden (*.pdf)")); }),
                 {QStringLiteral("Annuleren")});
    isNederlands(lees([&] { u.openFileName(nullptr, QStringLiteral("Terugplaatsen"), t.root(), QStringLiteral("Zip-bestanden (*.zip)")); }),
                 {QStringLiteral("Annuleren")});
    isNederlands(lees([&] { u.folderName(nullptr, QStringLiteral("Map voor de reservekopie"), t.root()); }),
                 {QStringLiteral("Annuleren")});
    QString waarde;
    isNederlands(lees([&] { u.inputText(nullptr, QStringLiteral("Naam:"), QStringLiteral("Tresvana"), waarde); }),
                 {QStringLiteral("OK"), QStringLiteral("Annuleren")});
}

TEST(StandaardDialogen, PaginainstellingIsNederlands)
{
    TestAdministratie t;
    shell::RegistreerShellFormulieren(t.session);
    isNederlands(lees([&] { t.session.openers.value(QStringLiteral("PrinterInstelling"))(t.session, nullptr); }),
                 {QStringLiteral("Annuleren")});
}

} // namespace
} // namespace tv::test
