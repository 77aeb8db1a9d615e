// Qt's stock dialogs speak Dutch once the program has started: the message boxes, the file
// and folder choices, the question for a text and the page set-up, each opened through the
// way the program opens it.
#include "support/Fixture.h"
#include "support/MainwinSupport.h"

#include "platform/ui/Ui.h"
#include "shell/Dispatch.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QDialog>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <gtest/gtest.h>

namespace tv::test {
namespace {

// The texts a person reads in a window: its title, labels, buttons and group titles, without
// access-key marks and closing colons.
QStringList teksten(QWidget* venster)
{
    QStringList t{venster->windowTitle()};
    for (auto* l : venster->findChildren<QLabel*>())
        if (l->isVisible())
            t << l->text();
    for (auto* b : venster->findChildren<QAbstractButton*>())
        if (b->isVisible())
            t << b->text();
    for (auto* g : venster->findChildren<QGroupBox*>())
        if (g->isVisible())
            t << g->title();
    for (QString& s : t) {
        s.remove(u'&');
        s = s.trimmed();
        if (s.endsWith(u':'))
            s.chop(1);
    }
    t.removeAll(QString());
    return t;
}

// Words of Qt's own dialogs when they are left untranslated.
const QStringList Engels{
    QStringLiteral("Cancel"),       QStringLiteral("Save"),        QStringLiteral("Open"),
    QStringLiteral("Yes"),          QStringLiteral("No"),          QStringLiteral("Look in"),
    QStringLiteral("File name"),    QStringLiteral("Files of type"), QStringLiteral("Directory"),
    QStringLiteral("Choose"),       QStringLiteral("Page Setup"),  QStringLiteral("Paper"),
    QStringLiteral("Orientation"),  QStringLiteral("Portrait"),    QStringLiteral("Landscape"),
    QStringLiteral("Margins"),      QStringLiteral("Page size"),   QStringLiteral("Close"),
    QStringLiteral("Save As"),      QStringLiteral("Find Directory"), QStringLiteral("Apply"),
};

struct Gezien {
    QStringList teksten;
    bool getoond = false;
};

// Runs `open` (which opens a modal dialog) and closes the dialog once it is read.
Gezien lees(const std::function<void()>& open)
{
    Gezien g;
    opModal(QString(), [&g](QWidget* w) {
        g.getoond = true;
        g.teksten = teksten(w);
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
    for (const QString& t : g.teksten)
        EXPECT_FALSE(Engels.contains(t)) << "English text \"" << t.toStdString() << "\" in " << g.teksten.join(u'|').toStdString();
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
