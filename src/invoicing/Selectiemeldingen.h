// The messages of the invoicing selection screens (the article overview, the invoice history)
// for a choice not yet made.
#pragma once

#include <QtCore/QString>

namespace tv::invoicing {

inline const QString GeenSoortMelding = QStringLiteral("U dient het soort overzicht nog te bepalen...");
inline const QString GeenVolgordeMelding = QStringLiteral("U dient de sorteervolgorde nog te bepalen...");
inline const QString GeenUitvoerMelding = QStringLiteral("U dient de wijze van uitvoer nog te bepalen...");
// Why the invoice history offers no choice at all.
inline const QString GeenHistorieMelding =
    QStringLiteral("Er is nog geen factuurhistorie: er zijn nog geen facturen gemaakt en geboekt.");
inline const QString GeenBtwKodesHistorieMelding =
    QStringLiteral("Er zijn nog geen BTW-coderingen. Leg eerst de BTW-coderingen vast; daarna kan de factuurhistorie "
                   "worden bekeken.");

} // namespace tv::invoicing
