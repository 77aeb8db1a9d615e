// The receipt letters "Kwitanties": one letter for every member of a contributions run of the
// member overview, in the run's order, each on its own page. A letter carries the
// organisation's head, the receipt text in its own font, the period and the Bible text, the
// member's address, the date, the salutation for the member's sex, the letter text with the
// member's amount, a line per ledger account the member's gifts were booked on with their
// sum, and the signature. The texts come from the receipt screen at the moment of printing.
#pragma once

#include "platform/db/Currency.h"
#include "printing/PageCanvas.h"
#include "printing/Report.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QColor>
#include <functional>
#include <optional>
#include <vector>

namespace tv::members {

using common::Session;

struct LedenOverzichtResultaat;

// The texts of the receipt screen, in the order of its fields.
struct KwitantieTeksten {
    QString kwitantietekst;   // "Kwitantietekst:", printed centred in its own font and colour
    printing::FontSpec kwitantieFont{QStringLiteral("Tahoma"), 8.25};
    QColor kwitantieKleur = QColor(Qt::black);
    QString periode;          // "Kwitantie periode:"
    QString datum;            // "Datum kwitantie: " as shown ("15 mrt 2012" or empty)
    QString aanhefMan;        // "Aanhef man:"
    QString aanhefVrouw;      // "Aanhef vrouw:"
    QString aanhefAllen;      // "Aanhef man/vrouw:"
    QString bijbeltekst;      // "Bijbeltekst:"
    QString brieftekst;       // "Brieftekst:", "[bedrag]" stands for the member's amount
    QString ondertekening;    // "Ondertekening:"
};

// The salutation of a member by the text of its sex column ("Man", "Vrouw", "n.v.t."):
// "Geachte " and the text for every member when that one is filled, else the text for the
// member's sex when that is filled, followed by a comma; nothing otherwise. The text is taken
// as typed, but for the blanks at its end (and a comma typed at its end is not doubled).
std::optional<QString> KwitantieAanhef(const KwitantieTeksten& t, const QString& geslacht);
// The letter text with every "[bedrag]" (only in lower case) replaced by the amount text.
QString KwitantieBrieftekst(const QString& tekst, const QString& bedragTekst);
// The paragraphs of a text field: the parts between its line breaks (CR LF, or LF as a text
// box gives them); the part after the last break only when it holds more than blanks. A text
// without a break is one paragraph, an empty text one empty paragraph.
QStringList KwitantieAlineas(const QString& tekst);

// One ledger account of a member's gifts with their sum.
struct GiftRekeningSom {
    QString rekening; // the account number without leading zeros
    Currency som;
};
// For every member number the accounts of its gift rows (Betalingen, Relsoort 7, of every
// year) in ascending order with the sum of each, in one grouped query.
QHash<QString, std::vector<GiftRekeningSom>> GiftRekeningSommen(Session& s);

class KwitantieRapport : public printing::Report {
public:
    KwitantieRapport(Session& s, const LedenOverzichtResultaat& r) : s_(s), r_(r) {}

    QString reportKey() const override { return QStringLiteral("kwitanties"); }
    QStringList layouts() const override { return {QStringLiteral("Kwitanties")}; }
    void Afdrukken(printing::PrintService& p, int iMethod, int num_copies, bool blnPrintPreview) override;

    // The screen's texts as they stand when the letters are printed.
    std::function<KwitantieTeksten()> teksten;

private:
    Session& s_;
    const LedenOverzichtResultaat& r_;
};

} // namespace tv::members
