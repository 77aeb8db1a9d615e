// Address labels on sheets of self-adhesive labels, one label per call, placed by the
// label-sheet settings under EtiketSleutel.
#pragma once

#include <QtCore/QString>

namespace tv::common { class Session; }

class QWidget;

namespace tv::printing {

using common::Session;

class PrintService;

struct EtiketInstellingen {
    int aantalHorizontaal = 0;
    int aantalVerticaal = 0;
    double linkerSpatie = 0;  // cm
    double bladkopSpatie = 0; // cm
    double etiketBreedte = 0; // step from column to column, cm
    double etiketHoogte = 0;  // step from row to row, cm
    double breedte = 0;
    double hoogte = 0;
    bool leesbaar = true;     // every length is a number
    int plaatsen() const { return aantalHorizontaal * aantalVerticaal; }
};

struct EtiketPlaats {
    int plaats = 1; // on its sheet, 1 to M, across first
    int kolom = 1;
    int rij = 1;
    int blad = 0;   // the sheet of the run, from 0
    int left = 0;   // twips
    int top = 0;
};

// The eight settings as the label print reads them.
EtiketInstellingen LeesEtiketInstellingen(Session& s);

inline const QString EtiketInstellingenMelding =
    QStringLiteral("De etiketinstellingen moeten nog worden ingesteld of staan verkeerd ingesteld !");
// True when the label sheet is set up so that labels can be placed; otherwise the message is
// shown (once) and false: a run of labels then prints nothing.
bool EtiketInstellingenBruikbaar(Session& s, QWidget* parent = nullptr);
// A length setting in centimetres: the monetary thousands separator counts as the decimal
// separator, so "1.6" and "1,6" both read as 1.6. False in `ok` when it is no number.
double EtiketLengte(const Session& s, const QString& text, bool* ok);
// The place on the first sheet where a run starts (EtiketPrintVanaf; empty or "0" is 1).
int EtiketStartPlaats(Session& s);
// Where the label with this number lands (settings with at least one place).
EtiketPlaats BerekenEtiketPlaats(const EtiketInstellingen& e, int labelNummer, int startPlaats);

void PrintRelatieEtiketten(PrintService& p, const QString& relnr, int labelNummer, int totaal);
void PrintLedenEtiketten(PrintService& p, const QString& regnr, int labelNummer, int totaal);

} // namespace tv::printing
