#include "banking/Telebankregel.h"

#include "common/Tekst.h"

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

Zijde Telebankregel::zijde() const
{
    const QString t = (*this)[Kol::DC].trimmed().toUpper();
    return t == u"D" ? Zijde::Debet : t == u"C" ? Zijde::Credit : Zijde::Geen;
}

QString Telebankregel::relatienr() const
{
    const QString& t = (*this)[Kol::Relatienr];
    return common::leadingNumber(t) != 0 ? t.trimmed() : QString();
}

QString Telebankregel::factuurnr() const
{
    const QString& t = (*this)[Kol::Factuurnr];
    return t == GeenKoppelingTekst ? QString() : t;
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

QString RechtsIn(const QString& tekst, int n) { return (QString(n, u' ') + tekst).right(n); }

QString Rechts15(const QString& tekst) { return RechtsIn(tekst, 15); }

} // namespace tv::banking
