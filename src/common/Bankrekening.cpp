#include "common/Bankrekening.h"

namespace tv::common {

bool IsElfProef(QString& rekeningnummer)
{
    rekeningnummer = rekeningnummer.trimmed();
    for (QChar c : rekeningnummer)
        if (c < u'0' || c > u'9')
            return false;
    QString t = QString(std::max<qsizetype>(0, 10 - rekeningnummer.size()), u'0') + rekeningnummer;
    t = t.right(10);
    int som = 0;
    for (int i = 0; i < 10; ++i)
        som += (10 - i) * (t.at(i).unicode() - u'0');
    return som % 11 == 0;
}

QString FormatBankrekening(const QString& rekeningnummer)
{
    const QString t = rekeningnummer.trimmed();
    if (t.size() == 9)
        return t.left(2) + u'.' + t.mid(2, 2) + u'.' + t.mid(4, 2) + u'.' + t.mid(6, 3);
    if (t.size() == 10)
        return t.left(4) + u'.' + t.mid(4, 3) + u'.' + t.mid(7, 3);
    return rekeningnummer;
}

QString StripBankrekening(const QString& tekst)
{
    if (tekst.size() != 12)
        return tekst;
    QString t = tekst;
    t.remove(u'.');
    return t;
}

bool CheckEmailAdres(const QString& adres)
{
    if (adres.isEmpty())
        return true;
    if (adres.size() <= 3)
        return false;
    if (adres.contains(QStringLiteral("..")))
        return false;
    const qsizetype at = adres.indexOf(u'@');
    if (at <= 0 || at == adres.size() - 1)
        return false;
    return adres.mid(at + 1).contains(u'.');
}

} // namespace tv::common
