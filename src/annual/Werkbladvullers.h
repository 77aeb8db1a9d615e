// The sheet fillers of the PKN workbooks after the general information: the notes sheets of
// both kinds with the church's per-account rows, the income sheets of both kinds, the church's
// cost and cemetery sheets, and the check before a run that the accounts of every rubric fit
// the rows their sheet has for them. Every filler writes its sheet's map (Werkmapkaart) cell
// by cell in the map's order, the cells of the run's mode only, and shows its tick last.
#pragma once

#include "annual/Werkmapexport.h"

#include <QtCore/QString>
#include <optional>
#include <vector>

namespace tv::annual {

// Writes the cells of the sheet's map that the run's mode writes, in the map's order, and
// the per-account rows of its blocks; no tick. A rubric's totals are summed (SumRubriek) when
// its first total cell comes.
void VulKaart(Bladvulling& v, int blad);

// The per-account lines a block of the kind lists, in their order: on the church's form every
// line of the rubric but one whose budget, opening, closing and last year's amounts are all
// zero; on the deacons' form every line of the rubric.
std::vector<const SpecificatieRegel*> GelijsteRegels(const JaarrapportWerkruimte& w, const QString& rubriek);

// The description of a line's account in the chart, "-" for an account the chart lacks.
QString DetailOmschrijving(const JaarrapportWerkruimte& w, const Exportgegevens& g, const SpecificatieRegel& r);

// The church's per-account rows of a rubric: from StartRij down, one row per listed account,
// B its description ("-" for an account the chart lacks), KolomBegin its opening amount (its
// closing amount for creditors and short-term debts, whose sheets hold this year's closing and
// last year's: the opening then goes into KolomTwee) and the further cells of the rubric's
// family (DetailvormVan), each amount without its sign in whole units, as a number. The last
// three arguments are not read.
void ExportDetailRegels(Bladvulling& v, const QString& Rubriek, int StartRij, int KolomBegin, int KolomTwee, int = 0,
                        int = 0, Currency = {});

// The notes sheets 3 to 15, by the map of the form's kind.
void VulToelichting00(Bladvulling& v);
void VulToelichting01(Bladvulling& v);
void VulToelichting02(Bladvulling& v);
void VulToelichting03(Bladvulling& v);
void VulToelichting07(Bladvulling& v);
void VulToelichting10en11(Bladvulling& v);
// The deacons' sheet has the bank accounts of 12.20 written by v.ExportSaldoRijen.
void VulToelichting12(Bladvulling& v);
void VulToelichting20(Bladvulling& v);
void VulToelichting21(Bladvulling& v);
void VulToelichting22(Bladvulling& v);
void VulToelichting23(Bladvulling& v);
void VulToelichting24(Bladvulling& v);
void VulToelichting25(Bladvulling& v);
// Sheet 17 of either kind: per rubric of the map its budget in C, its figure in D where the
// map has one and last year's in E.
void VulBaten(Bladvulling& v);
// Sheet 18 of either kind by its map: the church's 138 cost rubrics by the same row pattern,
// the deacons' 112 (diaconie::ExportLasten).
void VulLasten(Bladvulling& v);
// Sheet 23 of the church: the 18 boxes of the cemetery panel.
void VulBegraafplaats(Bladvulling& v);

// The deacons' own parts of their workbook.
namespace diaconie {

// Sheet 18 "Lasten": per expense rubric of the map, in its order, SumRubriek(code) and then C
// the budget total, D the year's total (not for the twelve rubrics of the runs without D) and
// E last year's total, each as its plain text less every thousands separator; then tick 18.
// The totals are the engine's TotaalBegroting, TotaalRekening and TotaalVorigJaar (the form's
// RubriekBudget, RubriekSaldo and RubriekSaldoVorigJaar), sums of absolute values in whole
// units. Reads no table and no box.
void ExportLasten(Bladvulling& v);

// The per-account rows of a rubric (on sheet 9 the bank accounts of 12.20 from row 21): from
// EersteRij down, one row per line of the rubric in the workspace's order (SpecificatieRegels, the
// form's RekeningRegels), B the account's description as the chart stores it or "-" for an
// account the chart lacks, as a text; Kolom1 its opening amount and Kolom2 its closing amount,
// each without its sign and rounded half to even to whole units (the form's WerkBedrag is a
// local value), as numbers. Keeps no state and sets no limit: the room check runs before.
void ExportDetailRegels(Bladvulling& v, const QString& Rubriek, int Kolom1, int Kolom2, int EersteRij);

// The amount hand-over of the notes sheets 3 and 4: the amount unchanged.
Currency GetCelBedrag(Currency bedrag);

} // namespace diaconie

// The check before any workbook work: the first block of the run's mode whose rubric lists
// more accounts than its rows hold (the last block of a sheet has no known end and is left to
// the sheet's protection), as the refusal's text; nothing when every rubric fits.
std::optional<QString> Ruimtecontrole(const JaarrapportWerkruimte& w, const Exportgegevens& g);
QString TeveelSpecificatiesTekst(Soort soort, const QString& rubriek, int aantal, int ruimte, const QString& rekening,
                                 const QString& omschrijving);

// The check before any workbook work that no figure is lost: the accounts with an amount
// whose rubric has no cell in the workbook of the run's mode (HeeftWerkmapplaats), every one
// named in the refusal's text; nothing when every figure has its cell.
std::optional<QString> Plaatscontrole(const JaarrapportWerkruimte& w, const Exportgegevens& g);
// "4010 Onderhoud kerk (40.10)" one a line.
QString GeenPlaatsTekst(const QStringList& rekeningen);
// Both checks of the run, the place of every figure first, then the room of the blocks.
std::optional<QString> Exportcontrole(const JaarrapportWerkruimte& w, const Exportgegevens& g);

} // namespace tv::annual
