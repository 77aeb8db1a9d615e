/*
 * Fills the sheets of the PKN workbook from maps and checks beforehand that the figures fit. A
 * sheet's filler goes through VulBlad to VulKaart, which walks the map's steps and writes a single
 * cell or hands a block of accounts to the row writer of the form's kind; the tick follows.
 * GelijsteRegels decides which accounts get a row, both for the writers and for Ruimtecontrole.
 * VulKaart leaves its rubric totals in the workspace through SumRubriek, so a filler changes the
 * workspace while the checks only read it.
 */
#include "annual/Werkbladvullers.h"

#include "annual/Werkmapkaart.h"
#include "common/SessieKern.h"
#include "common/Tekst.h"

#include <QtCore/QHash>
#include <QtCore/QStringList>
#include <stdexcept>

namespace tv::annual {

namespace {

// Column numbers count from 1, so B is 2.
constexpr int KolomB = 2, KolomF = 6, KolomG = 7, KolomH = 8;

// Whether the run writes a cell or block of the mode: the church's by the button pressed
// first, the deacons' every one.
bool Schrijft(Soort soort, const Exportgegevens& g, Exportmodus modus)
{
    if (soort == Soort::Diaconie || modus == Exportmodus::Beide)
        return true;
    // The two sides are equal when both are true or both false: a Totaal step is written in a
    // totals run, and a step of the other mode in a run that is not one.
    return (modus == Exportmodus::Totaal) == g.ExportTotaal;
}

// The sheet's map, then its tick.
void VulBlad(Bladvulling& v, int blad)
{
    // The tick has to come last. When VulKaart throws, the sheet stays without its tick, and the
    // church's run in ExportNaarExcel takes a missing tick as a reason not to save.
    VulKaart(v, blad);
    // The tick's number is looked up because it need not be the sheet's: the balance has tick 16
    // but no sheet number.
    for (const Werkmapblad& b : Werkmapbladen())
        if (b.blad == blad)
            v.ToonVinkje(b.vinkje);
}

} // namespace

// The row writers and Ruimtecontrole both take their lines from here, so the number checked is the
// number of rows written. A filter added in just one of them would break that. The pointers own
// nothing and hold only as long as the workspace keeps its lines.
std::vector<const SpecificatieRegel*> GelijsteRegels(const JaarrapportWerkruimte& w, const QString& rubriek)
{
    std::vector<const SpecificatieRegel*> regels = w.RegelsVanRubriek(rubriek);
    if (w.soort() == Soort::Gemeente)
        std::erase_if(regels, [](const SpecificatieRegel* r) {
            // One amount that is not zero keeps the line: an account that went from 100 to 0 still
            // gets its row.
            return r->budget.isZero() && r->beginsaldo.isZero() && r->saldo.isZero() && r->saldoVorigJaar.isZero();
        });
    return regels;
}

QString DetailOmschrijving(const JaarrapportWerkruimte& w, const Exportgegevens& g, const SpecificatieRegel& r)
{
    // The dash is used both when no lookup was set and when the lookup finds nothing. An empty
    // description that is found is returned as it is.
    if (g.omschrijving)
        if (std::optional<QString> o = g.omschrijving(r.sleutel(w.w())))
            return *o;
    return QStringLiteral("-");
}

void VulKaart(Bladvulling& v, int blad)
{
    const Bladkaart* kaart = Werkmapkaart(v.w.soort(), blad);
    // Without a map for this kind and sheet nothing is written and no error is raised; VulBlad
    // still goes on to the tick.
    if (!kaart)
        return;
    const Soort soort = v.w.soort();
    std::optional<QString> opgeteld; // the rubric whose totals SumRubriek left
    for (const Kaartstap& stap : kaart->stappen) {
        if (const auto* d = std::get_if<Detailblok>(&stap)) {
            if (!Schrijft(soort, v.g, d->modus))
                continue;
            if (soort == Soort::Gemeente) {
                ExportDetailRegels(v, d->rubriek, d->rij, d->kolomBegin, d->kolomTwee, 0, 0, {});
            } else {
                // The writer is put in v by the deacons' step for sheet 9 in Exportstappen. A map
                // that gets a block on another sheet needs its step to do the same, or the run
                // stops here.
                if (!v.ExportSaldoRijen)
                    throw std::logic_error("the deacons' sheet has per-account rows without their writer");
                // The deacons' writer takes the two columns before the first row, the church's
                // takes the row first. All three are plain ints, so a swap would compile and write
                // to the wrong cells.
                v.ExportSaldoRijen(v, d->rubriek, d->kolomBegin, d->kolomTwee, d->rij);
            }
            continue;
        }
        const auto& c = std::get<Kaartcel>(stap);
        if (!Schrijft(soort, v.g, c.modus))
            continue;
        workbook::ExcelBlad& b = *v.ExcelBlad;
        switch (c.bron) {
        case Celbron::Bedragtekst: {
            // A mutation box with a column for a decrease: below zero there, else in its own.
            const int kolom = c.kolomNegatief && v.w.VeldBedrag(c.veld) < Currency() ? c.kolomNegatief : c.kolom;
            b.Cells(c.rij, kolom, v.Bedragtekst(c.veld));
            break;
        }
        case Celbron::Veldtekst: b.Cells(c.rij, c.kolom, v.w.veld(c.veld)); break;
        case Celbron::Bedrag:
            b.Cells(c.rij, c.kolom, soort == Soort::Diaconie ? diaconie::GetCelBedrag(v.w.VeldBedrag(c.veld)) : v.w.VeldBedrag(c.veld));
            break;
        // The sign is turned round for the sheet: 250 in the box becomes -250 in the cell.
        case Celbron::MinBedrag: b.Cells(c.rij, c.kolom, -v.w.VeldBedrag(c.veld)); break;
        case Celbron::Naam: b.Cells(c.rij, c.kolom, v.g.Naam); break;
        case Celbron::Woonplaats: b.Cells(c.rij, c.kolom, v.g.Woonplaats); break;
        case Celbron::Begroting:
        case Celbron::Rekening:
        case Celbron::VorigJaar:
            // SumRubriek leaves its three totals in the workspace, so the budget, actual and last
            // year cells of one rubric that follow each other need a single sum. The empty start
            // value differs from any rubric, which makes the first total cell sum. A step that
            // called SumRubriek for another rubric in between would have to reset opgeteld.
            if (opgeteld != c.rubriek) {
                v.w.SumRubriek(c.rubriek);
                opgeteld = c.rubriek;
            }
            b.Cells(c.rij, c.kolom,
                    v.Bedragtekst(c.bron == Celbron::Begroting  ? v.w.TotaalBegroting
                                  : c.bron == Celbron::Rekening ? v.w.TotaalRekening
                                                                : v.w.TotaalVorigJaar));
            break;
        }
    }
}

void ExportDetailRegels(Bladvulling& v, const QString& Rubriek, int StartRij, int KolomBegin, int KolomTwee, int, int,
                        Currency)
{
    const Detailvorm vorm = DetailvormVan(Rubriek);
    workbook::ExcelBlad& b = *v.ExcelBlad;
    int n = 0;
    for (const SpecificatieRegel* r : GelijsteRegels(v.w, Rubriek)) {
        const int R = StartRij + n;
        b.Cells(R, KolomB, DetailOmschrijving(v.w, v.g, *r));
        if (vorm != Detailvorm::Geen) {
            // Both amounts lose their sign and are brought to whole units before the subtraction,
            // so that opening plus change equals closing on the sheet itself. An opening of -1000
            // and a closing of -1250 give 1000, 1250 and a change of 250.
            const Currency begin = JaarrapportWerkruimte::Heel(r->beginsaldo.abs());
            const Currency eind = JaarrapportWerkruimte::Heel(r->saldo.abs());
            const Currency wijziging = eind - begin;
            const bool gewijzigd = !wijziging.isZero();
            // SlotBegin turns the two columns round: closing here, and opening in KolomTwee
            // further down.
            b.Cells(R, KolomBegin, vorm == Detailvorm::SlotBegin ? eind : begin);
            switch (vorm) {
            case Detailvorm::Wijziging:
                // A decrease goes to F with its minus sign, an increase to G: from 1000 to 800
                // writes -200 in F. Without a change neither cell is touched.
                if (gewijzigd)
                    b.Cells(R, wijziging < Currency() ? KolomF : KolomG, wijziging);
                break;
            case Detailvorm::WijzigingG:
                if (gewijzigd)
                    b.Cells(R, KolomG, wijziging);
                break;
            case Detailvorm::WijzigingH:
                if (gewijzigd)
                    b.Cells(R, KolomH, wijziging);
                break;
            case Detailvorm::WijzigingTwee:
                // A KolomTwee of 0 means that the block has no second column; the value is then
                // left out.
                if (gewijzigd && KolomTwee > 0)
                    b.Cells(R, KolomTwee, wijziging);
                break;
            case Detailvorm::EindTwee:
                if (KolomTwee > 0)
                    b.Cells(R, KolomTwee, eind);
                break;
            case Detailvorm::SlotBegin:
                if (KolomTwee > 0)
                    b.Cells(R, KolomTwee, begin);
                break;
            case Detailvorm::Begin:
            case Detailvorm::Geen: break;
            }
        }
        // Counted for each listed line, also when the form is Geen and only the description was
        // written, so rows follow without gaps: from StartRij 21 the third line is in row 23.
        ++n;
    }
}

// The number passed on is the sheet's, not the tick's. Exportstappen files these fillers under the
// same numbers, so a change here has to be made there too.
void VulToelichting00(Bladvulling& v) { VulBlad(v, 3); }
void VulToelichting01(Bladvulling& v) { VulBlad(v, 4); }
void VulToelichting02(Bladvulling& v) { VulBlad(v, 5); }
void VulToelichting03(Bladvulling& v) { VulBlad(v, 6); }
void VulToelichting07(Bladvulling& v) { VulBlad(v, 7); }
void VulToelichting10en11(Bladvulling& v) { VulBlad(v, 8); }
void VulToelichting12(Bladvulling& v) { VulBlad(v, 9); }
void VulToelichting20(Bladvulling& v) { VulBlad(v, 10); }
void VulToelichting21(Bladvulling& v) { VulBlad(v, 11); }
void VulToelichting22(Bladvulling& v) { VulBlad(v, 12); }
void VulToelichting23(Bladvulling& v) { VulBlad(v, 13); }
void VulToelichting24(Bladvulling& v) { VulBlad(v, 14); }
void VulToelichting25(Bladvulling& v) { VulBlad(v, 15); }
void VulBaten(Bladvulling& v) { VulBlad(v, 17); }
void VulLasten(Bladvulling& v) { VulBlad(v, 18); }
void VulBegraafplaats(Bladvulling& v) { VulBlad(v, 23); }

namespace diaconie {

// The same call as VulLasten: the kind of the form in v.w picks the map, so the deacons get their
// own cells.
void ExportLasten(Bladvulling& v) { VulBlad(v, 18); }

void ExportDetailRegels(Bladvulling& v, const QString& Rubriek, int Kolom1, int Kolom2, int EersteRij)
{
    workbook::ExcelBlad& b = *v.ExcelBlad;
    int n = 0;
    // For the deacons GelijsteRegels drops nothing, so an account with only zero amounts takes up
    // a row as well.
    for (const SpecificatieRegel* r : GelijsteRegels(v.w, Rubriek)) {
        const int R = EersteRij + n;
        b.Cells(R, KolomB, DetailOmschrijving(v.w, v.g, *r));
        // Halves go to the even neighbour: -12.50 is written as 12 and 13.50 as 14.
        b.Cells(R, Kolom1, r->beginsaldo.abs().roundedHalfEven(0));
        b.Cells(R, Kolom2, r->saldo.abs().roundedHalfEven(0));
        ++n;
    }
}

Currency GetCelBedrag(Currency bedrag) { return bedrag; }

} // namespace diaconie

QString TeveelSpecificatiesTekst(Soort soort, const QString& rubriek, int aantal, int ruimte, const QString& rekening,
                                 const QString& omschrijving)
{
    QString t = QStringLiteral("Rubriek ") + rubriek + QStringLiteral(" heeft ") + QString::number(aantal)
                + QStringLiteral(" specificaties; het werkblad heeft ruimte voor ") + QString::number(ruimte)
                + QStringLiteral(".") + common::CrLf + QStringLiteral("Grootboekrekening ") + rekening
                + QStringLiteral(" (") + omschrijving + QStringLiteral(") en de volgende passen er niet meer op.");
    // The advice is for the church alone, because Schrijft ignores the mode for the deacons:
    // another button would give them the same rows.
    if (soort == Soort::Gemeente)
        t += common::CrLf + QStringLiteral("Kies 'Exporteren- totaal'.");
    return t;
}

std::optional<QString> Ruimtecontrole(const JaarrapportWerkruimte& w, const Exportgegevens& g)
{
    const Soort soort = w.soort();
    for (const Bladkaart& k : Werkmapkaarten(soort))
        for (const Kaartstap& stap : k.stappen) {
            const auto* d = std::get_if<Detailblok>(&stap);
            // A ruimte of 0 or less stands for a block without a known end and is not checked.
            // Blocks of the other mode are passed over, as VulKaart does not write them either.
            if (!d || d->ruimte <= 0 || !Schrijft(soort, g, d->modus))
                continue;
            const std::vector<const SpecificatieRegel*> regels = GelijsteRegels(w, d->rubriek);
            if (int(regels.size()) > d->ruimte) {
                // The index counts from 0, so with room for 10 this is the eleventh line, the
                // first that does not fit. The size test above makes sure that it exists.
                const SpecificatieRegel& eerste = *regels[std::size_t(d->ruimte)];
                return TeveelSpecificatiesTekst(soort, d->rubriek, int(regels.size()), d->ruimte,
                                                eerste.grootboekReknr.trimmed(), DetailOmschrijving(w, g, eerste).trimmed());
            }
        }
    return std::nullopt;
}

QString GeenPlaatsTekst(const QStringList& rekeningen)
{
    return QStringLiteral("De Excel-werkmap heeft geen plaats voor de bedragen van deze grootboekrekeningen; er is niets "
                          "geëxporteerd:")
           + common::CrLf + rekeningen.join(common::CrLf) + common::CrLf + common::CrLf
           + QStringLiteral("Geef deze rekeningen een PKN-rubriek die de werkmap kent en open de jaarrapportage opnieuw.");
}

std::optional<QString> Plaatscontrole(const JaarrapportWerkruimte& w, const Exportgegevens& g)
{
    QStringList zonderPlaats;
    // Remembers the answer per rubric, so that the maps are asked once however many accounts share
    // it.
    QHash<QString, bool> plaats;
    for (const SpecificatieRegel& r : w.SpecificatieRegels()) {
        // Lines without any amount are passed over for both kinds, also for the deacons, whose
        // blocks do list them: no figure is lost when they have no place.
        if (r.budget.isZero() && r.beginsaldo.isZero() && r.saldo.isZero() && r.saldoVorigJaar.isZero())
            continue;
        auto it = plaats.find(r.rubriek);
        if (it == plaats.end())
            it = plaats.insert(r.rubriek, HeeftWerkmapplaats(w.soort(), r.rubriek, g.ExportTotaal));
        // The three texts go into one arg call, so a percent sign with a digit in a description is
        // not taken for a placeholder.
        if (!it.value())
            zonderPlaats << QStringLiteral("%1 %2 (%3)").arg(r.grootboekReknr.trimmed(), DetailOmschrijving(w, g, r).trimmed(), r.rubriek);
    }
    if (zonderPlaats.isEmpty())
        return std::nullopt;
    return GeenPlaatsTekst(zonderPlaats);
}

std::optional<QString> Exportcontrole(const JaarrapportWerkruimte& w, const Exportgegevens& g)
{
    // One refusal is returned at a time: the room is not looked at until every figure has a place.
    if (std::optional<QString> t = Plaatscontrole(w, g))
        return t;
    return Ruimtecontrole(w, g);
}

} // namespace tv::annual
