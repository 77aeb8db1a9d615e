#include "annual/Werkmapexport.h"

#include "annual/Werkmapkaart.h"
#include "common/Foutafhandeling.h"
#include "common/Tekst.h"
#include "common/Session.h"
#include "platform/ui/Ui.h"

#include <QtCore/QFileInfo>
#include <stdexcept>

namespace tv::annual {

using workbook::ExcelFout;

QString Bladvulling::Bedragtekst(int veld) const { return common::RemoveChar(w.veld(veld), g.MonDuizendTeken); }

void VulAlgemeneInfo(Bladvulling& v)
{
    const Bladkaart* kaart = Werkmapkaart(v.w.soort(), 2);
    for (const Kaartstap& stap : kaart->stappen) {
        const auto& c = std::get<Kaartcel>(stap);
        switch (c.bron) {
        case Celbron::Naam: v.ExcelBlad->Cells(c.rij, c.kolom, v.g.Naam); break;
        case Celbron::Woonplaats: v.ExcelBlad->Cells(c.rij, c.kolom, v.g.Woonplaats); break;
        case Celbron::Veldtekst: v.ExcelBlad->Cells(c.rij, c.kolom, v.w.veld(c.veld)); break;
        case Celbron::Bedragtekst: v.ExcelBlad->Cells(c.rij, c.kolom, v.Bedragtekst(c.veld)); break;
        default: throw std::logic_error("the general information holds texts only");
        }
    }
    v.ToonVinkje(2);
}

void VulBalans(Bladvulling& v) { v.ToonVinkje(16); }

std::vector<Exportstap> Exportstappen(Soort soort)
{
    std::vector<Exportstap> s;
    for (const Werkmapblad& b : Werkmapbladen()) {
        if (soort == Soort::Diaconie && b.blad > AantalBladen(soort))
            continue;
        Exportstap stap{b.blad, b.vinkje, {}};
        if (b.blad == 2)
            stap.vul = VulAlgemeneInfo;
        else if (b.blad == 0)
            stap.vul = VulBalans;
        s.push_back(std::move(stap));
    }
    return s;
}

bool ExportCompleet(const std::vector<Exportstap>& stappen)
{
    for (const Exportstap& s : stappen)
        if (!s.vul)
            return false;
    return true;
}

QString NieuwBestandVoor(const QString& gekozen)
{
    const QFileInfo fi(gekozen);
    const QString naam = fi.fileName();
    const qsizetype punt = naam.lastIndexOf(u'.');
    const QString nieuw = punt > 0 ? naam.left(punt) + QStringLiteral("-A") + naam.mid(punt) : naam + QStringLiteral("-A");
    return fi.path() + u'/' + nieuw;
}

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
    return QStringLiteral("De gegevens zijn NIET naar het EXCEL document geexporteerd.") + common::CrLf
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

bool AlleVinkjes(const std::array<bool, 20>& vinkjes)
{
    for (int i = 2; i <= 19; ++i)
        if (!vinkjes[std::size_t(i)])
            return false;
    return true;
}

} // namespace

Exportuitkomst ExportNaarExcel(const Exportomgeving& o, JaarrapportWerkruimte& w, const Exportgegevens& g,
                               std::array<bool, 20>& vinkjes)
{
    const bool gemeente = o.soort == Soort::Gemeente;
    bool ExportFout = false;

    // Before anything starts: figures to export, a workbook this program can fill, the
    // figures' own check and the file it would replace.
    if (o.aantalRekeningen == 0 || !w.GegevensIngelezen)
        return Melding(GeenGegevensTekst(), ui::vbInformation);
    if (workbook::IsSamengesteldBestand(o.GekozenBestand))
        return Melding(OudFormaatTekst(), ui::vbInformation);
    if (o.voorcontrole)
        if (std::optional<QString> weigering = o.voorcontrole())
            return Melding(*weigering, ui::vbInformation);
    const QString NieuwBestand = NieuwBestandVoor(o.GekozenBestand);
    const QFileInfo nieuw(NieuwBestand);
    if (nieuw.exists()) {
        // The chosen workbook itself is never written, also not through a link.
        if (nieuw.canonicalFilePath() == QFileInfo(o.GekozenBestand).canonicalFilePath())
            return Melding(NietGeexporteerdTekst(), ui::vbInformation);
        if (!o.vervangen(BestaatAlTekst(NieuwBestand)))
            return {};
    }

    w.VerwerkingBezig = true;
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
            Bladvulling v{stap.blad ? &ExcelWerkmap->Sheets(stap.blad) : nullptr, w, g, toonVinkje};
            stap.vul(v);
            if (!eerste && o.tussendoor)
                o.tussendoor();
            eerste = false;
        }
        if (!gemeente || AlleVinkjes(vinkjes)) {
            try {
                ExcelWerkmap->SaveAs(NieuwBestand);
                ExcelWerkmap->Close();
            } catch (const std::exception&) {
                ExportFout = true;
            }
        }
    } catch (const ExcelFout& f) {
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
    ExcelWerkmap.reset();
    ExcelApp.reset();
    w.VerwerkingBezig = false;

    Exportuitkomst u;
    u.menuEnPrintenAan = true;
    u.NieuwBestand = NieuwBestand;
    if (ExportFout) {
        u.melding = NietGeexporteerdTekst();
        u.knoppen = ui::vbInformation;
    } else {
        u.melding = GeslaagdTekst(NieuwBestand);
        u.knoppen = ui::vbOKOnly;
        u.eigenTitel = false;
    }
    return u;
}

} // namespace tv::annual
