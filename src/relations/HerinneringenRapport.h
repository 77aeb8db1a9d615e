// The two layouts of the reminder screen: "Overzicht herinneringen/aanmaningen - (...)", the
// gathered list with each debtor's balance read again, and "Mailmerge gegevens", the reminder
// letters merged from a template the user chooses for every run, before anything is drawn.
#pragma once

#include "printing/Report.h"
#include "relations/Herinneringen.h"
#include "relations/Herinneringsbrieven.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <array>
#include <functional>

namespace tv::common { class RapportLijstModel; }

namespace tv::relations {

// The selection fields as the screen shows them when the print is asked for.
// A chosen document whose path lacks ".ccm": the run ends, nothing is printed.
inline const QString GeenMailmergeMelding = QStringLiteral(
    "Er is geen mailmerge-bestand aangetroffen! - Het samenvoegen wordt beëindigd; kies een document met de extensie "
    "\".ccm\".");

// A letter template larger than this is refused unread.
inline constexpr qint64 MaxSjabloonGrootte = 4 * 1024 * 1024;

struct HerinneringenKop {
    HerinneringSelectie selectie;
    QString minimumTekst; // "Minimum saldo:" as shown
    QString boekdatum;    // "Laatste boekingsdatum:" as shown
    QDate laadDatum;      // the day the screen was opened
};

class HerinneringenRapport : public printing::Report {
public:
    HerinneringenRapport(Session& s, const common::RapportLijstModel& lijst);

    QString reportKey() const override { return QStringLiteral("herinneringen"); }
    QStringList layouts() const override;
    bool prepare(printing::PrintService& p, int iMethod, bool blnPrintPreview, QWidget* parent) override;
    void Afdrukken(printing::PrintService& p, int iMethod, int num_copies, bool blnPrintPreview) override;

    // Set by the screen before each print request.
    HerinneringenKop kop;
    // The width in twips of a text in the screen's font, which fixes the column positions.
    std::function<double(const QString&)> schermBreedte;
    // The column positions of the letters (kept from run to run, as every heading sets them).
    std::array<int, MaxKolommen> posities{};

private:
    void lijst(printing::PrintService& p);
    void brieven(printing::PrintService& p);

    Session& s_;
    const common::RapportLijstModel& lijst_;
    QStringList sjabloon_;
};

} // namespace tv::relations
