/*
 * Maps the telebank setting and the enums of the bank lists to fixed texts, and pads texts on the
 * left to a set width. A setting outside 0 to 4 gives no format, and no format or no side gives an
 * empty text.
 */
#include "banking/Telebankregel.h"


namespace tv::banking {

QString ZijdeTekst(Zijde z)
{
    switch (z) {
    case Zijde::Debet: return QStringLiteral("D");
    case Zijde::Credit: return QStringLiteral("C");
    case Zijde::Geen: break;
    }
    return {};
}

BankFormaat BankFormaatVan(int telebank)
{
    switch (telebank) {
    case 0:
        return BankFormaat::AbnAmro;
    case 1:
        return BankFormaat::Ing;
    case 2:
        return BankFormaat::Skg;
    case 3:
        return BankFormaat::Rabobank;
    case 4:
        return BankFormaat::Giro;
    default:
        return BankFormaat::Geen;
    }
}

QString BankNaam(BankFormaat formaat)
{
    switch (formaat) {
    case BankFormaat::AbnAmro:
        return QStringLiteral("ABN-AMRO");
    case BankFormaat::Ing:
        return QStringLiteral("ING Bank");
    case BankFormaat::Skg:
        return QStringLiteral("SKG");
    case BankFormaat::Rabobank:
        return QStringLiteral("Rabobank");
    case BankFormaat::Giro:
        return QStringLiteral("Giro/Postbank");
    case BankFormaat::Geen:
        break;
    }
    return {};
}

// With n = 5, "123" becomes five blanks and "123", whose last five characters are two blanks and
// "123"; "1234567" keeps "34567".
QString RechtsIn(const QString& tekst, int n) { return (QString(n, u' ') + tekst).right(n); }

QString Rechts15(const QString& tekst) { return RechtsIn(tekst, 15); }

} // namespace tv::banking
