// The check of the accounts' PKN rubrics against the PKN's scheme of rubrics for a kind of
// annual report, before the report opens: the scheme file's codes, the accounts whose rubric
// is in no scheme line and those without one, and the questions that follow.
#pragma once

#include "annual/Soortregels.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <optional>
#include <vector>

namespace tv::tabellen { struct RekeningRubriek; }

namespace tv::annual {

// The scheme file of a kind ("Kelva RekeningSchema gemeente.txt"), in the folder "Data" of the
// root folder, and the title its first line must carry ("REKENINGSCHEMA Gemeente").
QString SchemaBestandsnaam(Soort soort);
QString SchemaTitel(Soort soort);
// A file above this size is not read: the check asks as for a file it cannot read.
inline constexpr qint64 MaxSchemaGrootte = 16 * 1024 * 1024;

// The codes of the scheme's lines, in file order; nothing when the first line that is not
// blank is not `titel` (spaces around it aside). Section lines, lines without ";" and lines
// whose first ";" is their second or third character give no code; the code is the text
// before the first ";", exactly as it stands.
std::optional<QStringList> SchemaCodes(const QStringList& regels, const QString& titel);

struct Rubriekcontrole {
    bool juistSchema = false;
    int onjuist = 0; // accounts whose rubric is in no scheme line (compared exactly as stored)
    // Those accounts, as "4186 (41.86)", in account order.
    QStringList onjuisteRekeningen;
    int zonder = 0;  // accounts without a rubric (Null, empty or only spaces)
    // The accounts whose rubric is in the scheme but has no cell in the kind's workbook in one
    // of its modes, by number.
    QStringList zonderPlaats;
};
// Checks the accounts (those whose number holds a "*" are headings and left out) against the
// scheme's lines for the title, and with a kind against the cells of its workbook.
Rubriekcontrole ControleerRubrieken(const QStringList& schemaRegels, const QString& titel,
                                    const std::vector<tabellen::RekeningRubriek>& rekeningen,
                                    std::optional<Soort> soort = std::nullopt);

// The questions and messages of the check ("Nee" the default of the three questions). The
// accounts with a wrong rubric are named, at most 20 of them and the number of the others.
QString OnjuisteRubriekenTekst(const QStringList& rekeningen);
QString ZonderRubriekTekst(int aantal);
QString ZonderPlaatsTekst(const QStringList& rekeningen);
QString SchemaOnleesbaarTekst(const QString& bestandsnaam);
inline const QString OnjuistSchemaTekst = QStringLiteral("Dit is een onjuist rekeningschema...het importeren wordt gestopt");

} // namespace tv::annual
