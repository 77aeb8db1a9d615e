// The annual report workspace: everything one annual-report form holds while it is open, for
// both kinds (the church council's and the deacons' report), without a widget. The fields are
// held by number (the form's "Usertext<n>" boxes show them): a figure the routing or a total
// wrote is a money value, shown in whole units; what was typed into a box (and the name, the
// year and the other captions) is a text. The import lines of this year and of last year, the
// drill-down lines, the accumulator's running totals, the scratch amount and the rubric totals
// live here too. The import fills the lines, the routing hands every line to the accumulator,
// the screen totals and the zero pass finish the figures. Nothing is written to a database.
//
// What the workbook export and the printed annual accounts read: the fields by number
// (veld for what a box shows, VeldBedrag for its amount), SumVelden(first, last, 999, true) and
// AddVelden with the total in WerkBedrag, SumRubriek(code) with its three totals, the
// per-account lines SpecificatieRegels(), GegevensIngelezen, the captions KopBegroting,
// KopRekening, KopRekeningVorigJaar and kolomkop().
#pragma once

#include "annual/Jaarrapportregels.h"
#include "annual/Soortregels.h"
#include "platform/db/Currency.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <functional>
#include <optional>
#include <vector>

namespace tv::common { class Session; }
namespace tv::db { class Database; }
namespace tv::tabellen { struct PknRekening; }

namespace tv::annual {

// The fields of a form by number: each holds a figure or a text. A figure is a money value in
// whole units; how it shows is part of it: grouped thousands, and a negative figure with a
// minus sign or, when it was written so, between "<" and ">". A text is shown as it stands.
// Writing a field stores nothing else.
class Velden {
public:
    Velden(const common::Session& s, const Soortregels& regels);
    bool bestaat(int n) const { return regels_.bestaat(n); }
    // What the field shows: a figure in its display form, a text as it stands; "" for a number
    // the form does not have.
    const QString& tekst(int n) const;
    // The figure of the field; nothing for a text or a number the form does not have.
    std::optional<Currency> figuur(int n) const;
    // Both fail (std::out_of_range) for a number the form does not have.
    void zetTekst(int n, const QString& tekst);
    void zetFiguur(int n, Currency bedrag, bool haken = false);
    // Told of every field about to be written (tests: the order, or a failure thrown there).
    void setWriteHook(std::function<void(int n)> hook) { hook_ = std::move(hook); }

private:
    struct Veld {
        QString tekst; // a text; a figure's display form once it was asked for
        Currency bedrag;
        bool figuur = false;
        bool haken = false;
        bool getoond = false; // a figure's display form stands in `tekst`
    };
    Veld& schrijf(int n);

    const common::Session& s_;
    const Soortregels& regels_;
    mutable std::vector<Veld> velden_;
    std::function<void(int)> hook_;
};

// The budgets of an account in the report year: its cost rows and its revenue rows, summed as
// they are and summed after each row is rounded to whole units.
struct Jaarbudget {
    Currency kosten, opbrengst, kostenHeel, opbrengstHeel;
};

// The church's zero test: whether any of the six balance fields is an amount at two decimals
// (0.004 is none; an account with equal debit and credit has amounts).
bool HeeftBedragen(const tabellen::PknRekening& r);
// An account of the chart as an import line: each opening side rounded to whole units by
// itself, debit and credit as the sums of cumulative and running mutations rounded; halves go
// to the even unit.
RubriekRegel ImportRegelVan(const tabellen::PknRekening& r);

// One line of the drill-down list, as it shows. Last year's column holds an income or
// expense account's balance of last year, and a balance account's opening balance of this
// year (last year's closing once the balance was carried).
struct SpecificatieWeergave {
    QString grbnr, pknnr, omschrijving;
    QString budget, saldo, vorigJaar;
    QString tag; // the account the ledger card opens
};

inline const QString OnbekendRekeningnummerTekst = QStringLiteral("onbekend rekeningnummer!");

class JaarrapportWerkruimte {
public:
    JaarrapportWerkruimte(const common::Session& s, Soort soort);
    JaarrapportWerkruimte(const JaarrapportWerkruimte&) = delete;
    JaarrapportWerkruimte& operator=(const JaarrapportWerkruimte&) = delete;

    Soort soort() const { return regels_.soort; }
    const Soortregels& regels() const { return regels_; }
    // The account-number width of the lines (PositiesGrbnr).
    int w() const { return w_; }

    // ---- the fields
    const Velden& velden() const { return velden_; }
    // What the field shows ("1.234", "<50>", a typed text).
    const QString& veld(int n) const { return velden_.tekst(n); }
    // A text typed into the field (or a caption); the field holds no figure then.
    void zetVeld(int n, const QString& tekst) { velden_.zetTekst(n, tekst); }
    void setWriteHook(std::function<void(int n)> hook) { velden_.setWriteHook(std::move(hook)); }
    // The amount of a field as every sum, difference and later reader takes it: a figure's
    // value; of a text, "<n>" between brackets is -n and any other text is read as the amount
    // formatter reads it, so a text that is no amount (an empty field included) is 0. A figure
    // beyond the largest amount the program shows counts as 0, as its text would.
    Currency VeldBedrag(int n) const;
    // The amount of a field read as an amount: a figure's value; a text as the amount reader
    // takes it (brackets too); nothing for a text that is no amount or an amount beyond the
    // largest.
    std::optional<Currency> VeldAlsBedrag(int n) const;
    // Writes the figure in whole units (Heel: "1.234", "-50"); with `haken` a negative figure
    // shows between "<" and ">".
    void schrijf(int n, Currency bedrag, bool haken = false);
    // The amount as the fields take it: only the whole part of the amount rounded to cents.
    static Currency Heel(Currency bedrag);

    // ---- the captions, from the report year in field 1
    void VullenKolomkoppen();
    QString kolomkop(Kolomkop kop) const { return Kolomkoptekst(kop, veld(1)); }
    QString KopBegroting, KopRekening, KopRekeningVorigJaar;
    // A caption as the screens show it: of the year field 1 held when VullenKolomkoppen last ran
    // (a year typed later changes no caption until the next import starts).
    QString koptekst(Kolomkop kop) const { return Kolomkoptekst(kop, KopJaar); }
    QString KopJaar;

    // ---- the lines
    std::vector<RubriekRegel> ImportRegels;
    // Last year's lines and whether they are there; of an account's lines the first counts.
    void ZetVorigJaar(std::vector<RubriekRegel> regels, bool aanwezig);
    const std::vector<RubriekRegel>& VorigJaarRegels() const { return vorigJaar_; }
    bool VorigJaarAanwezig() const { return vorigJaarAanwezig_; }
    // The per-account lines of the routing, in the order of the import.
    const std::vector<SpecificatieRegel>& SpecificatieRegels() const { return specificatie_; }
    int AantalSpecificatieRegels() const { return int(specificatie_.size()); }
    // The per-account lines of one rubric (the code compared whole), in their order.
    std::vector<const SpecificatieRegel*> RegelsVanRubriek(const QString& code) const;
    // The budgets of the report year by account number.
    void ZetBudgetten(QHash<QString, Jaarbudget> budgetten) { budget_ = std::move(budgetten); }

    // ---- the state of the form
    bool GegevensIngelezen = false;
    bool VerwerkingBezig = false;
    // The running total of the field sums (SumVelden, AddVelden, the differences), also the
    // church accumulator's scratch amount and the deacons' statement's working amount.
    Currency WerkBedrag;
    Currency TotaalBegroting, TotaalRekening, TotaalVorigJaar;

    // ---- the import
    // This year's lines from the accounts read (in PKNNr order), last year's lines and the
    // budgets set first. On the church's report an account whose six balance fields are all
    // zero is left out, unless it has a figure in another column of its rubric: last year's
    // line with amounts, or a budget of the report year in whole units. An account of last year with such a figure that has no rubric this year gets a
    // line of its own, under last year's rubric and with nothing this year. Returns the
    // number of lines.
    int MaakImportRegels(const std::vector<tabellen::PknRekening>& rekeningen);
    // Reads the chart and the budget rows of the year in field 1 in one read transaction and
    // makes this year's lines. Returns the number of lines.
    int LeesImportRegels(db::Database& d);

    // ---- routing, accumulator, sums and totals
    // The routing of the workspace's kind: every import line by its rubric
    // (the whole code) to the kind's accumulator, the line's balance into an extra column
    // where the rubric has one, then the screen totals and the zero pass. The running totals
    // and the per-account lines start afresh.
    void VerwerkenImportRegels();
    // The church council's accumulator.
    void AddRubriekRegel(std::size_t regelIndex, int OpeningField, int ClosingField, const QString& Rubric, bool& NewGroup,
                         bool WithBudget, int BudgetField, int PrevYearField, int MutationField1, int MutationField2);
    // The deacons' accumulator: adds the line to the running totals of its rubric (or, with
    // NieuweTelling False, of its two-digit group; a new group always restarts them and sets
    // NieuweTelling), writes the boxes from the totals (VeldCredit and VeldDebet for groups 21
    // and 22 only), adds the account's budget of the report year and its figure of last year,
    // and keeps the account's line.
    void VerwerkRegel(std::size_t RegelIndex, int VeldBegin, int VeldEind, const QString& Rubriek, bool& NieuweTelling,
                      bool MetBudget, int VeldBudget, int VeldVorigJaar, int VeldCredit, int VeldDebet);
    // Adds the balance of the import line (income: opening - debit + credit) in whole units to
    // the field.
    void AddRegelSaldo(std::size_t regelIndex, int TargetField);
    // The amounts of the fields first to last (numbers that are no field count as nothing) as
    // the new running total (SumVelden) or added to it (AddVelden); written into the target
    // unless NoWrite (a target that is no field is not written).
    void SumVelden(int FirstField, int LastField, int TargetField, bool NoWrite);
    void AddVelden(int FirstField, int LastField, int TargetField, bool NoWrite);
    // Field a less field b as the running total, written into the target unless NoWrite; fails
    // for a number that is no field. ZetVerschil always writes.
    void VerschilVelden(int FieldA, int FieldB, int TargetField, bool NoWrite);
    void ZetVerschil(int FieldA, int FieldB, int TargetField) { VerschilVelden(FieldA, FieldB, TargetField, false); }
    void Schermtotalen();
    // Every existing field of the kind's range whose amount is zero shows "0".
    void Nulpas();

    // ---- drill-down and rubric totals
    // The budget, balance and last year's balance of the rubric's lines (the code compared
    // whole), each in whole units and signed by the kind's rule.
    void SumRubriek(const QString& code);
    // The lines of a rubric (five characters) or a rubric group (two), as the drill-down list
    // shows them; `omschrijving` gives an account's description, nothing when it is unknown.
    std::vector<SpecificatieWeergave>
    VulSpecificatie(const QString& code, const std::function<std::optional<QString>(const QString&)>& omschrijving) const;

    // The deacons' accumulator's state between its calls.
    struct Verwerkstand {
        QString HuidigeRubriek;
        bool Gestart = false;
        Currency TotaalBegin, TotaalDebet, TotaalCredit;
        Currency VorigJaarBegin, VorigJaarDebet, VorigJaarCredit;
        Currency GroepBudget;
    };
    const Verwerkstand& verwerkstand() const { return stand_; }

private:
    // The church accumulator's running totals of one group.
    struct Groepstand {
        Currency begin, debet, credit;
        Currency beginVorigJaar, debetVorigJaar, creditVorigJaar;
        Currency begroting;
        QString vorigeRubriek;
        bool rubriekGezet = false;
    };
    const RubriekRegel* vorigJaarRegel(const RubriekRegel& regel) const;
    // Whether the account's line of last year has amounts and the rubric shows last year.
    bool heeftVorigJaarcijfer(const RubriekRegel& regel, const QString& rubriek) const;
    // Whether the account's budget of the report year is a figure in whole units and the
    // rubric shows a budget.
    bool heeftBudgetcijfer(const RubriekRegel& regel, const QString& rubriek) const;
    QString bedragTekst(Currency bedrag, bool haken = false) const;
    // The account's budget of the report year (a revenue row counts against a cost rubric),
    // its rows rounded to whole units added to the group's budget; nothing when the account
    // has no rows of the year.
    std::optional<Currency> telBudget(const RubriekRegel& regel, const QString& rubriek, Currency& groepBudget) const;
    // Last year: the account's first line of last year, whatever its rubric was then, added
    // to the three totals; nullptr without last year or without a line of the account.
    const RubriekRegel* telVorigJaar(const RubriekRegel& regel, Currency& begin, Currency& debet, Currency& credit) const;
    // Keeps the account's line for a rubric whose first character is 0 to 5 or 8.
    void bewaarRegel(const RubriekRegel& regel, const QString& rubriek, Currency budget, Currency saldoVorigJaar);
    // The deacons' accumulator without writing its boxes: they wait in `open_` (see below).
    void verwerk(std::size_t RegelIndex, int VeldBegin, int VeldEind, const QString& Rubriek, bool& NieuweTelling,
                 bool MetBudget, int VeldBudget, int VeldVorigJaar, int VeldCredit, int VeldDebet);
    // Writes the boxes of the deacons' accumulator once, each with its last figure.
    void schrijfOpen();
    void zetOpen(int veld, Currency bedrag, bool haken = false);

    const common::Session& s_;
    const Soortregels& regels_;
    int w_;
    Velden velden_;
    std::vector<SpecificatieRegel> specificatie_;
    QHash<QString, std::vector<std::size_t>> perRubriek_;
    QHash<QString, Jaarbudget> budget_;
    std::vector<RubriekRegel> vorigJaar_;
    bool vorigJaarAanwezig_ = false;
    QHash<QString, std::size_t> vorigJaarIndex_;
    Groepstand groep_;
    Groepstand apart_; // the rubric held apart inside another group's range (41.86)
    Verwerkstand stand_;
    // The boxes of the deacons' accumulator not yet written: each keeps the last figure the
    // running totals gave it, and the routing writes each box once after its last line.
    struct OpenVak {
        Currency bedrag;
        bool haken = false;
    };
    std::vector<std::optional<OpenVak>> open_;
    std::vector<int> openVelden_;
};

} // namespace tv::annual
