/*
 * Runs the export of the annual report into a copy of the workbook the user chose.
 * LeesExportgegevens gathers the names and separators, Exportstappen lists one step per sheet, and
 * ExportNaarExcel first refuses what cannot be done, then opens the workbook, runs the steps in
 * order and saves under the name from NieuwBestandVoor. A Bladvulling carries the sheet, the
 * workspace and the tick callback into each filler. The ticks are the shared state that decides
 * whether the church's workbook is saved; the deacons' run does not depend on them.
 */
#include "annual/Werkmapexport.h"

#include "annual/PknSjabloon.h"
#include "annual/Werkbladvullers.h"
#include "annual/Werkmapkaart.h"
#include "common/Bedrag.h"
#include "common/Bestand.h"
#include "common/Foutafhandeling.h"
#include "common/Tekst.h"
#include "common/SessieKern.h"
#include "common/tabellen/Rekeningen.h"
#include "common/tabellen/UserGegevens.h"
#include "platform/ui/Ui.h"
#include "platform/workbook/XlsxSjabloon.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <map>

namespace tv::annual {

using workbook::ExcelFout;

Exportgegevens LeesExportgegevens(const common::Session& s, db::Database& d, bool exportTotaal)
{
    Exportgegevens g;
    const auto user = tabellen::LeesUserGegevens(d);
    g.Naam = user.Naam;
    g.Woonplaats = user.Woonplaats;
    g.MonDuizendTeken = s.MonDuizendTeken;
    g.MonDecimaalTeken = s.MonDecimaalTeken;
    g.ExportTotaal = exportTotaal;
    // The function keeps a reference to d and reads when it is called, so the database has to stay
    // open and outlive the Exportgegevens returned here.
    g.omschrijving = [&d](const QString& nr) { return tabellen::LeesRekeningOmschrijving(d, nr); };
    return g;
}

// Works on the text of a box: with a point as thousands separator 1.234,56 becomes 1234,56. The
// overload below does the same for a calculated total.
QString Bladvulling::Bedragtekst(int veld) const { return common::RemoveChar(w.veld(veld), g.MonDuizendTeken); }

QString Bladvulling::Bedragtekst(Currency totaal) const
{
    // front may not be called on an empty text, so a session without a decimal sign falls back on
    // the comma.
    const QChar decimaal = g.MonDecimaalTeken.isEmpty() ? QChar(u',') : g.MonDecimaalTeken.front();
    return common::RemoveChar(common::PlatteBedragTekst(totaal, decimaal), g.MonDuizendTeken);
}

void VulAlgemeneInfo(Bladvulling& v)
{
    VulKaart(v, 2);
    v.ToonVinkje(2);
}

// The balance gets no cells from here. Its step has sheet number 0, so v.ExcelBlad is null and
// must not be used; the tick is still needed, because AlleVinkjes wants 16 as well.
void VulBalans(Bladvulling& v) { v.ToonVinkje(16); }

// The parts are filled by position: the row writer first, then the filler of sheet 18.
Diaconiedelen DiaconieDelen() { return {diaconie::ExportDetailRegels, diaconie::ExportLasten}; }

std::vector<Exportstap> Exportstappen(Soort soort, const Diaconiedelen& delen)
{
    const bool gemeente = soort == Soort::Gemeente;
    // Keyed by sheet number, with 0 for the balance. Sheets 9 and 18 are left out because their
    // filler depends on the kind; they are settled in the loop.
    const std::map<int, Bladvuller> vullers = {
        {2, VulAlgemeneInfo},       {3, VulToelichting00},  {4, VulToelichting01},  {5, VulToelichting02},
        {6, VulToelichting03},      {7, VulToelichting07},  {8, VulToelichting10en11}, {10, VulToelichting20},
        {11, VulToelichting21},     {12, VulToelichting22}, {13, VulToelichting23}, {14, VulToelichting24},
        {15, VulToelichting25},     {0, VulBalans},         {17, VulBaten},         {23, VulBegraafplaats},
    };
    std::vector<Exportstap> s;
    for (const Werkmapblad& b : Werkmapbladen()) {
        // The deacons' workbook has fewer sheets, so steps beyond its last one are dropped. The
        // balance with number 0 stays in.
        if (!gemeente && b.blad > AantalBladen(soort))
            continue;
        Exportstap stap{b.blad, b.vinkje, {}};
        if (auto it = vullers.find(b.blad); it != vullers.end())
            stap.vul = it->second;
        else if (b.blad == 9 && gemeente)
            stap.vul = VulToelichting12;
        else if (b.blad == 9 && delen.ExportSaldoRijen)
            stap.vul = [rijen = delen.ExportSaldoRijen](Bladvulling& v) {
                // The writer has to be set inside the step, since ExportNaarExcel makes a new
                // Bladvulling for each one. VulKaart throws when it meets a block of the deacons
                // without it.
                v.ExportSaldoRijen = rijen;
                VulToelichting12(v);
            };
        else if (b.blad == 18)
            stap.vul = gemeente ? Bladvuller(VulLasten) : delen.VulLasten;
        // A sheet for which no filler was found is added all the same, with an empty vul, so that
        // ExportCompleet can see the gap.
        s.push_back(std::move(stap));
    }
    return s;
}

// To be asked before a run, as ExportNaarExcel calls vul without testing it. A deacons' list made
// without delen.VulLasten, for instance, gives false on sheet 18.
bool ExportCompleet(const std::vector<Exportstap>& stappen)
{
    for (const Exportstap& s : stappen)
        if (!s.vul)
            return false;
    return true;
}

QString NieuwBestandVoor(const QString& gekozen, const QString& map)
{
    const QFileInfo fi(gekozen);
    const QString naam = fi.fileName();
    // The mark goes before the last point: pkn.2024.xlsx is split into pkn.2024 and .xlsx, which
    // keeps the extension. A name without a point (-1) or with just a leading one (0) gets the
    // mark at its end.
    const qsizetype punt = naam.lastIndexOf(u'.');
    const QString nieuw = punt > 0 ? naam.left(punt) + common::JaarrapportWerkmapMerk + naam.mid(punt)
                                   : naam + common::JaarrapportWerkmapMerk;
    // Without a target folder the new file is placed beside the chosen one.
    return map.isEmpty() ? fi.path() + u'/' + nieuw : QDir(map).filePath(nieuw);
}

QString SjabloonMap(const common::Session& s) { return QDir(s.RootPad).filePath(QStringLiteral("Data/") + PknMap); }

QString GeenGegevensTekst() { return QStringLiteral("Er zijn geen gegevens om te exporteren aangetroffen."); }

QString OudFormaatTekst()
{
    return QStringLiteral("Het gekozen bestand is een werkmap in het oude .xls-formaat; dit programma kan alleen "
                          ".xlsx-werkmappen vullen.")
           + common::CrLf
           + QStringLiteral("Open het bestand in uw spreadsheetprogramma, sla het op als .xlsx-werkmap en kies dat bestand.");
}

QString BestaatAlTekst(const QString& nieuwBestand)
{
    return QStringLiteral("Het bestand ") + nieuwBestand + QStringLiteral(" bestaat al.") + common::CrLf
           + QStringLiteral("Wilt u het vervangen?");
}

QString Fout9Tekst()
{
    return QStringLiteral("Er is een onbekende fout opgetreden in de module 'ExportNaarExcel'") + common::CrLf
           + QStringLiteral("Controleer of u het juiste Excel bestand van de PKN heeft gekozen.") + common::CrLf + common::CrLf
           + QStringLiteral("Sluit dit onderdeel af en herstart het weer.");
}

QString NietGeexporteerdTekst()
{
    return QStringLiteral("De gegevens zijn NIET naar het EXCEL document geëxporteerd.") + common::CrLf
           + QStringLiteral("Oorzaak kan zijn dat indien u gekozen voor 'Exporteren-detail' er teveel specificaties zijn")
           + common::CrLf + QStringLiteral("Een andere oorzaak kan zijn dat het te exporteren bestand niet correct is.");
}

QString GeslaagdTekst(const QString& nieuwBestand)
{
    return QStringLiteral("De gegevens zijn met succes opgeslagen.") + common::CrLf + QStringLiteral("Bestandsnaam: ")
           + nieuwBestand;
}

namespace {

Exportuitkomst Melding(QString tekst, int knoppen)
{
    Exportuitkomst u;
    u.melding = std::move(tekst);
    u.knoppen = knoppen;
    return u;
}

// A refusal before any workbook work: the choice can be made again.
Exportuitkomst Vooraf(QString tekst, int knoppen)
{
    Exportuitkomst u = Melding(std::move(tekst), knoppen);
    u.opnieuwKiezen = true;
    return u;
}

bool AlleVinkjes(const std::array<bool, 20>& vinkjes)
{
    // Ticks 2 to 19 count; places 0 and 1 of the array are not looked at.
    for (int i = 2; i <= 19; ++i)
        if (!vinkjes[std::size_t(i)])
            return false;
    return true;
}

} // namespace

// Ends in one of three ways: a refusal before the work, a critical message through ongeldig, or
// the closing steps with success or failure. Ticks are only set here and never cleared, so the
// caller has to pass them in as false for them to say something about this run.
Exportuitkomst ExportNaarExcel(const Exportomgeving& o, JaarrapportWerkruimte& w, const Exportgegevens& g,
                               std::array<bool, 20>& vinkjes)
{
    const bool gemeente = o.soort == Soort::Gemeente;
    bool ExportFout = false;

    // Before anything starts: figures to export, a workbook this program can fill, the
    // figures' own check and the file it would replace.
    if (o.aantalRekeningen == 0 || !w.GegevensIngelezen)
        return Vooraf(GeenGegevensTekst(), ui::vbInformation);
    // A folder, a named pipe or a file above the workbook's limit is refused as such, naming it.
    if (const std::optional<common::Weigering> w = common::BestandWeigeringVooraf(o.GekozenBestand, workbook::XlsxGrenzen{}.bestand))
        return Vooraf(w->melding, w->icoon);
    if (workbook::IsSamengesteldBestand(o.GekozenBestand))
        return Vooraf(OudFormaatTekst(), ui::vbInformation);
    if (o.voorcontrole)
        if (std::optional<QString> weigering = o.voorcontrole())
            return Vooraf(*weigering, ui::vbInformation);
    const QString NieuwBestand = NieuwBestandVoor(o.GekozenBestand, o.doelmap);
    const QFileInfo nieuw(NieuwBestand);
    // canonicalFilePath is empty for a file that does not exist, so the two paths are compared
    // only once the new file is known to be there.
    if (nieuw.exists()) {
        // The chosen workbook itself is never written, also not through a link.
        if (nieuw.canonicalFilePath() == QFileInfo(o.GekozenBestand).canonicalFilePath())
            return Vooraf(NietGeexporteerdTekst(), ui::vbInformation);
        // Declined, as a cancelled choice is: the export stays off.
        if (!o.vervangen(BestaatAlTekst(NieuwBestand)))
            return {};
    }

    // From here on each way out has to switch this off again: ongeldig does so for the critical
    // errors, the closing steps for the rest.
    w.VerwerkingBezig = true;
    // Declared outside the try because the closing steps still need them. The application comes
    // first, so that on an early return the workbook is destroyed before it.
    std::unique_ptr<workbook::ExcelApp> ExcelApp;
    std::unique_ptr<workbook::ExcelWerkmap> ExcelWerkmap;
    auto toonVinkje = [&](int i) {
        vinkjes[std::size_t(i)] = true;
        if (o.vinkjeGetoond)
            o.vinkjeGetoond(i);
    };
    auto ongeldig = [&](QString tekst) {
        // The workbook is not saved and stays as it was; the menu and the print stay off.
        w.VerwerkingBezig = false;
        return Melding(std::move(tekst), ui::vbCritical);
    };
    try {
        ExcelApp = o.maakApp();
        ExcelWerkmap = ExcelApp->Open(o.GekozenBestand);
        bool eerste = true;
        for (const Exportstap& stap : o.stappen) {
            // Sheets is asked for a sheet only when the step has one. The filler gets references
            // to w and g, so totals summed in one step are left in the same workspace for the
            // next.
            Bladvulling v{stap.blad ? &ExcelWerkmap->Sheets(stap.blad) : nullptr, w, g, toonVinkje};
            stap.vul(v);
            // Called after each step except the first.
            if (!eerste && o.tussendoor)
                o.tussendoor();
            eerste = false;
        }
        // The church's workbook is saved only with all its ticks; the deacons' is saved once the
        // steps have run without an exception.
        if (!gemeente || AlleVinkjes(vinkjes)) {
            try {
                ExcelWerkmap->SaveAs(NieuwBestand);
                ExcelWerkmap->Close();
            } catch (const std::exception&) {
                // A failed save is caught here and not by the handlers below, so the run still
                // reaches the closing steps and reports that nothing was exported.
                ExportFout = true;
            }
        }
    } catch (const ExcelFout& f) {
        // An index error means that the workbook lacks something the step asked for, so the text
        // points to the choice of file. This kind and Anders leave at once; other kinds go on to
        // the closing steps, where the church's missing ticks make it a failure.
        if (f.soort() == ExcelFout::Soort::OngeldigeIndex)
            return ongeldig(Fout9Tekst());
        if (f.soort() == ExcelFout::Soort::Anders)
            return ongeldig(common::OnbekendeFoutTekst({{}, QStringLiteral("ExportNaarExcel")}, {}, f.nummer(), f.omschrijving()));
        // A refusal: straight to the closing steps; the deacons' run reports it as the
        // church's does.
        if (!gemeente)
            ExportFout = true;
    } catch (const std::exception& f) {
        return ongeldig(common::OnbekendeFoutTekst({{}, QStringLiteral("ExportNaarExcel")}, {}, &f));
    }

    // The closing steps.
    if (gemeente && !AlleVinkjes(vinkjes))
        ExportFout = true;
    // The deacons' closing steps always end the application.
    if ((!ExportFout || !gemeente) && ExcelApp)
        ExcelApp->Quit();
    // The workbook is let go before the application that opened it.
    ExcelWerkmap.reset();
    ExcelApp.reset();
    w.VerwerkingBezig = false;

    Exportuitkomst u;
    // Set after a failure too: only the refusals beforehand and the exits through ongeldig leave
    // it as it was.
    u.menuEnPrintenAan = true;
    u.NieuwBestand = NieuwBestand;
    if (ExportFout) {
        u.melding = NietGeexporteerdTekst();
        u.knoppen = ui::vbInformation;
    } else {
        u.melding = GeslaagdTekst(NieuwBestand);
        u.knoppen = ui::vbOKOnly;
        // Changed for the success message alone; the failure text keeps the default.
        u.eigenTitel = false;
    }
    return u;
}

} // namespace tv::annual
