// "Balans en Verlies- en Winstrekening": the final balance of the open fiscal year with the
// year's budget, plain (optionally with subtotals, or for chosen cost centres), grouped by main
// and sub grouping, or extended; the balance check, the drill-down into an account, the print
// (portrait or landscape) and the export to a semicolon-separated file.
#pragma once

#include "reports/Balansscherm.h"
#include "reports/VerslagEindbalans.h"

#include <memory>

namespace tv::reports {

using common::Session;

class VerslagEindbalansRapport;

class frmVerslagEindbalans : public Balansscherm {
    Q_OBJECT
public:
    frmVerslagEindbalans(Session& s, QWidget* parent = nullptr);
    ~frmVerslagEindbalans() override;

    // True when a selected entry of the cost-centre list carries the code (0: "integraal").
    bool IsKostenplaatsGeselecteerd(int Kostenplaats) const;

    QCheckBox* chkHoofdSub() const { return hoofdSub_; }
    QCheckBox* chkUitgebreid() const { return uitgebreid_; }
    QTableView* lvwEindbalans() const { return lijst_; }
    QLabel* bandkop() const { return bandkop_; }
    bool HoofdSub() const { return HoofdSub_; }
    bool Uitgebreid() const { return Uitgebreid_; }
    int SubTelling() const { return SubTelling_; }
    const QString& CsvBestandsnaam() const { return CsvBestandsnaam_; }
    // The result of the last run, as the list shows it.
    const EindbalansResultaat& resultaat() const { return resultaat_; }
    VerslagEindbalansRapport& rapport() const { return *rapport_; }

private:
    void Form_Load() override;
    void cmdExecute_Click() override;
    void cmdPrinten_Click() override;
    void cmdExporteren_Click() override;
    void chkSubtotalen_Click(bool aan) override;
    // The account of a row: the third column in the grouped presentations, the first
    // otherwise.
    QString rekeningVanRij(int rij) const override;
    void chkHoofdSub_Click(bool aan);
    void chkUitgebreid_Click(bool aan);
    void optieGewijzigd();
    EindbalansOpties opties() const;
    void zetKolommen(EindbalansPresentatie p);
    // The width in twips of the list's first column as it stands.
    int eersteKolomTwips() const;

    bool HoofdSub_ = false;
    bool Uitgebreid_ = false;
    int SubTelling_ = 0;
    QString CsvBestandsnaam_;
    EindbalansResultaat resultaat_;
    QCheckBox* hoofdSub_ = nullptr;
    QCheckBox* uitgebreid_ = nullptr;
    QLabel* bandkop_ = nullptr;
    std::unique_ptr<VerslagEindbalansRapport> rapport_;
};

// The opener of the form: shown modally.
void OpenFrmVerslagEindbalans(Session& s, QWidget* parent);

} // namespace tv::reports
